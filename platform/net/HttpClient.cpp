#include "platform/net/HttpClient.h"

#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace glimmer {

struct HttpClient::Request {
  RequestId id = 0;
  CURL* easy = nullptr;
  std::size_t limit = 0;
  bool overLimit = false;
  std::string body;
  std::string refusal;  // set for requests never handed to curl
  char errorBuffer[CURL_ERROR_SIZE] = {};
  TextHandler text;
  PictureHandler picture;
};

namespace {

CURLM* asMulti(void* p) {
  return static_cast<CURLM*>(p);
}

std::size_t onData(char* data, std::size_t size, std::size_t n, void* user) {
  auto* r = static_cast<HttpClient::Request*>(user);
  std::size_t bytes = size * n;
  if (r->body.size() + bytes > r->limit) {
    r->overLimit = true;
    return 0;  // makes curl abort the transfer
  }
  r->body.append(data, bytes);
  return bytes;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool HttpClient::allowedUrl(std::string_view url) {
  return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

HttpClient::HttpClient(HttpOptions options) : options_(options) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  for (auto& [id, r] : requests_) {
    curl_multi_remove_handle(asMulti(multi_), r->easy);
    curl_easy_cleanup(r->easy);
  }
  curl_multi_cleanup(asMulti(multi_));
}

HttpClient::RequestId HttpClient::getText(const std::string& url, TextHandler done) {
  return start(url, options_.textLimit, std::move(done), nullptr);
}

HttpClient::RequestId HttpClient::getPicture(const std::string& url, PictureHandler done) {
  return start(url, options_.pictureLimit, nullptr, std::move(done));
}

HttpClient::RequestId HttpClient::start(const std::string& url, std::size_t limit, TextHandler text,
                                        PictureHandler picture) {
  auto r = std::make_unique<Request>();
  r->id = nextId_++;
  r->limit = limit;
  r->text = std::move(text);
  r->picture = std::move(picture);
  RequestId id = r->id;
  if (options_.offline) {
    r->refusal = "offline: no request leaves this run";
    refused_.push_back(std::move(r));
    return id;
  }
  if (!allowedUrl(url) || url.find_first_of("\r\n") != std::string::npos) {
    r->refusal = "refused: only http and https addresses are fetched";
    refused_.push_back(std::move(r));
    return id;
  }
  CURL* e = curl_easy_init();
  r->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Glimmerlot/0.1");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
  curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errorBuffer);
  curl_multi_add_handle(asMulti(multi_), e);
  requests_.emplace(id, std::move(r));
  return id;
}

void HttpClient::cancel(RequestId id) {
  if (auto it = requests_.find(id); it != requests_.end()) {
    curl_multi_remove_handle(asMulti(multi_), it->second->easy);
    curl_easy_cleanup(it->second->easy);
    requests_.erase(it);
    return;
  }
  std::erase_if(refused_, [id](const auto& r) { return r->id == id; });
}

void HttpClient::poll(int waitMs) {
  if (waitMs > 0 && !requests_.empty())
    curl_multi_poll(asMulti(multi_), nullptr, 0, waitMs, nullptr);
  int running = 0;
  curl_multi_perform(asMulti(multi_), &running);

  // Collect first, deliver after: a handler may start or cancel requests.
  std::vector<std::pair<std::unique_ptr<Request>, int>> done;
  for (auto& r : refused_) done.emplace_back(std::move(r), CURLE_OK);
  refused_.clear();
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Request* raw = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
    int code = msg->data.result;
    curl_multi_remove_handle(asMulti(multi_), msg->easy_handle);
    auto it = requests_.find(raw->id);
    done.emplace_back(std::move(it->second), code);
    requests_.erase(it);
  }
  for (auto& [r, code] : done) finish(*r, code);
}

void HttpClient::finish(Request& r, int curlCode) {
  long status = 0;
  std::string error = r.refusal;
  if (r.easy) {
    curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
    if (r.overLimit || curlCode == CURLE_FILESIZE_EXCEEDED)
      error = "answer larger than " + std::to_string(r.limit) + " bytes";
    else if (curlCode != CURLE_OK)
      error =
          r.errorBuffer[0] ? r.errorBuffer : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    curl_easy_cleanup(r.easy);
    r.easy = nullptr;
  }
  if (!error.empty()) r.body.clear();
  if (r.text) {
    HttpResponse resp{static_cast<int>(status), std::move(r.body), std::move(error)};
    r.text(resp);
  } else if (r.picture) {
    PictureResponse resp;
    resp.status = static_cast<int>(status);
    if (error.empty() && (status < 200 || status >= 300))
      error = "HTTP status " + std::to_string(status);
    if (error.empty()) resp.picture = decodePicture(r.body, error, options_.picturePixelLimit);
    resp.error = std::move(error);
    r.picture(resp);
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
      if (at + 9 > b.size()) return std::nullopt;
      return std::pair{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
    }
    if (length < 2) return std::nullopt;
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
  if (size->first == 0 || size->second == 0 ||
      static_cast<std::uint64_t>(size->first) * size->second > pixelLimit) {
    error = "picture of " + std::to_string(size->first) + "x" + std::to_string(size->second) +
            " pixels refused";
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    error = std::string("not a picture: ") + IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = std::string("cannot convert the picture: ") + SDL_GetError();
    return std::nullopt;
  }
  Picture p;
  p.width = rgba->w;
  p.height = rgba->h;
  p.rgba.resize(static_cast<std::size_t>(p.width) * p.height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < p.height; ++y)
    std::memcpy(
        p.rgba.data() + static_cast<std::size_t>(y) * p.width * 4,
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
        static_cast<std::size_t>(p.width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return p;
}

}  // namespace glimmer
