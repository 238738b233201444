// glimmerlot-render: draws one frame of a symbol to a PNG through the game's
// own pipeline, and tells where its named children are.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "ArtPaths.h"
#include "platform/log/Diagnostics.h"
#include "platform/symbols/OffscreenCompositor.h"
#include "platform/symbols/SymbolLibrary.h"

namespace {

// Reads a symbol name, an optional frame and the options, places the symbol on the design stage,
// and then writes a PNG, prints the bounds of its named children as JSON, or does both. Both
// outputs use the same placed clip, so the coordinates belong to the frame that was drawn. Usage
// errors return 2 before any symbol is loaded; missing art, exceptions from loading or drawing,
// and a failed write return 1.
const char* kUsage =
    "Usage: glimmerlot-render SYMBOL[:FRAME] [OUT.png] [OPTION]...\n"
    "Render one frame of a symbol to a PNG, as the game draws it.\n"
    "\n"
    "  --scale S     output pixels per design unit (default 1)\n"
    "  --hide NAME   hide the named child (a name at any depth, or a path a/b);\n"
    "                may be repeated\n"
    "  --bounds      print {name: [x, y, w, h]} of every named child, in\n"
    "                design-stage coordinates, as JSON on standard output\n"
    "  --dir DIR     look for symbols in DIR (may be repeated; replaces the\n"
    "                built-in directories and GLIMMERLOT_ART_PATH)\n"
    "  --help        display this help and exit\n"
    "  --version     output version information and exit\n"
    "\n"
    "The symbol's registration point is placed at (533, 400), as screens are;\n"
    "the picture covers its viewBox there, or its bounds. OUT.png may be left\n"
    "out with --bounds.\n";

std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // escaped as control characters.
    if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// Rounds to two decimals and drops what is not needed: 12.50 becomes 12.5 and 3.00 becomes 3. The
// point stops the stripping, so 100.00 keeps its whole-number zeros. A tiny negative such as
// -0.001 ends as "-0", which is turned into "0".
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// Returns the exit code, so that main can report and leave in one statement.
int usageError(const std::string& msg) {
  std::cerr << "glimmerlot-render: " << msg
            << "\nTry 'glimmerlot-render --help' for more information.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  std::set<std::string> hidden;
  std::vector<std::filesystem::path> dirs;
  double scale = 1;
  bool bounds = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Gives null when no argument is left, which each caller must check before using the value.
    auto value = [&](const char* opt) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)opt;
      return argv[++i];
    };
    if (a == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--version") {
      std::cout << "glimmerlot-render (Glimmerlot) " << GLIMMERLOT_VERSION << "\n";
      return 0;
    } else if (a == "--bounds") {
      bounds = true;
    } else if (a == "--scale" || a.rfind("--scale=", 0) == 0) {
      // Both "--scale 2" and "--scale=2" are accepted; 8 is the length of "--scale=", so the
      // pointer lands on the value. The 7 and 6 below do the same for "--hide=" and "--dir=".
      const char* v = a == "--scale" ? value("--scale") : a.c_str() + 8;
      if (!v) return usageError("option '--scale' requires an argument");
      char* end = nullptr;
      scale = std::strtod(v, &end);
      // Trailing text as in "2x" leaves `end` on the x. An empty value parses as 0 and fails the
      // second test, as NaN does.
      if (*end || !(scale > 0) || scale > 16)
        return usageError(std::string("invalid scale '") + v + "'");
    } else if (a == "--hide" || a.rfind("--hide=", 0) == 0) {
      const char* v = a == "--hide" ? value("--hide") : a.c_str() + 7;
      if (!v) return usageError("option '--hide' requires an argument");
      hidden.insert(v);
    } else if (a == "--dir" || a.rfind("--dir=", 0) == 0) {
      const char* v = a == "--dir" ? value("--dir") : a.c_str() + 6;
      if (!v) return usageError("option '--dir' requires an argument");
      dirs.emplace_back(v);
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" does not get here; it counts as a positional argument.
      return usageError("unrecognized option '" + a + "'");
    } else {
      positional.push_back(a);
    }
  }
  if (positional.empty() || positional.size() > 2)
    return usageError("expected SYMBOL[:FRAME] [OUT.png]");
  if (positional.size() == 1 && !bounds) return usageError("missing OUT.png");

  std::string symbol = positional[0];
  int frame = 1;
  if (auto colon = symbol.find(':'); colon != std::string::npos) {
    char* end = nullptr;
    long f = std::strtol(symbol.c_str() + colon + 1, &end, 10);
    // "logo:" has no digits, so strtol returns 0 and the test below 1 catches it.
    if (*end || f < 1) return usageError("invalid frame in '" + symbol + "'");
    frame = static_cast<int>(f);
    // Cut only now, because the parsing and the error message above need the text after the colon.
    symbol.resize(colon);
  }

  if (dirs.empty()) {
    std::string error;
    auto data = glimmer::findGameData(glimmer::DataNeeds::ArtOnly, error);
    if (!data) {
      glimmer::diagnostic() << error << "\n";
      return 1;
    }
    dirs = data->art;
  }
  try {
    glimmer::SymbolLibrary library(dirs);
    // A file the renderer refuses would draw blank: an error, not a picture.
    library.verify(symbol);
    auto placed = glimmer::placeSymbol(library, symbol, frame);
    // A frame the symbol does not have is not an error: the clip's actual frame is reported and
    // the run goes on with it.
    if (placed.clip->currentFrame() != frame)
      glimmer::diagnostic() << symbol << " has " << placed.clip->totalFrames()
                            << " frames; showing frame " << placed.clip->currentFrame() << "\n";
    if (positional.size() == 2) {
      glimmer::CompositeOptions opts;
      opts.scale = scale;
      // Hidden names go to the renderer only; they are not passed to namedBounds below.
      opts.hidden = hidden;
      auto pixels = glimmer::OffscreenCompositor::render(*placed.clip, placed.area, opts);
      std::string error;
      if (!glimmer::OffscreenCompositor::writePng(pixels, positional[1], &error)) {
        glimmer::diagnostic() << positional[1] << ": " << error << "\n";
        return 1;
      }
    }
    if (bounds) {
      auto all = glimmer::namedBounds(*placed.clip);
      std::cout << "{";
      // `first` places the commas and also tells whether anything was printed, so a symbol without
      // named children gives a plain {}.
      bool first = true;
      for (const auto& [name, r] : all) {
        std::cout << (first ? "\n  " : ",\n  ") << jsonString(name) << ": [" << num(r.x) << ", "
                  << num(r.y) << ", " << num(r.width) << ", " << num(r.height) << "]";
        first = false;
      }
      std::cout << (first ? "}\n" : "\n}\n");
    }
  } catch (const std::exception& e) {
    glimmer::diagnostic() << e.what() << "\n";
    return 1;
  }
  return 0;
}
