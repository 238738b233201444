#include <benchmark/benchmark.h>

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/headless/HeadlessBackend.h"

namespace glimmer {
namespace {

// A click-like event sent at the bottom of a chain ten containers deep, with
// a listener on every level, as a button inside nested screens would see.
void BM_BubblingDispatchDepth10(benchmark::State& state) {
  HeadlessBackend rt;
  std::shared_ptr<Container> at = rt.stage;
  long calls = 0;
  for (int i = 0; i < 10; ++i) {
    auto c = std::make_shared<MovieClip>();
    c->addEventListener("tap", [&calls](Event&) { ++calls; });
    at->addChild(c);
    at = c;
  }
  for (auto _ : state) {
    Event e("tap", true);
    at->dispatchEvent(e);
  }
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_BubblingDispatchDepth10);

// A hit test over 500 objects: 20 screens of 12 clips, each clip a shape,
// hit testing at points spread over the stage.
void BM_HitTest500(benchmark::State& state) {
  HeadlessBackend rt;
  for (int s = 0; s < 20; ++s) {
    auto screen = std::make_shared<MovieClip>();
    for (int i = 0; i < 12; ++i) {
      auto c = std::make_shared<MovieClip>();
      c->x = (i % 4) * 260 + s * 5, c->y = (i / 4) * 260 + s * 5;
      auto shape = std::make_shared<Shape>();
      shape->graphics().beginFill(0xff0000);
      shape->graphics().drawRect(0, 0, 40, 40);
      c->addChild(shape);
      screen->addChild(c);
    }
    rt.stage->addChild(screen);
  }
  int k = 0;
  for (auto _ : state) {
    Point p{static_cast<double>((k * 37) % 1066), static_cast<double>((k * 53) % 800)};
    benchmark::DoNotOptimize(rt.stage->hitTest(p));
    ++k;
  }
}
BENCHMARK(BM_HitTest500);

}  // namespace
}  // namespace glimmer
