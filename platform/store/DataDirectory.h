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

  // The folder; the default one is created with its parents, an override
  // as useNamedDirectory does. Nothing, with the reason in `error`, when it
  // cannot be found or made.
  std::optional<std::filesystem::path> resolve(std::string& error) const;
};

// A folder the user named: used when it is a directory, created when only
// its last part is missing, refused (nothing, the reason in `error`) when
// its parent does not exist or it is not a directory.
std::optional<std::filesystem::path> useNamedDirectory(const std::filesystem::path& dir,
                                                       std::string& error);

// The platform's default preference folder, or nothing with the reason.
std::optional<std::filesystem::path> defaultDataDirectory(std::string& error);

}  // namespace glimmer
