/*
 * Sets up a headless game for tests: launch() builds and starts it on the fixture's folder, and
 * must come before wait(), which uses the game unchecked.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ArtPaths.h"
#include "HeadlessGame.h"
#include "game/play/LevelPlay.h"
#include "tests/platform/store/TempDir.h"

namespace glimmer::test {

inline HeadlessGame::Options gameOptions(const std::filesystem::path& dataDir,
                                         std::uint32_t seed = 1) {
  HeadlessGame::Options o;
  o.seed = seed;
  o.dataDir = dataDir;
  o.artDirs = artDirectories();
  o.soundDir = GLIMMERLOT_SOUND_DIR;
  return o;
}

// The real game on the headless backend, with its stores in a temporary folder.
struct GameTest : ::testing::Test {
  // Declared before the game so that it is destroyed after it.
  TempDir dir;
  std::unique_ptr<HeadlessGame> game;

  void launch(std::uint32_t seed = 1) {
    // Ends the old game first; assignment alone would build the second while the first still held
    // the same folder.
    game.reset();
    game = std::make_unique<HeadlessGame>(gameOptions(dir.path(), seed));
    game->start();
  }
  void wait(double ms) { game->wait(ms); }
};

}  // namespace glimmer::test
