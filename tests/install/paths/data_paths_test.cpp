/*
 * Checks where the game looks for its pictures and sounds, using throwaway install prefixes on
 * disk. Each prefix holds just the folders a test asks for, and findGameData is given the
 * program's path, an optional list of art directories and the kinds of data needed. The result is
 * either the directories found or an error text whose wording the tests compare in part. The place
 * of the prefix matters: under the temporary directory it stands alone, under the build directory
 * the build tree can serve as well.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ArtPaths.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

// A scratch prefix with a program in bin/ and, on request, the data folders.
struct Prefix {
  fs::path root;
  explicit Prefix(const fs::path& under) {
    std::string pattern = (under / "glimmerlot-prefix-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable string and not a literal; the
    // directory it makes is new and belongs to this object.
    root = mkdtemp(pattern.data());
    fs::create_directories(root / "bin");
  }
  ~Prefix() { fs::remove_all(root); }
  // No file is created at this path; the search goes by its location.
  fs::path exe() const { return root / "bin" / "glimmerlot"; }
  fs::path share() const { return root / "share" / "glimmerlot"; }
  // Returns the prefix itself so that calls can be chained.
  Prefix& with(const char* part) {
    fs::create_directories(share() / part);
    return *this;
  }
};

TEST(DataPaths, InstalledDataBesideBinIsFoundWherever) {
  Prefix p(fs::temp_directory_path());
  p.with("symbols").with("levels").with("sounds");
  std::string error;
  auto data = findGameData(p.exe(), nullptr, DataNeeds::ArtAndSounds, error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->art, (std::vector<fs::path>{p.share() / "symbols", p.share() / "levels"}));
  EXPECT_EQ(data->sounds, p.share() / "sounds");
}

// Outside the build tree nothing but the prefix is consulted, so an installed
// copy never leans on the tree that built it.
TEST(DataPaths, IncompleteInstallNamesWhereItLookedAndWhatIsMissing) {
  Prefix p(fs::temp_directory_path());
  p.with("symbols");
  std::string error;
  EXPECT_FALSE(findGameData(p.exe(), nullptr, DataNeeds::ArtAndSounds, error));
  EXPECT_NE(error.find(p.share().string() + " (no levels, sounds)"), std::string::npos) << error;
  EXPECT_EQ(error.find(TEST_BUILD_DIR), std::string::npos) << error;
  // The tools need no sounds, but still the pictures.
  EXPECT_FALSE(findGameData(p.exe(), nullptr, DataNeeds::ArtOnly, error));
  EXPECT_NE(error.find("(no levels)"), std::string::npos) << error;
  // With an empty program path there is no place to start from, which gives a message of its own.
  EXPECT_FALSE(findGameData({}, nullptr, DataNeeds::ArtOnly, error));
  EXPECT_NE(error.find("cannot tell where"), std::string::npos) << error;
}

TEST(DataPaths, BuildTreeComesAfterAnInstallBesideTheProgram) {
  Prefix p(TEST_BUILD_DIR);
  std::string error;
  auto data = findGameData(p.exe(), nullptr, DataNeeds::ArtAndSounds, error);
  ASSERT_TRUE(data) << error;
  // Without an install, the symbols and sounds come from the source tree and the levels from the
  // build directory.
  EXPECT_EQ(data->art,
            (std::vector<fs::path>{TEST_SOURCE_DIR "/art/symbols", TEST_BUILD_DIR "/art/levels"}));
  EXPECT_EQ(data->sounds, fs::path(TEST_SOURCE_DIR "/art/sounds"));
  p.with("symbols").with("levels").with("sounds");
  data = findGameData(p.exe(), nullptr, DataNeeds::ArtAndSounds, error);
  ASSERT_TRUE(data) << error;
  // Once the prefix is complete it wins, though the build tree is still there.
  EXPECT_EQ(data->sounds, p.share() / "sounds");
}

TEST(DataPaths, ArtPathReplacesTheSymbolDirectories) {
  Prefix p(fs::temp_directory_path());
  p.with("symbols").with("levels").with("sounds");
  fs::create_directories(p.root / "a");
  fs::create_directories(p.root / "b");
  // Gives "a::b:", whose empty parts must be skipped and not taken for a directory.
  std::string both = (p.root / "a").string() + "::" + (p.root / "b").string() + ":";
  std::string error;
  auto data = findGameData(p.exe(), both.c_str(), DataNeeds::ArtAndSounds, error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->art, (std::vector<fs::path>{p.root / "a", p.root / "b"}));
  EXPECT_EQ(data->sounds, p.share() / "sounds");
  // Sounds still come from an install; a tool without one is content.
  Prefix bare(fs::temp_directory_path());
  EXPECT_FALSE(findGameData(bare.exe(), both.c_str(), DataNeeds::ArtAndSounds, error));
  EXPECT_NE(error.find("sounds"), std::string::npos) << error;
  // The same prefix without any data passes here, as the listed directories cover all the art
  // needed.
  EXPECT_TRUE(findGameData(bare.exe(), both.c_str(), DataNeeds::ArtOnly, error)) << error;

  struct Bad {
    std::string env;
    const char* message;
  } bad[] = {
      {(p.root / "nowhere").string(), "nowhere, which is not a directory"},
      {":::", "names no directory"},
  };
  for (const auto& b : bad) {
    EXPECT_FALSE(findGameData(p.exe(), b.env.c_str(), DataNeeds::ArtOnly, error)) << b.env;
    EXPECT_NE(error.find(b.message), std::string::npos) << error;
  }
}

TEST(DataPaths, TheRunningTestFindsTheBuildTree) {
  auto self = ownExecutable();
  EXPECT_TRUE(fs::exists(self)) << self;
  // A value from the surrounding environment would replace the directories expected below.
  unsetenv("GLIMMERLOT_ART_PATH");
  EXPECT_EQ(artDirectories(),
            (std::vector<fs::path>{TEST_SOURCE_DIR "/art/symbols", TEST_BUILD_DIR "/art/levels"}));
}

}  // namespace
}  // namespace glimmer
