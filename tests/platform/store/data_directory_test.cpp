#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/store/DataDirectory.h"
#include "tests/platform/store/TempDir.h"

namespace glimmer {
namespace {

TEST(DataDirectoryTest, OverrideIsCreatedAndUsed) {
  TempDir tmp;
  DataDirectory d{tmp.path() / "a" / "b"};
  std::string error;
  auto p = d.resolve(error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(*p, tmp.path() / "a" / "b");
  EXPECT_TRUE(std::filesystem::is_directory(*p));
}

TEST(DataDirectoryTest, OverrideThatIsAFileIsAClearError) {
  TempDir tmp;
  auto file = tmp.path() / "file";
  FILE* f = fopen(file.c_str(), "w");
  fclose(f);
  std::string error;
  EXPECT_FALSE(DataDirectory{file}.resolve(error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

TEST(DataDirectoryTest, DefaultFollowsXdgDataHome) {
  TempDir tmp;
  setenv("XDG_DATA_HOME", tmp.path().c_str(), 1);
  std::string error;
  auto p = DataDirectory{}.resolve(error);
  unsetenv("XDG_DATA_HOME");
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(std::filesystem::path(*p).lexically_normal(),
            (tmp.path() / "Glimmerlot" / "glimmerlot" / "").lexically_normal());
  EXPECT_TRUE(std::filesystem::is_directory(*p));
}

}  // namespace
}  // namespace glimmer
