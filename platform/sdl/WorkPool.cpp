/*
 * Shares one task's items among the helpers and the caller: under the mutex each thread claims the
 * next index, then runs it unlocked. The task fields hold a single task, so one run() must end
 * before another starts.
 */
#include "platform/sdl/WorkPool.h"

namespace glimmer {

WorkPool::WorkPool(unsigned helpers) {
  for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this] { help(); });
}

WorkPool::~WorkPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkPool::work(std::unique_lock<std::mutex>& lock) {
  while (task_ && next_ < count_) {
    std::size_t i = next_++;
    const auto* fn = task_;
    lock.unlock();
    (*fn)(i);
    lock.lock();
    if (++finished_ == count_) done_.notify_all();
  }
}

void WorkPool::help() {
  std::unique_lock lock(mutex_);
  std::uint64_t seen = 0;
  while (true) {
    // Remembering the round keeps a helper from spinning on a task whose items are all claimed but
    // not yet finished.
    wake_.wait(lock, [&] { return stopping_ || (task_ && round_ != seen); });
    if (stopping_) return;
    seen = round_;
    work(lock);
  }
}

void WorkPool::run(std::size_t n, const std::function<void(std::size_t)>& fn) {
  if (n == 0) return;
  std::unique_lock lock(mutex_);
  task_ = &fn;
  next_ = 0, count_ = n, finished_ = 0;
  ++round_;
  wake_.notify_all();
  work(lock);
  // The caller may run out of items while helpers still use fn, so it waits before letting go of
  // the pointer.
  done_.wait(lock, [&] { return finished_ == count_; });
  task_ = nullptr;
}

}  // namespace glimmer
