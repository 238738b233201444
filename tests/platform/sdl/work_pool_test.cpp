#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/sdl/WorkPool.h"

namespace glimmer {
namespace {

// Every item of a task runs exactly once, the helpers share them with the
// caller, and the pool serves one task after another.
TEST(WorkPool, EachItemRunsOnceAndRunReturnsWhenAllAreDone) {
  for (unsigned helpers : {0u, 1u, 3u}) {
    SCOPED_TRACE(helpers);
    WorkPool pool(helpers);
    for (std::size_t n : {0u, 1u, 7u, 200u}) {
      std::vector<std::atomic<int>> runs(n);
      std::mutex m;
      std::set<std::thread::id> threads;
      pool.run(n, [&](std::size_t i) {
        runs[i].fetch_add(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::lock_guard lock(m);
        threads.insert(std::this_thread::get_id());
      });
      for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(runs[i].load(), 1) << "item " << i;
      if (n >= 200 && helpers > 0) {
        EXPECT_GT(threads.size(), 1u) << "shared out";
      }
      if (helpers == 0 && n > 0) {
        EXPECT_EQ(threads.size(), 1u);
      }
    }
  }
}

}  // namespace
}  // namespace glimmer
