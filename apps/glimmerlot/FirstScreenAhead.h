#pragma once

#include <future>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/sdl/StageRenderer.h"
#include "platform/symbols/SymbolLibrary.h"

namespace glimmer {

// The first screen made on threads of its own while the window opens: its
// symbol read, then its art measured and drawn at the size the window is
// expected to have. Without an expected size (the very first full-screen
// start) the art is only read and measured, and the first frame draws it.
// A fault in the art is left for the game to meet, and report, as it shows it.
class FirstScreenAhead {
 public:
  // `library` is used by the thread only until waitForLibrary() returns.
  FirstScreenAhead(const SymbolLibrary& library, const std::string& symbol,
                   std::optional<std::pair<int, int>> outputSize);
  ~FirstScreenAhead();  // waits for the thread
  FirstScreenAhead(const FirstScreenAhead&) = delete;
  FirstScreenAhead& operator=(const FirstScreenAhead&) = delete;

  // Returns once the thread is done with the library (it may go on drawing).
  void waitForLibrary();
  // Waits for the drawing and gives it to the renderer, for the first frame.
  void handTo(StageRenderer& renderer);

 private:
  std::promise<void> libraryDone_;
  std::future<void> libraryFree_;
  StageRenderer::Prepared prepared_;
  std::thread thread_;
};

}  // namespace glimmer
