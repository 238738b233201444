#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace glimmer {

// A few threads that share out the items of one task with the thread that
// asks: run() returns when every item is done. For work a frame waits for
// anyway (rasterising the art it shows), spread over the cores.
class WorkPool {
 public:
  // `helpers` threads besides the caller's; none makes run() a plain loop.
  explicit WorkPool(unsigned helpers);
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  // The threads that share a task: the helpers and the caller.
  std::size_t threads() const { return threads_.size() + 1; }
  // Calls fn(0) .. fn(n - 1), each once, on the pool and the caller.
  void run(std::size_t n, const std::function<void(std::size_t)>& fn);

 private:
  void help();
  void work(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(std::size_t)>* task_ = nullptr;
  std::size_t next_ = 0, count_ = 0, finished_ = 0;
  std::uint64_t round_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace glimmer
