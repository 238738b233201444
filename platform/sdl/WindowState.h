#pragma once

#include <filesystem>

namespace glimmer {

// What the window remembers between runs: its size out of full screen and
// whether the player last chose full screen.
struct WindowState {
  int width = 0, height = 0;  // window units; 0 when not known
  bool fullScreen = true;
  // The output's pixels when last full screen, so the next full-screen start
  // can draw its first screen before the display is asked; 0 when not known.
  int fullWidth = 0, fullHeight = 0;
};

// The state kept in `file`. A missing or unreadable file gives the defaults;
// a field that is absent or ill-typed gives that field's default only.
WindowState readWindowState(const std::filesystem::path& file);

// Replaces `file` with the state (through a temporary file, so a crash never
// leaves half of one). False when it cannot be written.
bool writeWindowState(const std::filesystem::path& file, const WindowState& state);

}  // namespace glimmer
