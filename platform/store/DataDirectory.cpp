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
  SDL_free(pref);
  return p;
}

std::optional<std::filesystem::path> DataDirectory::resolve(std::string& error) const {
  if (!override) return defaultDataDirectory(error);
  std::error_code ec;
  std::filesystem::create_directories(*override, ec);
  if (ec || !std::filesystem::is_directory(*override, ec)) {
    error = "data directory " + override->string() +
            " cannot be used: " + (ec ? ec.message() : std::string("not a directory"));
    return std::nullopt;
  }
  return *override;
}

}  // namespace glimmer
