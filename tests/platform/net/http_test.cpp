/*
 * Exercises HttpClient over real sockets against the loopback server that the fixture starts for
 * each test. A request returns at once and its handler runs from a later poll on the test's own
 * thread, so the tests keep polling until a captured result is filled. They cover text, pictures
 * and JSON, with size limits, redirects, timeouts and cancelling, and check that decoding a large
 * document does not hold up the poll.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/net/WebAddress.h"
#include "tests/platform/net/TestHttpServer.h"

namespace glimmer {
namespace {

class HttpTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no address is built with port 0.
  void SetUp() override { ASSERT_TRUE(server.running()) << "the loopback server did not start"; }

  HttpResponse fetch(HttpClient& http, const std::string& url, int timeoutMs = 5000) {
    std::optional<HttpResponse> got;
    http.getText(url, [&](const HttpResponse& r) { got = r; });
    // A non-fatal check, since a fatal one cannot be used in a function that returns a value.
    // After a timeout the caller gets a default response and the failure names the address.
    EXPECT_TRUE(pumpUntil(
        http, [&] { return got.has_value(); }, timeoutMs))
        << url;
    return got.value_or(HttpResponse{});
  }
  PictureResponse fetchPicture(HttpClient& http, const std::string& url) {
    std::optional<PictureResponse> got;
    http.getPicture(url, [&](const PictureResponse& r) { got = r; });
    EXPECT_TRUE(pumpUntil(http, [&] { return got.has_value(); })) << url;
    return got.value_or(PictureResponse{});
  }

  TestHttpServer server;
};

TEST_F(HttpTest, TextAnswersAndFailuresAsTheCallerSeesThem) {
  HttpClient http;
  struct Case {
    std::string path;
    int status;
    bool ok;
    std::string body;
    // A single space stands for some worded message whose text is not fixed here.
    std::string errorContains;  // empty: no error
  } cases[] = {
      {"/text", 200, true, "Grüße from loopback", ""},
      {"/echo?q=a%26b", 200, true, "/echo?q=a%26b", ""},
      {"/500", 500, false, "server fault", ""},
      {"/missing", 404, false, "no such path", ""},
      {"/garbage", 0, false, "", " "},
      {"/big1048576", 200, true, std::string(1 << 20, 'x'), ""},
      {"/big1048577", 200, false, "", "larger than 1048576"},
      {"/unsized3000000", 200, false, "", "larger than 1048576"},
      {"/redirect-file", 302, false, "", " "},
      {"/redirect-same", 200, true, "Grüße from loopback", ""},
      {"/redirect-other", 302, false, "", "redirect refused: localhost is not 127.0.0.1"},
      {"/redirect-loop", 302, false, "", "more than 5 redirects"},
  };
  for (const auto& c : cases) {
    auto r = fetch(http, server.url(c.path));
    EXPECT_EQ(r.ok(), c.ok) << c.path << ": " << r.error;
    // A 0 in the table means the status is not checked.
    if (c.status) {
      EXPECT_EQ(r.status, c.status) << c.path;
    }
    // Compared as a plain truth value so that a mismatch prints the size and not a megabyte of
    // text.
    EXPECT_TRUE(r.body == c.body) << c.path << " body of " << r.body.size() << " bytes";
    if (c.errorContains.empty())
      EXPECT_EQ(r.error, "") << c.path;
    else
      EXPECT_NE(r.error.find(c.errorContains), std::string::npos) << c.path << ": " << r.error;
  }
  EXPECT_EQ(http.pending(), 0u);
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreRequestedAndRefusalsArriveAtTheNextPoll) {
  HttpClient http;
  // Besides foreign schemes the list holds an empty address, one without a scheme, one that merely
  // begins like http, and one whose line break would add a header line to the request.
  for (std::string url :
       {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "javascript:alert(1)", "",
        "httpx://127.0.0.1/", "//127.0.0.1/text", "http://127.0.0.1/\r\nHost: evil"}) {
    bool called = false;
    HttpResponse got;
    http.getText(url, [&](const HttpResponse& r) { called = true, got = r; });
    // Callers may rely on the request call returning before their handler runs, even when the
    // refusal is known at once.
    EXPECT_FALSE(called) << "never inside the call: " << url;
    http.poll();
    EXPECT_TRUE(called) << url;
    EXPECT_NE(got.error.find("refused"), std::string::npos) << url;
  }
  EXPECT_TRUE(isWebAddress("HTTPS://example.com/"));
  EXPECT_TRUE(isWebAddress(server.url("/text")));
}

TEST_F(HttpTest, AServerThatNeverAnswersTimesOut) {
  HttpOptions quick;
  quick.totalTimeoutMs = 600;
  HttpClient http(quick);
  auto t0 = std::chrono::steady_clock::now();
  // The 5000 ms given to the helper must exceed the client's 600 ms, so that the client's own
  // timeout ends the wait and its error is what gets checked.
  auto r = fetch(http, server.url("/hang"), 5000);
  auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
          .count();
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error, "");
  // The lower bound, with 50 ms of slack, shows that the request was really waited for and did not
  // fail early.
  EXPECT_GE(ms, 550);
  EXPECT_LT(ms, 3000);
}

TEST_F(HttpTest, CancelledRequestsAreNeverAnsweredAndHandlersMayChainRequests) {
  HttpClient http;
  bool hangAnswered = false;
  auto hang = http.getText(server.url("/hang"), [&](const HttpResponse&) { hangAnswered = true; });
  std::vector<std::string> bodies;
  http.getText(server.url("/echo/1"), [&](const HttpResponse& r) {
    bodies.push_back(r.body);
    // Issued from inside a handler, so the client must accept new requests while it is delivering
    // answers. The pump ends once both bodies are there.
    http.getText(server.url("/echo/2"), [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
  });
  http.cancel(hang);
  ASSERT_TRUE(pumpUntil(http, [&] { return bodies.size() == 2; }));
  EXPECT_EQ(bodies, (std::vector<std::string>{"/echo/1", "/echo/2"}));
  // One more poll gives a wrongly kept request the chance to answer before the flag is checked.
  http.poll(50);
  EXPECT_FALSE(hangAnswered);
  EXPECT_EQ(http.pending(), 0u);
}

TEST_F(HttpTest, PicturesAreDecodedToRgbaOrRefused) {
  HttpClient http;
  auto png = fetchPicture(http, server.url("/png"));
  ASSERT_TRUE(png.ok()) << png.error;
  EXPECT_EQ(png.picture->width, 2);
  EXPECT_EQ(png.picture->height, 2);
  // Four pixels of four bytes, row by row: red, green, then blue and half-transparent white. The
  // last keeps 255 beside alpha 128, so colours are not multiplied by alpha.
  EXPECT_EQ(png.picture->rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255,  //
                                                          0, 0, 255, 255, 255, 255, 255, 128}));
  struct Case {
    std::string path, errorContains;
  } failures[] = {
      {"/text", "not a picture"},
      {"/500", "500"},
      {"/big4194305", "larger than 4194304"},
  };
  for (const auto& c : failures) {
    auto r = fetchPicture(http, server.url(c.path));
    EXPECT_FALSE(r.ok()) << c.path;
    EXPECT_NE(r.error.find(c.errorContains), std::string::npos) << c.path << ": " << r.error;
  }
}

TEST_F(HttpTest, DocumentsAreParsedAndTheirFailuresToldApart) {
  HttpClient http;
  // Mirrors the fixture's helpers for JSON, taking a path instead of a whole address.
  auto fetchJson = [&](const std::string& path) {
    std::optional<JsonResponse> got;
    http.getJson(server.url(path), [&](const JsonResponse& r) { got = r; });
    EXPECT_TRUE(pumpUntil(http, [&] { return got.has_value(); })) << path;
    return got.value_or(JsonResponse{});
  };
  auto doc = fetchJson("/json");
  ASSERT_TRUE(doc.ok()) << doc.error;
  EXPECT_EQ((*doc.json)["result"]["n"], 3);
  EXPECT_TRUE(doc.received);
  auto text = fetchJson("/text");  // arrived, but not JSON
  EXPECT_FALSE(text.ok());
  // received separates a document that arrived but could not be parsed from a request that failed:
  // true for plain text, false for a 500.
  EXPECT_TRUE(text.received);
  EXPECT_NE(text.error.find("not a JSON document"), std::string::npos) << text.error;
  auto fault = fetchJson("/500");
  EXPECT_FALSE(fault.received);
  EXPECT_NE(fault.error.find("500"), std::string::npos) << fault.error;
  EXPECT_EQ(http.pending(), 0u);
}

// A large document is parsed on the client's worker: no poll takes nearly
// as long as parsing it here takes, yet the document arrives whole.
TEST_F(HttpTest, ALargeDocumentIsParsedWithoutStallingThePoll) {
  HttpClient http;
  auto body = fetch(http, server.url("/json-large"));
  ASSERT_TRUE(body.ok()) << body.error;
  // Parsing the same body here gives the yardstick, so the limit below follows the speed of the
  // machine: if this takes 80 ms, no poll may take 40.
  auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(parseJson(body.body));
  const double parseMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();

  // The handler reads the document where it lies: copying it would be the
  // handler's own cost, not the client's.
  bool got = false, whole = false;
  std::size_t items = 0;
  http.getJson(server.url("/json-large"), [&](const JsonResponse& r) {
    got = true, whole = r.ok();
    if (whole) items = (*r.json)["items"].size();
  });
  // Only the time inside poll is measured, not the sleeps between, and the longest single call is
  // kept, since an average would hide one stall.
  double longestPoll = 0;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!got && std::chrono::steady_clock::now() < end) {
    auto p0 = std::chrono::steady_clock::now();
    http.poll(0);
    longestPoll = std::max(
        longestPoll,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - p0).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The loop may also have ended at its ten-second deadline, so arrival is checked before the
  // timings mean anything.
  ASSERT_TRUE(got && whole);
  EXPECT_GT(items, 10000u);
  // The document is freed on the worker too: the polls after it stay short.
  for (int i = 0; i < 20; ++i) {
    auto p0 = std::chrono::steady_clock::now();
    http.poll(0);
    longestPoll = std::max(
        longestPoll,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - p0).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_LT(longestPoll, parseMs / 2) << "parsing here took " << parseMs << " ms";
}

// A request cancelled while its answer is being decoded is never answered.
TEST_F(HttpTest, ARequestCancelledWhileDecodingIsNeverAnswered) {
  HttpClient http;
  bool answered = false;
  auto id = http.getJson(server.url("/json-large"), [&](const JsonResponse&) { answered = true; });
  // Polled until the transfer is done and only the parsing is left.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::optional<HttpResponse> probe;
  // The same document is asked for as text, which needs no parsing. Its arrival suggests that the
  // first transfer is done too, but does not prove where the parser stands, hence the skip below.
  http.getText(server.url("/json-large"), [&](const HttpResponse& r) { probe = r; });
  while (!probe && std::chrono::steady_clock::now() < end) http.poll(20);
  ASSERT_TRUE(probe);
  if (answered) GTEST_SKIP() << "parsed before it could be cancelled";
  http.cancel(id);
  // A cancelled request leaves the count at once, even if its parsing is still going on.
  EXPECT_EQ(http.pending(), 0u);
  // Further polls leave time for a late result to come back from the worker and be dropped.
  for (int i = 0; i < 50; ++i) http.poll(10);
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace glimmer
