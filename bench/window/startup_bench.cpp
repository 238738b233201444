// Start-up to first present: the bare SDL2 program against ours, each run as
// a fresh process many times; prints median and 90th percentile wall times.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

double runOnce(const char* path) {
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid;
  char* argv[] = {const_cast<char*>(path), nullptr};
  if (posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct Stats {
  double median, p90;
};

Stats measure(const char* path, int runs) {
  std::vector<double> t;
  runOnce(path);  // warm the file cache
  for (int i = 0; i < runs; ++i) {
    double ms = runOnce(path);
    if (ms < 0) {
      std::fprintf(stderr, "%s failed\n", path);
      std::exit(1);
    }
    t.push_back(ms);
  }
  std::sort(t.begin(), t.end());
  return {t[t.size() / 2], t[t.size() * 9 / 10]};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s BARE OURS [RUNS]\n", argv[0]);
    return 2;
  }
  int runs = argc > 3 ? std::atoi(argv[3]) : 20;
  Stats bare = measure(argv[1], runs), ours = measure(argv[2], runs);
  std::printf("bare SDL2 to first present: median %.1f ms, p90 %.1f ms\n", bare.median, bare.p90);
  std::printf("ours to first intro present: median %.1f ms, p90 %.1f ms\n", ours.median, ours.p90);
  std::printf("ratio (median): %.2fx\n", ours.median / bare.median);
  return 0;
}
