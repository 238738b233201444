// A save-data flush (30 keys, one commit) against the floor any durable
// write pays on the same file system: one 4 KiB pwrite and an fdatasync.
// Usage: bench_store [--dir DIR] [benchmark flags]; DIR defaults to the
// working directory. Prints the p50 and p99 of both and the p99 ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace glimmer {
namespace {

// The benchmarks and main share these two globals. main sets the directory before the benchmarks
// run, each benchmark works on its own files beneath it and appends its times under its own label,
// and main reads the samples back once all runs are over.
std::filesystem::path gDir;
// Nothing clears a list, so repeated runs of one benchmark add to the same samples. A map keeps
// references to its values valid across later inserts, which the interleaved benchmark needs as it
// holds two at once.
std::map<std::string, std::vector<double>> gSamples;  // microseconds per iteration

using Clock = std::chrono::steady_clock;
// These labels are both the keys of gSamples and the row names main prints.
constexpr const char* kStore = "store commit, 30 keys";
constexpr const char* kRaw = "raw pwrite 4 KiB + fdatasync";
constexpr const char* kPairStore = "interleaved: store commit";
constexpr const char* kPairRaw = "interleaved: raw write";

double elapsedUs(Clock::time_point since) {
  return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

// Thirty keys shaped like the game's save: flags, counters and lists of 26.
void stageSave(KeyValueStore& s, int round) {
  // Two entries here and 24 from the loop make 26. In round 1 the loop adds two falses, then 22
  // trues; the split moves each round and starts over after 24.
  StoreValue::List levels{0, false};
  for (int i = 0; i < 24; ++i) levels.push_back(i > round % 24);
  StoreValue::List stars{0};
  for (int i = 0; i < 25; ++i) stars.push_back(static_cast<double>((i + round) % 4));
  // The keys add up as 10 flags, 10 counts, 8 level lists, the stars and the name: 30. Every flag
  // flips from one round to the next, so a commit doesn't just repeat the values before it.
  for (int i = 0; i < 10; ++i) s.set("flag" + std::to_string(i), (round + i) % 2 == 0);
  for (int i = 0; i < 10; ++i) s.set("count" + std::to_string(i), round + i);
  for (int i = 0; i < 8; ++i) s.set("levels" + std::to_string(i), levels);
  s.set("stars", StoreValue::List{0, stars, stars});
  s.set("name", "round " + std::to_string(round));
}

void BM_StoreCommit30Keys(benchmark::State& state) {
  auto dir = gDir / "bench-store";
  std::filesystem::remove_all(dir);
  auto store = KeyValueStore::open(dir, "Pairsight");
  // Returning before the loop leaves no samples, and main then shows this row with n=0.
  if (!store->writable()) {
    state.SkipWithError(store->openError().c_str());
    return;
  }
  auto& samples = gSamples[kStore];
  int round = 0;
  for (auto _ : state) {
    // The timed span covers staging the keys as well as the commit.
    auto t0 = Clock::now();
    stageSave(*store, ++round);
    auto r = store->commit();
    double us = elapsedUs(t0);
    if (!r) {
      state.SkipWithError(r.error.c_str());
      break;
    }
    samples.push_back(us);
    // UseManualTime expects seconds, hence the division.
    state.SetIterationTime(us / 1e6);
  }
  // The store is closed before its directory is deleted.
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreCommit30Keys)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_RawPwrite4KFdatasync(benchmark::State& state) {
  auto file = gDir / "bench-raw.bin";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    state.SkipWithError("cannot create the raw file");
    return;
  }
  std::vector<char> block(4096, 'x');
  // The first write allocates the block; the timed ones overwrite it, as a
  // settled store overwrites its log.
  if (::pwrite(fd, block.data(), block.size(), 0) != 4096 || ::fdatasync(fd) != 0) {
    state.SkipWithError("raw write failed");
    ::close(fd);
    return;
  }
  auto& samples = gSamples[kRaw];
  int round = 0;
  for (auto _ : state) {
    // Changed before the clock starts, so the write carries a new first byte at no timed cost.
    block[0] = static_cast<char>(++round);
    auto t0 = Clock::now();
    // A short write counts as a failure, and the sync runs only after a full one.
    bool ok = ::pwrite(fd, block.data(), block.size(), 0) == 4096 && ::fdatasync(fd) == 0;
    double us = elapsedUs(t0);
    if (!ok) {
      state.SkipWithError("raw write failed");
      break;
    }
    samples.push_back(us);
    state.SetIterationTime(us / 1e6);
  }
  ::close(fd);
  std::filesystem::remove(file);
}
BENCHMARK(BM_RawPwrite4KFdatasync)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

// Both writes in turn, so that both see the same load on a shared machine;
// the ratio printed at the end comes from this pair.
void BM_InterleavedCommitAndRaw(benchmark::State& state) {
  auto dir = gDir / "bench-store-pair";
  std::filesystem::remove_all(dir);
  auto store = KeyValueStore::open(dir, "Pairsight");
  auto file = gDir / "bench-raw-pair.bin";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  std::vector<char> block(4096, 'x');
  // The order matters: the descriptor is tested before anything is written through it.
  if (!store->writable() || fd < 0 || ::pwrite(fd, block.data(), block.size(), 0) != 4096 ||
      ::fdatasync(fd) != 0) {
    state.SkipWithError("cannot set up the pair");
    if (fd >= 0) ::close(fd);
    return;
  }
  auto& storeSamples = gSamples[kPairStore];
  auto& rawSamples = gSamples[kPairRaw];
  int round = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    stageSave(*store, ++round);
    bool ok = static_cast<bool>(store->commit());
    double storeUs = elapsedUs(t0);
    block[0] = static_cast<char>(round);
    auto t1 = Clock::now();
    // A failed commit skips the raw write, and the loop ends before either time is stored, so both
    // lists keep equal lengths.
    ok = ok && ::pwrite(fd, block.data(), block.size(), 0) == 4096 && ::fdatasync(fd) == 0;
    double rawUs = elapsedUs(t1);
    if (!ok) {
      state.SkipWithError("a write failed");
      break;
    }
    storeSamples.push_back(storeUs);
    rawSamples.push_back(rawUs);
    state.SetIterationTime((storeUs + rawUs) / 1e6);
  }
  ::close(fd);
  store.reset();
  std::filesystem::remove(file);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InterleavedCommitAndRaw)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

