/*
 * Fetches web addresses through a curl multi handle and hands the answers to callbacks from poll.
 * A request waits in waiting_ until poll passes it to begin, sits in requests_ while curl
 * transfers it, and ends in finish, or returns to waiting_ when followRedirect accepts a redirect.
 * Refused requests go through refused_ to the same finish, so callers hear of both in one way.
 * Text is delivered at once; pictures and JSON go to the worker by decodeLater, and deliverDecoded
 * calls their handlers in a poll once the work is done.
 */
#include "platform/net/HttpClient.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

#include "platform/net/CurlLibrary.h"
#include "platform/net/WebAddress.h"

namespace glimmer {

struct HttpClient::Request {
  RequestId id = 0;
  CURL* easy = nullptr;
  std::size_t limit = 0;
  bool overLimit = false;
  std::string body;
  std::string url;
  std::string refusal;  // set for requests never handed to curl
  int redirects = 0;    // followed so far
  TextHandler text;
  PictureHandler picture;
  JsonHandler json;
};

namespace {

CURLM* asMulti(void* p) {
  return static_cast<CURLM*>(p);
}

std::size_t onData(char* data, std::size_t size, std::size_t n, void* user) {
  auto* r = static_cast<HttpClient::Request*>(user);
  std::size_t bytes = size * n;
  // body never exceeds limit, so the sum passes it only when bytes is above zero, and returning 0
  // then differs from what curl offered. With a limit of 100 and 90 bytes held, a chunk of 10 is
  // taken and a chunk of 11 aborts.
  if (r->body.size() + bytes > r->limit) {
    r->overLimit = true;
    return 0;  // makes curl abort the transfer
  }
  r->body.append(data, bytes);
  return bytes;
}

constexpr int kMaxRedirects = 5;

}  // namespace

HttpClient::HttpClient(HttpOptions options) : options_(options) {}

HttpClient::~HttpClient() {
  if (!curl_) return;
  // Requests in requests_ own an easy handle; waiting and refused ones have none. Easy handles
  // leave the multi handle before it is cleaned up, as libcurl requires, and no handler is called
  // here.
  for (auto& [id, r] : requests_) {
    curl_->multi_remove_handle(asMulti(multi_), r->easy);
    curl_->easy_cleanup(r->easy);
  }
  curl_->multi_cleanup(asMulti(multi_));
}

// Keeps curl_ and multi_ in step: either both are set or curl_ is null, which the destructor and
// poll rely on. After a failed multi_init the next request tries again.
bool HttpClient::ready(std::string& error) {
  if (curl_) return true;
  curl_ = CurlLibrary::get(error);
  if (curl_) multi_ = curl_->multi_init();
  if (curl_ && !multi_) {
    curl_ = nullptr;
    error = "cannot start a transfer list";
  }
  return curl_ != nullptr;
}

HttpClient::RequestId HttpClient::getText(const std::string& url, TextHandler done) {
  auto r = std::make_unique<Request>();
  r->limit = options_.textLimit;
  r->text = std::move(done);
  return start(url, std::move(r));
}

HttpClient::RequestId HttpClient::getPicture(const std::string& url, PictureHandler done) {
  auto r = std::make_unique<Request>();
  r->limit = options_.pictureLimit;
  r->picture = std::move(done);
  return start(url, std::move(r));
}

HttpClient::RequestId HttpClient::getJson(const std::string& url, JsonHandler done) {
  auto r = std::make_unique<Request>();
  r->limit = options_.textLimit;
  r->json = std::move(done);
  return start(url, std::move(r));
}

HttpClient::RequestId HttpClient::start(const std::string& url, std::unique_ptr<Request> r) {
  // An id is given out even for a request that is about to be refused, so the refusal reaches the
  // handler from a later poll and never from inside the getter.
  r->id = nextId_++;
  RequestId id = r->id;
  if (options_.offline) {
    r->refusal = "offline: no request leaves this run";
    refused_.push_back(std::move(r));
    return id;
  }
  if (!isWebAddress(url)) {
    r->refusal = "refused: only http and https addresses are fetched";
    refused_.push_back(std::move(r));
    return id;
  }
  // Handed to curl at the next poll, which opens curl the first time.
  r->url = url;
  waiting_.push_back(std::move(r));
  return id;
}

void HttpClient::begin(std::unique_ptr<Request> r) {
  std::string unavailable;
  CURL* e = ready(unavailable) ? curl_->easy_init() : nullptr;
  if (!e) {
    r->refusal =
        unavailable.empty() ? "cannot start a transfer" : "no network library: " + unavailable;
    refused_.push_back(std::move(r));
    return;
  }
  r->easy = e;
  const std::string& url = r->url;
  const std::size_t limit = r->limit;
  curl_->easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed by hand (followRedirect), only on the host asked.
  curl_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
  // This stops a transfer whose announced length is too large; onData catches answers that
  // announce none.
  curl_->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
  curl_->easy_setopt(e, CURLOPT_USERAGENT, "Glimmerlot/0.1");
  curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
  // curl keeps these raw pointers to the Request. They stay valid because moving the unique_ptr
  // into requests_ does not move the object it owns.
  curl_->easy_setopt(e, CURLOPT_WRITEDATA, r.get());
  curl_->easy_setopt(e, CURLOPT_PRIVATE, r.get());
  curl_->multi_add_handle(asMulti(multi_), e);
  RequestId id = r->id;
  requests_.emplace(id, std::move(r));
}

// Looks in turn wherever a request can be between polls: in transfer, refused, waiting or
// decoding. No handler is called for an id found there.
void HttpClient::cancel(RequestId id) {
  if (auto it = requests_.find(id); it != requests_.end()) {
    curl_->multi_remove_handle(asMulti(multi_), it->second->easy);
    curl_->easy_cleanup(it->second->easy);
    requests_.erase(it);
    return;
  }
  std::erase_if(refused_, [id](const auto& r) { return r->id == id; });
  std::erase_if(waiting_, [id](const auto& r) { return r->id == id; });
  decoding_.erase(id);  // its decoded answer is dropped when it comes
}

void HttpClient::poll(int waitMs) {
  auto waiting = std::move(waiting_);
  waiting_.clear();
  // begin can add to refused_, so it runs before that list is drained and a failed start is
  // reported in this same poll.
  for (auto& r : waiting) begin(std::move(r));
  // Collect first, deliver after: a handler may start or cancel requests.
  std::vector<std::pair<std::unique_ptr<Request>, int>> done;
  for (auto& r : refused_) done.emplace_back(std::move(r), CURLE_OK);
  refused_.clear();
  if (!requests_.empty()) {
    if (waitMs > 0) curl_->multi_poll(asMulti(multi_), nullptr, 0, waitMs, nullptr);
    int running = 0;
    curl_->multi_perform(asMulti(multi_), &running);
  }
  int left = 0;
  while (CURLMsg* msg = curl_ ? curl_->multi_info_read(asMulti(multi_), &left) : nullptr) {
    if (msg->msg != CURLMSG_DONE) continue;
    Request* raw = nullptr;
    curl_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
    // The message belongs to curl and is void once the handle is removed, so the result is copied
    // first.
    int code = msg->data.result;
    curl_->multi_remove_handle(asMulti(multi_), msg->easy_handle);
    auto it = requests_.find(raw->id);
    done.emplace_back(std::move(it->second), code);
    requests_.erase(it);
  }
  for (auto& [r, code] : done)
    if (!followRedirect(r, code)) finish(*r, code);
  deliverDecoded();
}

// Returns true when the request has been queued again, leaving r empty; on false r still holds the
// request and the caller must finish it.
bool HttpClient::followRedirect(std::unique_ptr<Request>& r, int curlCode) {
  if (!r->easy || curlCode != CURLE_OK || r->overLimit) return false;
  long status = 0;
  curl_->easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &status);
  if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
    return false;
  char* location = nullptr;
  curl_->easy_getinfo(r->easy, CURLINFO_REDIRECT_URL, &location);
  if (!location) return false;  // a redirect status without a place to go: the answer as it is
  // The string from curl dies with the easy handle, which is cleaned up below, so it is copied.
  const std::string next = location;
  // A redirect may not carry the request, and what its address tells, to a
  // host it was not meant for.
  if (!isWebAddress(next) || hostOf(next) != hostOf(r->url))
    r->refusal = "redirect refused: " + hostOf(next) + " is not " + hostOf(r->url);
  else if (r->redirects >= kMaxRedirects)
    r->refusal = "more than " + std::to_string(kMaxRedirects) + " redirects";
  if (!r->refusal.empty()) return false;  // finish reports the refusal with the status
  curl_->easy_cleanup(r->easy);
  r->easy = nullptr;
  ++r->redirects;
  r->url = next;
  r->body.clear();
  waiting_.push_back(std::move(r));
  return true;
}

