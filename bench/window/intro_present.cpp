// Our start-up until the intro is first presented: backend, library, the
// intro symbol, one frame.
#include "ArtPaths.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/symbols/SymbolLibrary.h"

int main() {
  glimmer::WindowOptions o;
  o.windowed = true;
  o.exitAfterFrames = 1;
  glimmer::SdlBackend backend(o);
  if (!backend.ok()) return 1;
  glimmer::SymbolLibrary library(glimmer::artDirectories());
  auto intro = library.create("introScreen");
  intro->x = 533, intro->y = 400;
  backend.stage->addChild(intro);
  return backend.run();
}
