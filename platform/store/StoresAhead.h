#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace glimmer {

// Stores opened on a thread of their own, for a program with other things to
// do meanwhile (open its window): a store made fresh costs several disk syncs,
// an old one its integrity check. take() waits for the thread and hands a
// store over; what is never taken is closed with this object.
class StoresAhead {
 public:
  StoresAhead(std::filesystem::path dir, std::vector<std::string> names);
  ~StoresAhead();
  StoresAhead(const StoresAhead&) = delete;
  StoresAhead& operator=(const StoresAhead&) = delete;

  const std::filesystem::path& directory() const { return dir_; }
  // The store of that name as KeyValueStore::open made it, once; null for a
  // name not opened here or already taken.
  std::unique_ptr<KeyValueStore> take(std::string_view name);

 private:
  void wait();

  std::filesystem::path dir_;
  std::mutex mutex_;
  std::thread thread_;
  std::map<std::string, std::unique_ptr<KeyValueStore>, std::less<>> opened_;
};

}  // namespace glimmer