void HttpClient::deliverDecoded() {
  // outstanding is checked too because a cancelled request leaves decoding_ while its job still
  // has a delivery to collect.
  if (decoding_.empty() && worker_.outstanding() == 0) return;
  for (auto& deliver : worker_.takeDone())
    if (deliver) deliver();
}

void HttpClient::decodeLater(Request& r, int status) {
  const RequestId id = r.id;
  // The handlers stay behind under the id and the job takes only data, so the Request can be freed
  // while the worker runs and cancel needs to erase just this entry.
  decoding_[id] = Decoding{std::move(r.picture), std::move(r.json)};
  const bool picture = static_cast<bool>(decoding_[id].picture);
  const std::size_t pixelLimit = options_.picturePixelLimit;
  worker_.submit([this, id, status, picture, pixelLimit, body = std::move(r.body)]() mutable {
    // On the worker: decode or parse, then hand back what the owner's poll delivers.
    std::string error;
    std::optional<Picture> pic;
    std::optional<Json> doc;
    if (picture) {
      pic = decodePicture(body, error, pixelLimit);
    } else {
      doc = parseJson(body);
      if (!doc) error = "not a JSON document";
    }
    return DecodeWorker::Delivery([this, id, status, pic = std::move(pic), doc = std::move(doc),
                                   error = std::move(error)]() mutable {
      auto it = decoding_.find(id);
      if (it == decoding_.end()) return;  // cancelled meanwhile
      Decoding handlers = std::move(it->second);
      decoding_.erase(it);
      if (handlers.picture) {
        PictureResponse resp{status, std::move(pic), std::move(error)};
        handlers.picture(resp);
      } else if (handlers.json) {
        JsonResponse resp{status, std::move(doc), std::move(error), true};
        handlers.json(resp);
        // A large document takes a while to free as well: that too is the worker's.
        if (resp.json)
          worker_.submit([doc = std::move(resp.json)]() mutable {
            doc.reset();
            return DecodeWorker::Delivery{};
          });
      }
    });
  });
}

