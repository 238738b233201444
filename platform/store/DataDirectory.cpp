/*
 * Chooses the data folder and reports failure as an empty optional with the reason in `error`.
 * `DataDirectory::resolve` hands a set override to `useNamedDirectory` and otherwise asks SDL. A
 * refused override goes back to the caller as a failure and does not fall back to the default
 * folder.
 */
#include "platform/store/DataDirectory.h"

#include <SDL.h>

#include <system_error>

namespace glimmer {

std::optional<std::filesystem::path> defaultDataDirectory(std::string& error) {
  char* pref = SDL_GetPrefPath("Glimmerlot", "glimmerlot");
  if (!pref) {
    error = std::string("no preference folder: ") + SDL_GetError();
    return std::nullopt;
  }
  std::filesystem::path p(pref);
  // SDL allocated the string and leaves freeing it to the caller; the path has its own copy by
  // now.
  SDL_free(pref);
  return p;
}

std::optional<std::filesystem::path> DataDirectory::resolve(std::string& error) const {
  if (!override) return defaultDataDirectory(error);
  return useNamedDirectory(*override, error);
}

std::optional<std::filesystem::path> useNamedDirectory(const std::filesystem::path& dir,
                                                       std::string& error) {
  namespace fs = std::filesystem;
  auto refuse = [&](const std::string& why) {
    error = "data directory " + dir.string() + " cannot be used: " + why;
    return std::nullopt;
  };
  if (dir.empty()) return refuse("the name is empty");
  std::error_code ec;
  auto status = fs::status(dir, ec);
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) return refuse("not a directory");
    return dir;
  }
  // A mistyped name makes one folder at most, never a tree of them.
  fs::path parent = fs::absolute(dir, ec).parent_path();
  if (ec) return refuse(ec.message());
  // The path was made absolute first, so a bare name such as `saves` has the current directory as
  // its parent.
  if (!fs::is_directory(parent, ec))
    return refuse(parent.string() +
                  (fs::exists(parent, ec) ? " is not a directory" : " does not exist"));
  // `create_directory` also returns false when the folder appeared since the status check, so a
  // directory found there now is accepted.
  if (!fs::create_directory(dir, ec) && !fs::is_directory(dir)) {
    return refuse(ec ? ec.message() : std::string("not a directory"));
  }
  return dir;
}

}  // namespace glimmer
