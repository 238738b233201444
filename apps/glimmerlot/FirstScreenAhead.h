#pragma once

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/StageRenderer.h"
#include "platform/symbols/SymbolLibrary.h"

namespace glimmer {

// The first screen made on threads of its own while the window opens: its
// symbol read, then its art measured and drawn at the size the window is
// expected to have. Without an expected size (the very first full-screen
// start) the art is only read and measured, and the first frame draws it.
// A fault in the art is left for the game to meet, and report, as it shows it.
// With a cache file, the pixels come from there when they were kept for the
// same art, scale and drawing libraries (a later start), and are kept there
// once drawn when not (a first start, or the art changed); a file that
// cannot be read or written changes nothing but the time it takes.
class FirstScreenAhead {
 public:
  // `library` is used by the thread only until waitForLibrary() returns.
  // `margins`, if named, is the symbol the stage shows beside the screen.
  FirstScreenAhead(const SymbolLibrary& library, const std::string& symbol,
                   std::optional<std::pair<int, int>> outputSize,
                   std::filesystem::path cacheFile = {}, std::string margins = {});
  ~FirstScreenAhead();  // waits for the thread (and the cache file it writes)
  FirstScreenAhead(const FirstScreenAhead&) = delete;
  FirstScreenAhead& operator=(const FirstScreenAhead&) = delete;

  // Returns once the thread is done with the library (it may go on drawing).
  void waitForLibrary();
  // Waits for the drawing and gives it to the renderer, for the first frame.
  void handTo(StageRenderer& renderer);
  // Hands the drawing over, then shows the screen alone on the backend's
  // stage as the game shows it first (at `centre`, over the margin art),
  // presents it and takes it off again: the player sees the first screen
  // while the game is built behind it, and the game's first frame finds its
  // pixels ready. False, and nothing shown, when it was not drawn ahead.
  bool showOn(SdlBackend& backend, Point centre);
  // Whether the pixels came from the cache file (known once handTo returned).
  bool fromCache() const { return fromCache_; }

 private:
  std::promise<void> libraryDone_;
  std::future<void> libraryFree_;
  std::promise<void> drawnDone_;  // the drawing is done (its pixels may still be being kept)
  std::future<void> drawn_;
  StageRenderer::Prepared prepared_;
  bool fromCache_ = false;
  std::shared_ptr<MovieClip> screen_, margins_;
  std::thread thread_;
};

}  // namespace glimmer