void HttpClient::finish(Request& r, int curlCode) {
  long status = 0;
  std::string error = r.refusal;
  if (r.easy) {
    curl_->easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
    // A refused redirect keeps its refusal and its status: the answer is not the one asked for.
    if (error.empty() && (r.overLimit || curlCode == CURLE_FILESIZE_EXCEEDED))
      error = "answer larger than " + std::to_string(r.limit) + " bytes";
    else if (error.empty() && curlCode != CURLE_OK)
      // The library's own wording of the code; the detailed message would
      // name the host and port, which callers may not print.
      error = curl_->easy_strerror(static_cast<CURLcode>(curlCode));
    curl_->easy_cleanup(r.easy);
    r.easy = nullptr;
  }
  if (!error.empty()) r.body.clear();
  // Text handlers get whatever status the server sent, so a 404 arrives with its body and no
  // error, while a picture or JSON request turns the same 404 into the error "HTTP status 404".
  if (r.text) {
    HttpResponse resp{static_cast<int>(status), std::move(r.body), std::move(error)};
    r.text(resp);
    return;
  }
  if (error.empty() && (status < 200 || status >= 300))
    error = "HTTP status " + std::to_string(status);
  if (error.empty()) {
    decodeLater(r, static_cast<int>(status));
  } else if (r.picture) {
    PictureResponse resp{static_cast<int>(status), std::nullopt, std::move(error)};
    r.picture(resp);
  } else if (r.json) {
    JsonResponse resp{static_cast<int>(status), std::nullopt, std::move(error)};
    r.json(resp);
  }
}

