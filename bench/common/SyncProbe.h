#pragma once
// Counts the disk syncs (fsync, fdatasync) the main thread makes and the time
// they take, by interposing the two calls in the benchmark's own program.
#include <cstdint>

namespace bench {

struct SyncCount {
  std::uint64_t calls = 0;
  double ms = 0;
};

// Syncs made so far on the thread that first called this (call it early, on the main thread).
SyncCount mainThreadSyncs();
// Syncs made so far on every other thread.
SyncCount otherThreadSyncs();

}  // namespace bench
