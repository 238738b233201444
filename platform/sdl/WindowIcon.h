#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace glimmer {

// Draws the SVG at `file` at `size` pixels square and gives it to the window
// as its icon (the window list's, the task bar's). False, with the reason in
// `error`, when the file cannot be read or drawn; the window keeps none.
bool setWindowIcon(SDL_Window* window, const std::filesystem::path& file, int size,
                   std::string& error);

}  // namespace glimmer
