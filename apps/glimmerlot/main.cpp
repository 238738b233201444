// glimmerlot: the game in a window.
#include <iostream>
#include <string>
#include <vector>

#include "ArtPaths.h"
#include "DemoFlow.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/symbols/SymbolError.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto cl = glimmer::parseCommandLine(args, "glimmerlot", GLIMMERLOT_VERSION);
  if (cl.exitCode) {
    std::cout << cl.out;
    std::cerr << cl.err;
    return *cl.exitCode;
  }
  glimmer::SdlBackend backend(cl.options);
  if (!backend.ok()) {
    std::cerr << "glimmerlot: " << backend.error() << "\n";
    return 1;
  }
  glimmer::SymbolLibrary library(glimmer::artDirectories());
  glimmer::DemoFlow flow(backend.stage, library);
  try {
    flow.start();
    return backend.run();
  } catch (const glimmer::SymbolError& e) {
    std::cerr << "glimmerlot: " << e.what() << "\n";
    return 1;
  }
}
