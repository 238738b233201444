// A symbol file: loading it, building its first frame and measuring every
// piece of art either works or throws SymbolError; nothing else may happen.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/display/Graphic.h"
#include "platform/display/MovieClip.h"
#include "platform/symbols/SymbolLibrary.h"

namespace {

const std::filesystem::path& folder() {
  static const std::filesystem::path dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "glimmerlot-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    return std::filesystem::path(tmpl);
  }();
  return dir;
}

// Measures the art of everything built so far, as the headless game does for
// hit testing.
void measure(const glimmer::DisplayObject& obj) {
  if (auto* g = dynamic_cast<const glimmer::Graphic*>(&obj)) (void)g->getBounds(nullptr);
  if (auto* c = dynamic_cast<const glimmer::Container*>(&obj))
    for (const auto& child : c->children()) measure(*child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(folder() / "Fuzz.svg", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    glimmer::SymbolLibrary library({folder()});
    auto clip = library.create("Fuzz");
    (void)library.viewBox("Fuzz");
    measure(*clip);
  } catch (const glimmer::SymbolError&) {
  }
  return 0;
}
