// What rasterising costs: one full-screen symbol's art, and a whole screen
// composed offscreen.
#include <benchmark/benchmark.h>

#include "ArtPaths.h"
#include "platform/display/Graphic.h"
#include "platform/symbols/OffscreenCompositor.h"
#include "platform/symbols/Rasterizer.h"
#include "platform/symbols/SymbolLibrary.h"

namespace {

void BM_RasterizeFullScreenArt(benchmark::State& state) {
  // Loading the library and choosing the art happen before the timed loop, so only the rasterize
  // call is measured.
  glimmer::SymbolLibrary library(glimmer::artDirectories());
  auto backdrop = library.create("sceneBackdrop");
  // The largest drawn leaf: the sky, sun, clouds and hills behind everything.
  std::shared_ptr<glimmer::DisplayObject> biggest;
  // Starting from zero with a strict comparison passes over children with no bounds or an empty
  // box, and on a tie keeps the earlier child.
  double area = 0;
  for (const auto& c : backdrop->children()) {
    auto b = c->getBounds();
    if (b && b->width * b->height > area) area = b->width * b->height, biggest = c;
  }
  // Benchmark arguments are integers, so the scale is passed as a percentage: 100 gives 1.0 and
  // 200 gives 2.0.
  double scale = static_cast<double>(state.range(0)) / 100;
  for (auto _ : state) {
    auto r = glimmer::Rasterizer::rasterize(*biggest, scale);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_RasterizeFullScreenArt)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ComposeIntroScreen(benchmark::State& state) {
  glimmer::SymbolLibrary library(glimmer::artDirectories());
  // Placed once, outside the loop, so each iteration renders the same clip over the same area.
  auto placed = glimmer::placeSymbol(library, "introScreen");
  for (auto _ : state) {
    auto s = glimmer::OffscreenCompositor::render(*placed.clip, placed.area);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_ComposeIntroScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
