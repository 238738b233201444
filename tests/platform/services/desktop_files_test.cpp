/*
 * Checks what three desktop services leave behind in a data directory: a log with one JSON object
 * per line, a list of pending notifications and a push registration id. The tests write through
 * one object and read through the file itself or a second object on the same directory, so a value
 * held in memory alone would not pass. The push test drives time by hand through the headless
 * clock, while the notification test compares against the real system clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/headless/HeadlessBackend.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/DesktopLocalNotifications.h"
#include "platform/services/DesktopPushService.h"
#include "tests/platform/store/TempDir.h"

namespace glimmer {
namespace {

// A line that does not parse is reported and left out, so callers also check the number of objects
// returned. A missing file gives an empty list.
std::vector<Json> readLines(const std::filesystem::path& file) {
  std::vector<Json> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    auto j = parseJson(line);
    EXPECT_TRUE(j) << line;
    if (j) out.push_back(*j);
  }
  return out;
}

TEST(DesktopAnalyticsTest, AppendsOneJsonLinePerCallAndNeverTheKey) {
  TempDir dir;
  {
    DesktopAnalytics a(dir.path());
    a.startSession("ABCDEFGHIJ0123456789");
    a.setEventLogging(false);
    a.logEvent("Fb Share");
  }
  // The second object finds an existing log and must append to it: three calls before and two
  // after make the five lines checked below.
  DesktopAnalytics again(dir.path());
  // The quotes and the newline in the value have to be escaped, or this one call would spread over
  // two lines and break the line-by-line parsing.
  again.logEvent("Promo Clicked", {{"Source", "spring \"sale\"\n"}});
  again.endSession();

  auto lines = readLines(dir.path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 5u);
  std::vector<std::string> calls;
  for (auto& l : lines) {
    calls.push_back(l["call"]);
    EXPECT_TRUE(jsonText(l, "time")) << l;
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"startSession", "setEventLogging", "logEvent",
                                             "logEvent", "endSession"}));
  EXPECT_EQ(lines[0]["keyGiven"], true);
  EXPECT_EQ(lines[1]["on"], false);
  EXPECT_EQ(lines[2]["name"], "Fb Share");
  EXPECT_EQ(jsonMember(lines[2], "params"), nullptr);
  EXPECT_EQ(lines[3]["params"]["Source"], "spring \"sale\"\n");
  std::ifstream raw(dir.path() / "analytics.jsonl");
  std::stringstream all;
  all << raw.rdbuf();
  EXPECT_EQ(all.str().find("ABCDEFGHIJ0123456789"), std::string::npos);
}

TEST(DesktopNotificationsTest, ScheduleReplacesBySameIdAndCancelAllEmpties) {
  TempDir dir;
  DesktopLocalNotifications n(dir.path());
  ASSERT_TRUE(n.supported());
  LocalNotification daily{100,          LocalNotifications::kSecondsPerDay,
                          "Glimmerlot", "Come back!",
                          "Play now",   {{"coins", 0}, {"name", "GL"}, {"type", "24_HOURS"}}};
  auto before = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  n.schedule(daily);
  n.schedule({7, 60, "t", "m", "a", Json::object()});
  daily.message = "Waiting for you";
  n.schedule(daily);

  auto pending = DesktopLocalNotifications(dir.path()).pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0]["id"], 7);
  const Json& d = pending[1];
  EXPECT_EQ(d["id"], 100);
  EXPECT_EQ(d["message"], "Waiting for you");
  EXPECT_EQ(d["actionLabel"], "Play now");
  EXPECT_EQ(d["extra"], (Json{{"coins", 0}, {"name", "GL"}, {"type", "24_HOURS"}}));
  long long due = d["dueEpochSeconds"];
  // The clock was read before scheduling, so the due time cannot be less than a day after it; five
  // seconds are left for a slow run.
  EXPECT_GE(due, before + 86400);
  EXPECT_LE(due, before + 86400 + 5);

  n.cancelAll();
  EXPECT_TRUE(n.pending().empty());
}

TEST(DesktopPushTest, GrantsOneStableRandomIdPerInstallShortlyAfterRegistering) {
  TempDir a, b;
  HeadlessBackend rt;
  std::vector<std::string> ids;
  auto listen = [&](PushService& p) {
    return ScopedListener(p.addEventListener(events::kPushRegistrationGranted, [&](Event& e) {
      ids.push_back(dynamic_cast<PushRegistrationEvent&>(e).registrationId);
    }));
  };
  {
    DesktopPushService push(rt.clock, a.path());
    auto l = listen(push);
    push.registerForPush("123456789012");
    // One millisecond short of the delay must give nothing, and the next one must give the id.
    rt.advance(DesktopPushService::kGrantDelayMs - 1);
    EXPECT_TRUE(ids.empty());
    rt.advance(1);
    ASSERT_EQ(ids.size(), 1u);
  }
  {
    DesktopPushService again(rt.clock, a.path());
    auto l = listen(again);
    again.registerForPush("123456789012");
    rt.advance(DesktopPushService::kGrantDelayMs);
    DesktopPushService other(rt.clock, b.path());
    auto l2 = listen(other);
    other.registerForPush("123456789012");
    other.registerForPush("");
    rt.advance(DesktopPushService::kGrantDelayMs);
  }
  // Three objects, three ids: the two calls on the last object, the second with an empty argument,
  // add a single id between them.
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0].size(), 32u);
  EXPECT_EQ(ids[0].find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(ids[1], ids[0]) << "kept per install";
  EXPECT_NE(ids[2], ids[0]) << "random per install";
}

}  // namespace
}  // namespace glimmer
