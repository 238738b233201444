/*
 * Tests two sources of network reachability against a clock the test moves by hand. The monitor
 * probes an HTTP address, so those tests advance the clock to bring a probe due, then pump the
 * shared client until the answer arrives. The scripted source needs no HTTP and takes its state
 * from the test. Both feed the same recorder, attached before start() so that the first report is
 * caught.
 */
#include <gtest/gtest.h>

#include "platform/headless/HeadlessBackend.h"
#include "platform/net/ReachabilityMonitor.h"
#include "platform/net/ScriptedReachability.h"
#include "tests/platform/net/TestHttpServer.h"

namespace glimmer {
namespace {

// The listener captures this, so a Reports must stay at its address while it listens.
struct Reports {
  std::vector<bool> seen;
  ScopedListener listener;
  explicit Reports(Reachability& r) {
    listener = r.addEventListener(events::kStatus, [this](Event& e) {
      // The cast to a reference throws std::bad_cast if a status event has another type.
      seen.push_back(dynamic_cast<ReachabilityEvent&>(e).available);
    });
  }
};

TEST(ReachabilityMonitorTest, ReportsAfterTheFirstProbeThenOnlyOnChange) {
  TestHttpServer server;
  ASSERT_TRUE(server.running());
  HeadlessBackend rt;
  HttpClient http;
  ReachabilityMonitor monitor(rt.clock, http, server.url("/probe"), 1000);
  Reports reports(monitor);
  EXPECT_FALSE(monitor.available());
  monitor.start();
  EXPECT_TRUE(reports.seen.empty()) << "nothing before the first probe answers";
  ASSERT_TRUE(pumpUntil(http, [&] { return !reports.seen.empty(); }));
  EXPECT_TRUE(monitor.available());

  // Another probe with the same outcome says nothing.
  rt.advance(1000);
  // Without this wait the next check could pass merely because the second answer had not come yet.
  ASSERT_TRUE(pumpUntil(http, [&] { return http.pending() == 0; }));
  EXPECT_EQ(reports.seen, (std::vector<bool>{true}));

  bool set = false;
  // The switch to 503 is confirmed before the clock moves, so the next probe meets the new answer.
  http.getText(server.url("/control?probe=503"), [&](const HttpResponse&) { set = true; });
  ASSERT_TRUE(pumpUntil(http, [&] { return set; }));
  rt.advance(1000);
  ASSERT_TRUE(pumpUntil(http, [&] { return reports.seen.size() == 2; }));
  EXPECT_EQ(reports.seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(monitor.available());

  monitor.stop();
  // Five intervals of 1000, so a monitor still running would have come due.
  rt.advance(5000);
  http.poll(50);
  EXPECT_EQ(http.pending(), 0u) << "no probes once stopped";
}

TEST(ReachabilityMonitorTest, NoServerMeansAFirstReportOfUnavailable) {
  HeadlessBackend rt;
  HttpClient http;
  // Port 9 (discard) on loopback: nothing listens, the connection is refused.
  ReachabilityMonitor monitor(rt.clock, http, "http://127.0.0.1:9/", 1000);
  Reports reports(monitor);
  monitor.start();
  ASSERT_TRUE(pumpUntil(http, [&] { return !reports.seen.empty(); }));
  EXPECT_EQ(reports.seen, (std::vector<bool>{false}));
}

TEST(ReachabilityMonitorTest, WithoutAnAddressItNeverAsksAndTheNetworkStaysOff) {
  HeadlessBackend rt;
  HttpClient http;
  ReachabilityMonitor monitor(rt.clock, http, "", 1000);
  Reports reports(monitor);
  monitor.start();
  EXPECT_EQ(http.pending(), 0u);
  rt.advance(5000);
  http.poll(10);
  EXPECT_EQ(http.pending(), 0u) << "no probe at its ticks either";
  EXPECT_TRUE(reports.seen.empty());
  EXPECT_FALSE(monitor.available());
}

TEST(ScriptedReachabilityTest, FirstReportOnTheNextStepThenEveryFlip) {
  HeadlessBackend rt;
  ScriptedReachability net(rt.clock, true);
  Reports reports(net);
  net.setNetwork(false);  // before start: only the state at the first report counts
  net.start();
  EXPECT_TRUE(reports.seen.empty());
  rt.advance(0);
  EXPECT_EQ(reports.seen, (std::vector<bool>{false}));
  // Repeating the current state adds no report; only the flip to true does, without another
  // advance.
  net.setNetwork(false);
  net.setNetwork(true);
  EXPECT_TRUE(net.available());
  EXPECT_EQ(reports.seen, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace glimmer
