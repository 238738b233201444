#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FirstScreenAhead.h"
#include "platform/display/Stage.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

struct Shown {
  std::vector<std::uint32_t> pixels;
  bool fromCache = false;
  std::uint64_t made = 0;  // textures the frame had to make itself
};

// A start's first screen, the teaser at 1066x800, with its pixels kept in `file`.
Shown firstScreen(const fs::path& symbols, const fs::path& file) {
  SymbolLibrary library({symbols});
  FirstScreenAhead ahead(library, "Teaser", std::make_pair(1066, 800), file);
  ahead.waitForLibrary();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1066, 800, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  Shown out;
  {
    StageRenderer renderer(r);
    ahead.handTo(renderer);
    out.fromCache = ahead.fromCache();
    Clock clock;
    auto stage = Stage::create(clock);
    stage->setOutputSize(1066, 800);
    auto teaser = library.create("Teaser");
    teaser->x = 533, teaser->y = 400;
    stage->addChild(teaser);
    const auto before = renderer.texturesMade();
    EXPECT_TRUE(renderer.draw(*stage));
    out.made = renderer.texturesMade() - before;
  }
  const auto* px = static_cast<const std::uint32_t*>(s->pixels);
  out.pixels.assign(px, px + static_cast<std::size_t>(s->w) * s->h);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
  return out;
}

void rewrite(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first screen's pixels kept in the data directory: the next start reads
// them back and shows the very frame drawing shows. Pixels kept for other
// art, under another stamp (drawing libraries, fonts) or spoilt on disk are
// not used: that start draws, and keeps its own. A data directory that is not
// there only means nothing is kept.
TEST(FirstScreenPixels, AreReadBackOnlyForTheSameArtAndAreMadeAgainOtherwise) {
  const fs::path dir =
      fs::temp_directory_path() / ("first-screen-test-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const fs::path art = dir / "art", changed = dir / "changed";
  fs::create_directories(dir / "data");
  fs::copy(GLIMMERLOT_SYMBOL_DIR, art);
  fs::copy(GLIMMERLOT_SYMBOL_DIR, changed);
  {
    // The tagline's pill in another colour: the same pieces, other pixels.
    std::string teaser = contents(changed / "Teaser.svg");
    const auto at = teaser.find("fill=\"#5e3fa8\"/>");
    ASSERT_NE(at, std::string::npos);
    const std::string pill = "fill=\"#a83f5e\"";
    teaser.replace(at, pill.size(), pill);
    rewrite(changed / "Teaser.svg", teaser);
  }
  const fs::path file = dir / "data" / "first-screen.pixels";

  const Shown drawn = firstScreen(art, file);
  EXPECT_FALSE(drawn.fromCache);
  ASSERT_TRUE(fs::exists(file));
  const Shown again = firstScreen(art, file);
  EXPECT_TRUE(again.fromCache);
  EXPECT_EQ(again.made, 0u);
  EXPECT_EQ(again.pixels, drawn.pixels);

  const std::string kept = contents(file);
  std::string spoilt = kept;
  spoilt[spoilt.size() - spoilt.size() / 3] ^= 0x40;
  const std::string stamp = kept.substr(0, kept.find('\n'));
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"another stamp", "Teaser cairo 0.0.0" + kept.substr(stamp.size())},
      {"spoilt", spoilt},
      {"cut short", kept.substr(0, kept.size() / 2)},
      {"not ours", std::string(4096, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rewrite(file, c.bytes);
    const Shown refused = firstScreen(art, file);
    EXPECT_FALSE(refused.fromCache);
    EXPECT_EQ(refused.pixels, drawn.pixels);
    EXPECT_EQ(contents(file), kept) << "made and kept anew";
  }

  const Shown other = firstScreen(changed, file);
  EXPECT_FALSE(other.fromCache) << "kept for the art as it was";
  EXPECT_NE(other.pixels, drawn.pixels);
  EXPECT_EQ(firstScreen(changed, dir / "none").pixels, other.pixels);
  EXPECT_TRUE(firstScreen(changed, file).fromCache);
  EXPECT_FALSE(firstScreen(art, file).fromCache);

  const fs::path gone = dir / "gone" / "first-screen.pixels";
  const Shown nowhere = firstScreen(art, gone);
  EXPECT_FALSE(nowhere.fromCache);
  EXPECT_EQ(nowhere.pixels, drawn.pixels);
  EXPECT_FALSE(fs::exists(gone.parent_path()));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace glimmer
