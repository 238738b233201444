#include "platform/store/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace glimmer {

DirectoryLock::DirectoryLock(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / kFileName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = "cannot make " + file.string() + ": " + std::strerror(errno);
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    if (err == EWOULDBLOCK) {
      status_ = Status::Busy;
      // The holder wrote its process id; reading it changes nothing.
      char buf[32] = {};
      ssize_t n = ::pread(fd_, buf, sizeof buf - 1, 0);
      std::string pid = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
      pid.erase(pid.find_last_not_of(" \n") + 1);
      error_ = "another copy of the program" + (pid.empty() ? "" : " (process " + pid + ")") +
               " is using " + dir.string();
    } else {
      error_ = "cannot lock " + file.string() + ": " + std::strerror(err);
    }
    ::close(fd_);
    fd_ = -1;
    return;
  }
  status_ = Status::Held;
  // The id is only for the message a second copy prints; failing to write it costs nothing.
  std::string pid = std::to_string(::getpid()) + "\n";
  bool noted = ::ftruncate(fd_, 0) == 0 &&
               ::pwrite(fd_, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  (void)noted;
}

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace glimmer