namespace {

std::uint32_t bigEndian(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

}  // namespace

std::optional<std::pair<std::uint32_t, std::uint32_t>> pictureSize(std::string_view b) {
  // PNG: the signature, then the IHDR chunk with width and height first.
  static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
  if (b.substr(0, 8) == kPng) {
    // The signature takes 8 bytes and the chunk length 4, so the type is at 12, width at 16 and
    // height at 20, which makes 24 bytes the least needed.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
    return std::pair{bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
  }
  // JPEG: markers from the start of image up to the first start-of-frame,
  // which carries height then width.
  if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xff ||
      static_cast<unsigned char>(b[1]) != 0xd8)
    return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xff) return std::nullopt;
    const auto marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
      at += 2;  // markers without a length
      continue;
    }
    const std::uint32_t length = bigEndian(b, at + 2, 2);
    const bool frame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      // After the marker and length comes one byte of precision, so height is at +5 and width at
      // +7, ending at +9.
      if (at + 9 > b.size()) return std::nullopt;
      return std::pair{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
    }
    if (length < 2) return std::nullopt;
    // The length counts its own two bytes but not the marker: at offset 2 with length 16, the next
    // marker is at 2 + 2 + 16 = 20.
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<Picture> decodePicture(const std::string& bytes, std::string& error,
                                     std::size_t pixelLimit) {
  auto size = pictureSize(bytes);
  if (!size) {
    error = "not a picture: no PNG or JPEG header";
    return std::nullopt;
  }
  // The size is checked from the header alone, before the loader allocates pixels. The product is
  // taken in 64 bits, where two 32-bit sides cannot overflow.
  if (size->first == 0 || size->second == 0 ||
      static_cast<std::uint64_t>(size->first) * size->second > pixelLimit) {
    error = "picture of " + std::to_string(size->first) + "x" + std::to_string(size->second) +
            " pixels refused";
    return std::nullopt;
  }
  // The header says which of the two it is; gdk-pixbuf, which the art
  // already loads, decodes it.
  const bool png = bytes.rfind("\x89PNG", 0) == 0;
  GError* err = nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(png ? "png" : "jpeg", &err);
  bool ok = loader && gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()),
                                              bytes.size(), &err);
  // The loader must be closed even after a failed write, so the close call stands before the test
  // of ok. err is passed only while still unset, since GLib does not allow one error to be written
  // over another.
  ok = loader && gdk_pixbuf_loader_close(loader, ok ? &err : nullptr) && ok;
  GdkPixbuf* pix = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (!pix || gdk_pixbuf_get_bits_per_sample(pix) != 8 || gdk_pixbuf_get_n_channels(pix) < 3) {
    error = std::string("not a picture: ") + (err ? err->message : "undecodable");
    if (err) g_error_free(err);
    if (loader) g_object_unref(loader);
    return std::nullopt;
  }
  Picture p;
  p.width = gdk_pixbuf_get_width(pix);
  p.height = gdk_pixbuf_get_height(pix);
  const int channels = gdk_pixbuf_get_n_channels(pix);
  const int stride = gdk_pixbuf_get_rowstride(pix);
  // The pixbuf belongs to the loader, so the pixels are copied out before the loader is released.
  const guchar* src = gdk_pixbuf_read_pixels(pix);
  p.rgba.resize(static_cast<std::size_t>(p.width) * p.height * 4);
  for (int y = 0; y < p.height; ++y) {
    // Source rows may carry padding, so they are stepped by stride, while rgba is packed at four
    // bytes a pixel: at width 3, row 1 starts at byte 12.
    const guchar* row = src + static_cast<std::size_t>(y) * stride;
    std::uint8_t* out = p.rgba.data() + static_cast<std::size_t>(y) * p.width * 4;
    for (int x = 0; x < p.width; ++x) {
      std::memcpy(out + x * 4, row + x * channels, 3);
      out[x * 4 + 3] = channels == 4 ? row[x * channels + 3] : 255;
    }
  }
  g_object_unref(loader);
  return p;
}

}  // namespace glimmer
