#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glimmer::levels {

// The head-up display drawn for the level pictures: every top-level element of
// its SVG file (named children and the unnamed art around them), as markup
// ready to be inlined into a chapter clip.
struct Hud {
  struct Element {
    std::string name;  // empty for unnamed art
    std::string markup;
  };
  std::string defs;  // contents of its <defs>, if any
  std::vector<Element> elements;

  // Whether a top-level child of that name exists.
  bool has(const std::string& name) const;
  // The markup of a named child with its text content replaced, or nullopt.
  std::optional<std::string> withText(const std::string& name, const std::string& text) const;
  // pause_btn taken out of pauseMc, with pauseMc's transform kept, or nullopt.
  std::optional<std::string> loosePauseButton() const;
};

// Reads the file; nullopt with `error` set when it is missing or malformed.
std::optional<Hud> readHud(const std::filesystem::path& file, std::string& error);

}  // namespace glimmer::levels
