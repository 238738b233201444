#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/MovieClip.h"
#include "platform/symbols/SymbolError.h"

namespace glimmer {

// Makes display objects from SVG symbols: the file <Name>.svg in one of the
// directories defines the symbol Name. A file is read on its first create and
// its model kept; a clip builds only the children of the frame it shows.
// Objects made keep the library's state alive, so they may outlive it.
class SymbolLibrary {
 public:
  // Directories searched in order; the first holding <Name>.svg wins.
  explicit SymbolLibrary(std::vector<std::filesystem::path> directories);
  ~SymbolLibrary();
  SymbolLibrary(SymbolLibrary&&) noexcept;
  SymbolLibrary& operator=(SymbolLibrary&&) noexcept;

  // A new instance of the symbol (a Button when its root is marked as one),
  // stopped on frame 1 unless the symbol says it plays. Throws SymbolError for
  // an unknown name or a malformed file, naming the file and the element.
  std::shared_ptr<MovieClip> create(const std::string& name) const;
  // Also hands the symbol's file, and the files of the symbols it places, to
  // the renderer whole: throws SymbolError naming a file it refuses. Costs a
  // full parse by librsvg, so it is for tools and tests; the game's art is
  // proved by them.
  void verify(const std::string& name) const;
  // Reads a symbol and the symbols it places and measures all their art, as
  // their first showing would; throws like create. The library is not for
  // sharing between threads, but a thread may do this while no other uses
  // the library (a program preparing its first screen while its window opens).
  void preload(const std::string& name) const;
  // Whether a file for the name exists (it may still be malformed).
  bool has(const std::string& name) const;
  // The root's viewBox in the symbol's own coordinates, if it has one; throws like create.
  std::optional<Rect> viewBox(const std::string& name) const;
  // Every symbol name found in the directories, sorted.
  std::vector<std::string> names() const;
  // The file that defines the name, or empty.
  std::filesystem::path fileOf(const std::string& name) const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace glimmer
