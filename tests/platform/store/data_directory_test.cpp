/*
 * Tests how the data directory is chosen and created, and how a lock keeps a second holder out of
 * it. The lock tests tell three outcomes apart: held, busy because another holder exists, and
 * unavailable because the lock cannot be made. One test forks a second process and kills it, to
 * show that a lock does not outlive its holder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "platform/store/DataDirectory.h"
#include "platform/store/DirectoryLock.h"
#include "tests/platform/store/TempDir.h"

namespace glimmer {
namespace {

TEST(DataDirectoryTest, OverrideMakesAtMostItsLastFolder) {
  TempDir tmp;
  namespace fs = std::filesystem;
  std::FILE* f = std::fopen((tmp.path() / "file").c_str(), "w");
  std::fclose(f);
  fs::create_directory(tmp.path() / "there");
  struct Case {
    fs::path dir;
    bool usable;
    const char* because;  // in the error when refused
  } cases[] = {
      {tmp.path() / "there", true, ""},
      {tmp.path() / "new", true, ""},
      {tmp.path() / "a" / "b", false, "does not exist"},
      {tmp.path() / "file", false, "not a directory"},
      {tmp.path() / "file" / "below", false, "is not a directory"},
      {"", false, "empty"},
  };
  // The folder new lacks just its last part and is made; a/b lacks its parent as well and is
  // refused.
  for (const auto& c : cases) {
    std::string error;
    auto p = DataDirectory{c.dir}.resolve(error);
    EXPECT_EQ(p.has_value(), c.usable) << c.dir;
    if (c.usable) {
      EXPECT_EQ(*p, c.dir);
      EXPECT_TRUE(fs::is_directory(*p)) << c.dir;
    } else {
      EXPECT_NE(error.find(c.because), std::string::npos) << error;
      EXPECT_NE(error.find(c.dir.string()), std::string::npos) << error;
    }
  }
  EXPECT_FALSE(fs::exists(tmp.path() / "a")) << "a refused name made a folder";
}

TEST(DataDirectoryTest, DefaultFollowsXdgDataHome) {
  TempDir tmp;
  setenv("XDG_DATA_HOME", tmp.path().c_str(), 1);
  std::string error;
  auto p = DataDirectory{}.resolve(error);
  // Cleared before the assertion, which could leave the function early and pass the setting on to
  // later tests.
  unsetenv("XDG_DATA_HOME");
  ASSERT_TRUE(p) << error;
  // The empty last part gives the expected path a trailing separator. Normalising keeps it, so the
  // resolved path must end in one too.
  EXPECT_EQ(std::filesystem::path(*p).lexically_normal(),
            (tmp.path() / "Glimmerlot" / "glimmerlot" / "").lexically_normal());
  EXPECT_TRUE(std::filesystem::is_directory(*p));
}

TEST(DirectoryLockTest, OneHolderAtATimeAndASecondIsToldWho) {
  TempDir tmp;
  {
    DirectoryLock first(tmp.path());
    ASSERT_EQ(first.status(), DirectoryLock::Status::Held) << first.error();
    // Both locks are in this process, so a second object must be kept out and not just a second
    // process. The error then names our own process id.
    DirectoryLock second(tmp.path());
    EXPECT_EQ(second.status(), DirectoryLock::Status::Busy);
    EXPECT_NE(second.error().find("(process " + std::to_string(getpid()) + ")"), std::string::npos)
        << second.error();
    EXPECT_NE(second.error().find(tmp.path().string()), std::string::npos);
  }
  DirectoryLock after(tmp.path());
  EXPECT_EQ(after.status(), DirectoryLock::Status::Held) << "released with its holder";
}

TEST(DirectoryLockTest, AKilledHolderLeavesTheDirectoryFree) {
  TempDir tmp;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child ends by _exit or by the kill, so it does not run the destructor that would remove
    // the parent's temporary folder.
    DirectoryLock held(tmp.path());
    char c = held.status() == DirectoryLock::Status::Held ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char c = 0;
  // Blocks until the child has reported, so the busy check cannot run before the lock is taken.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_EQ(DirectoryLock(tmp.path()).status(), DirectoryLock::Status::Busy);
  kill(child, SIGKILL);
  // SIGKILL gives the child no chance to release anything itself. Waiting here ensures it is gone
  // before the lock is tried again.
  waitpid(child, nullptr, 0);
  EXPECT_EQ(DirectoryLock(tmp.path()).status(), DirectoryLock::Status::Held);
  close(ready[0]);
  close(ready[1]);
}

TEST(DirectoryLockTest, ADirectoryWithoutRoomForALockIsUnavailableNotBusy) {
  DirectoryLock lock("/nonexistent/glimmerlot-data");
  EXPECT_EQ(lock.status(), DirectoryLock::Status::Unavailable);
  EXPECT_NE(lock.error().find("/nonexistent/glimmerlot-data/instance.lock"), std::string::npos);
}

}  // namespace
}  // namespace glimmer
