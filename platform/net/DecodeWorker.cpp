/*
 * Passes jobs to one thread through a queue and their results back through a second list, both
 * guarded by one mutex. Jobs run one at a time, with the mutex released.
 */
#include "platform/net/DecodeWorker.h"

namespace glimmer {

DecodeWorker::~DecodeWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  // Waits out a job already running; its delivery is destroyed uncalled.
  if (thread_.joinable()) thread_.join();
}

void DecodeWorker::submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    ++busy_;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

std::vector<DecodeWorker::Delivery> DecodeWorker::takeDone() {
  std::lock_guard lock(mutex_);
  std::vector<Delivery> out;
  out.swap(done_);
  // Counting down here, not when a job ends, keeps finished deliveries outstanding.
  busy_ -= out.size();
  return out;
}

std::size_t DecodeWorker::outstanding() const {
  std::lock_guard lock(mutex_);
  return busy_;
}

void DecodeWorker::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    Delivery d = job();
    lock.lock();
    done_.push_back(std::move(d));
  }
}

}  // namespace glimmer
