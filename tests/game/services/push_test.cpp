// Push registration against the maker's push server on loopback: the report
// as the server received it, a failed report made again at the next start,
// the badge, and the addresses an invocation may open.
#include <gtest/gtest.h>

#include "ServicesFixture.h"

namespace glimmer {
namespace {

using nlohmann::json;
using test::ServicesTest;

struct Push : ServicesTest {
  // Each call takes a new dump, so the result is a snapshot and must be fetched again after any
  // step that may change it.
  json push() { return game->dump()["push"]; }
};

TEST_F(Push, TheReportCarriesItsFourKeysInOrderEncodedAsTheServerReceivedThem) {
  // The last argument leaves the start to the test, because grantedId has to be in place before
  // game->start() registers.
  launch(
      "good", [](Settings& s) { s._vrlGamePNSId = "41 7&x"; }, true, false);
  game->services.push.grantedId = "reg+id/1=";
  game->start();
  wait(3000);
  // Both ids hold characters that would split or change a query: + / = must arrive as %2B %2F %3D,
  // and the space and & of the app id as %20 and %26.
  EXPECT_EQ(server.log("/android_devices/add"),
            std::vector<std::string>{"/android_devices/add?&registration_id=reg%2Bid%2F1%3D"
                                     "&app_id=41%207%26x&app_version=1.0&apns_env=production"});
  auto p = push();
  // The id is kept as granted; the encoding belongs to the request alone.
  EXPECT_EQ(p["regId"], "reg+id/1=");
  EXPECT_EQ(p["reports"], 1);
  EXPECT_EQ(p["answered"], json::array({true}));
  EXPECT_EQ(game->services.push.log,
            std::vector<std::string>{"register " + game->options.settings.GOOGLE_PROJECT_ID});
}

TEST_F(Push, AReportThatFailedIsSentAgainAtTheNextStart) {
  // First start: nothing listens where the reports go. Second: the server
  // answers 500. Third: it takes the report.
  launch("good", [](Settings& s) { s.pushServerHost = "127.0.0.1:1"; });
  wait(3000);
  auto p = push();
  EXPECT_EQ(p["regId"], "headless-registration-id") << "stored before the request went";
  EXPECT_EQ(p["answered"], json::array({false}));

  server.set("push", 500);
  launch("good");
  wait(3000);
  // One entry, not two: the list of answers begins anew with each launch, so the failure of the
  // first start is not counted here.
  EXPECT_EQ(push()["answered"], json::array({false}));
  server.set("push", 200);
  launch("good");
  wait(3000);
  EXPECT_EQ(push()["answered"], json::array({true}));
  const std::string report =
      "/android_devices/add?&registration_id=headless-registration-id&app_id=417&app_version=1.0"
      "&apns_env=production";
  // Three launches leave two entries. The first report went to the dead port, while the one
  // answered with 500 still reached this server and was logged.
  EXPECT_EQ(server.log("/android_devices/add"), (std::vector<std::string>{report, report}));
}

TEST_F(Push, ARefusedRegistrationReportsNothingAndTheGamePlaysOn) {
  launch("good", {}, true, false);
  // Set before the start, since registration takes place during it.
  game->services.push.refuse = true;
  game->start();
  toChapters();
  EXPECT_TRUE(server.log("/android_devices/add").empty());
  auto d = game->dump();
  EXPECT_EQ(d["push"]["regId"], nullptr);
  EXPECT_EQ(d["screens"], json::array({"countryscr"}));
}

TEST_F(Push, TheBadgeOfANotificationOrAnInvocationIsStored) {
  launch("good", {}, false);
  wait(1000);
  game->services.push.openFromNotification(std::nullopt);
  EXPECT_EQ(push()["badge"], nullptr);
  game->services.push.openFromNotification(json{{"badge", "3"}});
  EXPECT_EQ(push()["badge"], "3");
  auto d = run(R"(invoke openUrl {"badge": 7, "open_url": ""})");
  // The number 7 is stored as the text "7", the same form as the "3" that came as a string.
  EXPECT_EQ(d["push"]["badge"], "7");
  EXPECT_EQ(d["links"], json::array()) << "an empty address opens nothing";
}

TEST_F(Push, AnInvocationOpensOnlyAPlainWebAddress) {
  launch("good", {}, false);
  wait(1000);
  const std::string longPath(100 * 1024, 'a');
  const struct {
    std::string url;  // as JSON text, escapes and all
    bool opens;
  } cases[] = {
      {"http://glimmerlot.example/news", true},
      {"https://glimmerlot.example/news?id=4", true},
      {"HTTPS://GLIMMERLOT.EXAMPLE/", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"-http://glimmerlot.example/", false},
      {"market://details?id=com.glimmerlot.spotdifferences", false},
      {"http://glimmerlot.example/\\r\\nX-Injected: 1", false},
      {"http://glimmerlot.example/\\u0000", false},
      {"http://", false},
      {"http://glimmerlot.example/" + longPath, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 60));
    // Captured per row, so that a message from an earlier address cannot satisfy a later one.
    testing::internal::CaptureStderr();
    auto d = run("invoke openUrl {\"open_url\": \"" + c.url + "\"}");
    const std::string err = testing::internal::GetCapturedStderr();
    // A dump lists just the links opened since the one before, hence 1 and not a running total.
    EXPECT_EQ(d["links"].size(), c.opens ? 1u : 0u);
    if (!c.opens) {
      EXPECT_NE(err.find("open_url ignored"), std::string::npos) << err;
    }
  }
  // Only the reason "openUrl" acts, and only on a JSON object.
  auto d =
      run("invoke somethingElse {\"open_url\": \"https://glimmerlot.example/\"}\n"
          "invoke openUrl [\"https://glimmerlot.example/\"]");
  EXPECT_EQ(d["links"], json::array());
}

}  // namespace
}  // namespace glimmer
