#pragma once

#include <filesystem>
#include <string>

namespace glimmer {

// An exclusive hold on a directory for as long as the object lives, so two
// processes never write the same stores. It is an advisory lock (flock) on
// `<dir>/instance.lock`: the system lets go when the holder ends, even when
// it is killed, so a crash never leaves the directory locked.
class DirectoryLock {
 public:
  static constexpr const char* kFileName = "instance.lock";

  enum class Status {
    Held,         // this process holds the directory
    Busy,         // another process holds it
    Unavailable,  // no lock could be made (a read-only disk): nobody can hold it
  };

  // Tries once, without waiting.
  explicit DirectoryLock(const std::filesystem::path& dir);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  Status status() const { return status_; }
  // Why the lock is not held: names the directory, and the holder's process
  // id when it is busy.
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  Status status_ = Status::Unavailable;
  std::string error_;
};

}  // namespace glimmer
