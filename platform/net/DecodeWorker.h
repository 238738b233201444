#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace glimmer {

// Runs slow work on answers (decoding a picture, parsing a document) on a
// thread of its own, so a large answer never stalls a frame. A job returns
// what is to happen on the owner's thread (or nothing), which collects it
// with takeDone().
// The thread starts with the first job; jobs not started when it is
// destroyed are dropped.
class DecodeWorker {
 public:
  using Delivery = std::function<void()>;
  using Job = std::function<Delivery()>;

  DecodeWorker() = default;
  ~DecodeWorker();
  DecodeWorker(const DecodeWorker&) = delete;
  DecodeWorker& operator=(const DecodeWorker&) = delete;

  void submit(Job job);
  // The deliveries of the jobs done since the last call, in the order submitted.
  std::vector<Delivery> takeDone();
  // Jobs submitted whose deliveries have not been taken.
  std::size_t outstanding() const;

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<Delivery> done_;
  std::size_t busy_ = 0;  // submitted, not yet taken
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace glimmer
