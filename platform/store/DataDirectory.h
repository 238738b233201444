#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace glimmer {

// The per-user folder for stores, analytics and service files: the given
// override (the app's --data-dir) or else the platform's preference folder
// for org "Glimmerlot", app "glimmerlot" (under XDG_DATA_HOME on Linux).
struct DataDirectory {
  std::optional<std::filesystem::path> override;

  // The folder, created when missing; nothing, with the reason in `error`,
  // when it cannot be found or made.
  std::optional<std::filesystem::path> resolve(std::string& error) const;
};

// The platform's default preference folder, or nothing with the reason.
std::optional<std::filesystem::path> defaultDataDirectory(std::string& error);

}  // namespace glimmer
