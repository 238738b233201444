// Level pictures: making one level, building and drawing one level frame
// through the symbol pipeline, and proving one level fair.
#include <benchmark/benchmark.h>

#include "LevelChecker.h"
#include "art/levels/Chapter.h"
#include "platform/symbols/OffscreenCompositor.h"
#include "platform/symbols/SymbolLibrary.h"

namespace {

void BM_GenerateLevel(benchmark::State& state) {
  for (auto _ : state) {
    std::string log;
    auto level = glimmer::levels::chapterLevel(1, static_cast<int>(state.range(0)), log);
    benchmark::DoNotOptimize(level.differences.data());
  }
}
BENCHMARK(BM_GenerateLevel)->Arg(1)->Arg(13)->Arg(25)->Unit(benchmark::kMillisecond);

// Creating the chapter clip on a level frame (its children built from the
// already-read file) and rasterising every leaf into one 1066x800 picture.
void BM_BuildAndRasteriseLevelFrame(benchmark::State& state) {
  glimmer::SymbolLibrary library({GLIMMERLOT_LEVEL_DIR});
  glimmer::placeSymbol(library, "backgroundimg1", 3);  // reads and parses the file once
  glimmer::CompositeOptions options;
  options.background = 0xffffff;
  for (auto _ : state) {
    auto placed =
        glimmer::placeSymbol(library, "backgroundimg1", static_cast<int>(state.range(0)) + 2);
    auto pixels = glimmer::OffscreenCompositor::render(*placed.clip, placed.area, options);
    benchmark::DoNotOptimize(pixels.get());
  }
}
BENCHMARK(BM_BuildAndRasteriseLevelFrame)->Arg(1)->Arg(13)->Arg(25)->Unit(benchmark::kMillisecond);

void BM_CheckLevel(benchmark::State& state) {
  glimmer::LevelChecker checker({GLIMMERLOT_LEVEL_DIR}, 1);
  checker.checkLevel(1, 1);
  for (auto _ : state) {
    auto r = checker.checkLevel(1, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(r.differences);
  }
}
BENCHMARK(BM_CheckLevel)->Arg(13)->Unit(benchmark::kMillisecond);

}  // namespace
