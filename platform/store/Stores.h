#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoresAhead.h"

namespace glimmer {

// Where the application's stores live, and the one backup setting that
// covers all of them.
class Stores {
 public:
  explicit Stores(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {}

  const std::filesystem::path& directory() const { return dir_; }
  // Opens the named store in the data directory (see KeyValueStore::open),
  // or hands over the one opened ahead.
  std::unique_ptr<KeyValueStore> open(std::string_view name) const {
    if (ahead_)
      if (auto store = ahead_->take(name)) return store;
    return KeyValueStore::open(dir_, name);
  }
  // Stores being opened ahead for this data directory (others are ignored).
  void useAhead(std::shared_ptr<StoresAhead> ahead) {
    if (ahead && ahead->directory() == dir_) ahead_ = std::move(ahead);
  }

  // Asks the device to leave the stores out of its backups. Desktop systems
  // have no such backup, so only the wish is kept.
  void setExcludedFromBackup(bool excluded) { excludedFromBackup_ = excluded; }
  bool excludedFromBackup() const { return excludedFromBackup_; }

 private:
  std::filesystem::path dir_;
  std::shared_ptr<StoresAhead> ahead_;
  bool excludedFromBackup_ = false;
};

}  // namespace glimmer
