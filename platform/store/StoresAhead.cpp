/*
 * Opens the named stores in turn on one thread and hands them over by name once that thread is
 * joined.
 */
#include "platform/store/StoresAhead.h"

namespace glimmer {

StoresAhead::StoresAhead(std::filesystem::path dir, std::vector<std::string> names)
    : dir_(std::move(dir)) {
  // opened_ is only touched by the thread until wait() has joined it.
  thread_ = std::thread([this, names = std::move(names)] {
    for (const auto& name : names)
      if (!opened_.count(name)) opened_.emplace(name, KeyValueStore::open(dir_, name));
  });
}

StoresAhead::~StoresAhead() {
  wait();
}

void StoresAhead::wait() {
  std::lock_guard lock(mutex_);
  // Under the mutex several callers can wait at once: the first joins, the others then find
  // nothing left to join.
  if (thread_.joinable()) thread_.join();
}

std::unique_ptr<KeyValueStore> StoresAhead::take(std::string_view name) {
  wait();
  std::lock_guard lock(mutex_);
  auto it = opened_.find(name);
  if (it == opened_.end()) return nullptr;
  auto store = std::move(it->second);
  opened_.erase(it);
  return store;
}

}  // namespace glimmer