// Takes a copy, so sorting leaves the recorded order alone. An empty list gives 0, which main's
// ratio guards test for.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Rounds to the nearest rank: with 3000 samples, p = 0.99 gives 2969.01 + 0.5, so index 2969,
  // and p = 1 gives the last, 2999.
  auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace
}  // namespace glimmer

int main(int argc, char** argv) {
  std::vector<char*> args;
  glimmer::gDir = std::filesystem::current_path();
  for (int i = 0; i < argc; ++i) {
    // Takes --dir and its value out of the arguments handed to the benchmark library. The last one
    // given wins.
    if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
      glimmer::gDir = argv[++i];
      continue;
    }
    args.push_back(argv[i]);
  }
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\nfile system of %s\n", glimmer::gDir.c_str());
  double p99[4] = {0, 0, 0, 0};
  // The order fixes the indexes used for the ratios below: 0 over 1 for the separate runs, 2 over
  // 3 for the pair.
  const char* names[4] = {glimmer::kStore, glimmer::kRaw, glimmer::kPairStore, glimmer::kPairRaw};
  for (int k = 0; k < 4; ++k) {
    // A benchmark left out by a filter gets an empty list here and prints zeros.
    const auto& v = glimmer::gSamples[names[k]];
    p99[k] = glimmer::percentile(v, 0.99);
    std::printf("%-30s n=%zu p50=%.1f us p99=%.1f us max=%.1f us\n", names[k], v.size(),
                glimmer::percentile(v, 0.5), p99[k], glimmer::percentile(v, 1.0));
  }
  if (p99[1] > 0) std::printf("separate runs:    p99 ratio store/raw = %.2f\n", p99[0] / p99[1]);
  if (p99[3] > 0)
    std::printf("interleaved pair: p99 ratio store/raw = %.2f (limit 3.00)\n", p99[2] / p99[3]);
  // The limit is only printed; the exit status does not depend on the ratio.
  return 0;
}
