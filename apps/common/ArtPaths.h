#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace glimmer {

// Where the programs find symbols: the directories in GLIMMERLOT_ART_PATH
// (colon-separated) when it is set, else the source tree's art/symbols and the
// build tree's generated art/levels, both fixed when the program is built.
inline std::vector<std::filesystem::path> artDirectories() {
  std::vector<std::filesystem::path> dirs;
  if (const char* env = std::getenv("GLIMMERLOT_ART_PATH"); env && *env) {
    std::string all = env;
    std::size_t at = 0;
    while (at <= all.size()) {
      auto colon = all.find(':', at);
      std::string part =
          all.substr(at, colon == std::string::npos ? std::string::npos : colon - at);
      if (!part.empty()) dirs.emplace_back(part);
      if (colon == std::string::npos) break;
      at = colon + 1;
    }
    return dirs;
  }
  dirs.emplace_back(GLIMMERLOT_SYMBOL_DIR);
  dirs.emplace_back(GLIMMERLOT_LEVEL_DIR);
  return dirs;
}

}  // namespace glimmer
