#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/Picture.h"
#include "platform/net/DecodeWorker.h"
#include "platform/net/Json.h"

namespace glimmer {

struct CurlLibrary;

// Limits every request runs under.
struct HttpOptions {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;
  std::size_t textLimit = std::size_t{1} << 20;     // bytes of a text answer
  std::size_t pictureLimit = std::size_t{4} << 20;  // bytes of a picture before decoding
  // Pixels a picture may decode to: a small file can announce a vast picture.
  std::size_t picturePixelLimit = std::size_t{4096} * 4096;
  // Every request fails at the next poll without reaching the network: for
  // runs that must not depend on outside hosts.
  bool offline = false;
};

// The answer to a text GET. `status` is the HTTP status (0 when none came);
// `error` is empty when the transfer completed, whatever the status.
struct HttpResponse {
  int status = 0;
  std::string body;
  std::string error;
  // Completed with a 2xx status.
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// The answer to a picture fetch: the decoded picture, or the reason there is none.
struct PictureResponse {
  int status = 0;
  std::optional<Picture> picture;
  std::string error;
  bool ok() const { return picture.has_value(); }
};

// The answer to a GET of a JSON document: the document, or the reason there is none.
struct JsonResponse {
  int status = 0;
  std::optional<Json> json;
  std::string error;
  // The answer came whole with a 2xx status, whether or not it was JSON.
  bool received = false;
  bool ok() const { return json.has_value(); }
};

// GET requests over http and https on curl's multi interface: poll() from
// the main loop moves every transfer on and calls the completion handlers,
// so answers always arrive on the main thread and never inside the call that
// started the request. Pictures are decoded and documents parsed on a
// thread of the client's own, so a large answer never stalls the loop; their
// handlers are called at the first poll after that work is done. Requests reach curl at the next
// poll, and libcurl is opened at the first such poll, so a program that has
// not polled a request yet has not loaded it.
class HttpClient {
 public:
  using RequestId = std::uint64_t;
  using TextHandler = std::function<void(const HttpResponse&)>;
  using PictureHandler = std::function<void(const PictureResponse&)>;
  using JsonHandler = std::function<void(const JsonResponse&)>;

  explicit HttpClient(HttpOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET whose body is wanted as text. A URL that is not http or
  // https fails (at the next poll) without any request being made.
  RequestId getText(const std::string& url, TextHandler done);
  // Starts a GET of a PNG or JPEG picture, decoded when it has arrived.
  RequestId getPicture(const std::string& url, PictureHandler done);
  // Starts a GET of a JSON document (within the text limit), parsed when it has arrived.
  RequestId getJson(const std::string& url, JsonHandler done);
  // Drops a request; its handler is never called.
  void cancel(RequestId id);

  // Moves transfers on and delivers finished answers. With waitMs > 0 it
  // first waits up to that long for network activity (for tests and tools;
  // the game loop passes 0).
  void poll(int waitMs = 0);
  // Requests started and not yet answered or cancelled.
  std::size_t pending() const {
    return requests_.size() + refused_.size() + waiting_.size() + decoding_.size();
  }

  // One transfer in flight; private to the implementation.
  struct Request;

 private:
  RequestId start(const std::string& url, std::unique_ptr<Request> r);
  // Hands a request to curl, or refuses it when curl cannot be opened.
  void begin(std::unique_ptr<Request> r);
  void finish(Request& r, int curlCode);
  // Sends a redirected request on to its new address on the same host (true),
  // or leaves it to finish, with a refusal when it pointed elsewhere.
  bool followRedirect(std::unique_ptr<Request>& r, int curlCode);
  // Hands a completed answer's body to the worker to decode or parse.
  void decodeLater(Request& r, int status);
  void deliverDecoded();

  // Opens libcurl and the transfer list on the first request.
  bool ready(std::string& error);

  HttpOptions options_;
  const CurlLibrary* curl_ = nullptr;
  void* multi_ = nullptr;
  RequestId nextId_ = 1;
  std::map<RequestId, std::unique_ptr<Request>> requests_;
  std::vector<std::unique_ptr<Request>> refused_;
  std::vector<std::unique_ptr<Request>> waiting_;  // started, not yet handed to curl
  // Answers being decoded or parsed on the worker, by request: their handlers.
  struct Decoding {
    PictureHandler picture;
    JsonHandler json;
  };
  std::map<RequestId, Decoding> decoding_;
  DecodeWorker worker_;
};

// Decodes PNG or JPEG bytes; nothing (with the reason) when they are
// neither, or when their header announces more than `pixelLimit` pixels
// (checked before anything is decoded).
[[nodiscard]] std::optional<Picture> decodePicture(const std::string& bytes, std::string& error,
                                                   std::size_t pixelLimit = 4096u * 4096u);

// The width and height a PNG or JPEG header announces, or nothing when the
// bytes are neither or the header is cut short.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pictureSize(std::string_view bytes);

}  // namespace glimmer
