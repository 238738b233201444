/*
 * Defines fsync and fdatasync over the library's own, timing each forwarded call and adding it to
 * one of two tallies under a shared lock. Until mainThreadSyncs() first runs, no thread matches
 * the stored id, so every sync counts as another thread's.
 */
#include "SyncProbe.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

std::once_flag mainOnce;
std::thread::id mainThread;
std::mutex lock;
bench::SyncCount onMain, onOthers;

template <class Fn>
int timed(Fn fn) {
  auto t0 = std::chrono::steady_clock::now();
  int rc = fn();
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  // Taken after the sync returns, so threads don't wait on each other's disk; two overlapping 5 ms
  // syncs add 10 ms.
  std::lock_guard g(lock);
  auto& c = std::this_thread::get_id() == mainThread ? onMain : onOthers;
  ++c.calls;
  c.ms += ms;
  return rc;
}

using SyncFn = int (*)(int);

}  // namespace

extern "C" int fsync(int fd) {
  // RTLD_NEXT skips this definition, which would otherwise call itself.
  static auto real = reinterpret_cast<SyncFn>(dlsym(RTLD_NEXT, "fsync"));
  return timed([fd] { return real(fd); });
}

extern "C" int fdatasync(int fd) {
  static auto real = reinterpret_cast<SyncFn>(dlsym(RTLD_NEXT, "fdatasync"));
  return timed([fd] { return real(fd); });
}

namespace bench {

SyncCount mainThreadSyncs() {
  std::call_once(mainOnce, [] { mainThread = std::this_thread::get_id(); });
  std::lock_guard g(lock);
  return onMain;
}

SyncCount otherThreadSyncs() {
  std::lock_guard g(lock);
  return onOthers;
}

}  // namespace bench
