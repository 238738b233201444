#include "FirstScreenAhead.h"

#include <algorithm>

#include "platform/display/Stage.h"

namespace glimmer {

FirstScreenAhead::FirstScreenAhead(const SymbolLibrary& library, const std::string& symbol,
                                   std::optional<std::pair<int, int>> outputSize)
    : libraryFree_(libraryDone_.get_future()) {
  thread_ = std::thread([this, &library, symbol, outputSize] {
    bool released = false;
    try {
      if (outputSize) {
        auto screen = library.create(symbol);
        // From here on only the screen and its art: the game may use the
        // library meanwhile, and art measures itself once, whoever asks.
        libraryDone_.set_value();
        released = true;
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1;
        prepared_ = StageRenderer::prepare(
            *screen, fitDesign(outputSize->first, outputSize->second).scale, threads);
      } else {
        library.preload(symbol);
      }
    } catch (const std::exception&) {
    }
    if (!released) libraryDone_.set_value();
  });
}

FirstScreenAhead::~FirstScreenAhead() {
  if (thread_.joinable()) thread_.join();
}

void FirstScreenAhead::waitForLibrary() {
  libraryFree_.wait();
}

void FirstScreenAhead::handTo(StageRenderer& renderer) {
  if (thread_.joinable()) thread_.join();
  renderer.adopt(std::move(prepared_));
}

}  // namespace glimmer
