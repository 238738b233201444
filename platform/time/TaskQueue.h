#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace glimmer {

// Work posted from other threads (the audio callback, the network) to run on
// the main thread, which drains the queue between events.
class TaskQueue {
 public:
  void post(std::function<void()> task) {
    std::function<void()> wake;
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
      wake = waker_;
    }
    if (wake) wake();
  }
  // Called (on the posting thread) after every post: a loop asleep on its
  // events is woken to drain the queue. Set it before other threads post.
  void setWaker(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    waker_ = std::move(wake);
  }
  // Runs what was posted before the call; tasks posted meanwhile wait for the next drain.
  void drain() {
    std::deque<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(tasks_);
    }
    for (auto& t : batch) t();
  }

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  std::function<void()> waker_;
};

}  // namespace glimmer
