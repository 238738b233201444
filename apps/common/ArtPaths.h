#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

// What the programs read at run time: the symbol directories, searched in
// order, and the folder of sounds.
struct GameData {
  std::vector<std::filesystem::path> art;
  std::filesystem::path sounds;
  std::filesystem::path icon;  // the scalable menu icon, for the window; may be missing
};

// Whether the caller plays sounds (the game, the runner) or only draws (the tools).
enum class DataNeeds { ArtOnly, ArtAndSounds };

// One place the data may live: its symbols, level pictures and sounds, and
// how to name it in a message.
struct DataLayout {
  std::filesystem::path symbols, levels, sounds, icon;
  std::string where;
};

// The places to look, best first: `<prefix>/share/glimmerlot` beside the
// program's `<prefix>/bin` (or `games`), then the source and build trees when
// the program itself lies in a build tree: a folder above it holds the
// marker file the build writes, which names the source tree. No path of
// either tree is built into the programs. `exe` is the program's own path
// (empty when unknown).
std::vector<DataLayout> dataLayouts(const std::filesystem::path& exe);

// Finds the data in the first complete layout. GLIMMERLOT_ART_PATH (colon-
// separated), when set, replaces the symbol directories. Nothing when no
// layout is complete or a named directory is missing; `error` then names
// every place looked at.
std::optional<GameData> findGameData(const std::filesystem::path& exe, const char* artPathEnv,
                                     DataNeeds needs, std::string& error);

// findGameData for this process: its own executable and environment.
std::optional<GameData> findGameData(DataNeeds needs, std::string& error);

// The symbol directories for programs that report a missing symbol themselves
// (tests, benchmarks): those found, else none.
std::vector<std::filesystem::path> artDirectories();

// The path of the running program, empty when the system cannot tell.
std::filesystem::path ownExecutable();

}  // namespace glimmer
