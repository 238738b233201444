// Preloaded into the game by forks_test.sh: every fork() the process makes
// appends the number of threads it had at that moment to $FORK_CENSUS_LOG.
// A fork beside other threads can leave the child waiting on a lock one of
// them held, so the program is meant to fork only while it has one thread.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

int countThreads() {
  DIR* dir = opendir("/proc/self/task");
  if (!dir) return -1;
  int n = 0;
  while (const dirent* e = readdir(dir))
    if (e->d_name[0] != '.') ++n;
  closedir(dir);
  return n;
}

}  // namespace

extern "C" pid_t fork() {
  static auto realFork = reinterpret_cast<pid_t (*)()>(dlsym(RTLD_NEXT, "fork"));
  const char* path = std::getenv("FORK_CENSUS_LOG");
  if (path) {
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
      char line[32];
      int len = std::snprintf(line, sizeof line, "%d\n", countThreads());
      if (len > 0) (void)!write(fd, line, static_cast<size_t>(len));
      close(fd);
    }
  }
  return realFork();
}
