/*
 * Loads and saves the window's size and full-screen choice as a small JSON object. Reading checks
 * each field by itself and falls back to defaults; writing leaves out sizes that are not known,
 * which read back as 0.
 */
#include "platform/sdl/WindowState.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace glimmer {

namespace {

constexpr int kLargest = 16384;

// Gives 0, meaning not known, for a key that is absent, not an integer or outside 1 to kLargest.
// The range is checked before narrowing to int, so a huge number cannot wrap into a plausible
// size.
int sizeOr(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return 0;
  auto v = it->get<long long>();
  return v >= 1 && v <= kLargest ? static_cast<int>(v) : 0;
}

}  // namespace

WindowState readWindowState(const std::filesystem::path& file) {
  WindowState s;
  std::ifstream in(file);
  if (!in) return s;
  auto j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a parse error yields a discarded value, which is not an object either.
  if (!j.is_object()) return s;
  s.width = sizeOr(j, "width");
  s.height = sizeOr(j, "height");
  // A size is whole or not at all.
  if (!s.width || !s.height) s.width = s.height = 0;
  if (auto it = j.find("fullScreen"); it != j.end() && it->is_boolean()) s.fullScreen = *it;
  s.fullWidth = sizeOr(j, "fullWidth");
  s.fullHeight = sizeOr(j, "fullHeight");
  if (!s.fullWidth || !s.fullHeight) s.fullWidth = s.fullHeight = 0;
  return s;
}

bool writeWindowState(const std::filesystem::path& file, const WindowState& state) {
  nlohmann::json j = {{"fullScreen", state.fullScreen}};
  if (state.width > 0 && state.height > 0) {
    j["width"] = state.width;
    j["height"] = state.height;
  }
  if (state.fullWidth > 0 && state.fullHeight > 0) {
    j["fullWidth"] = state.fullWidth;
    j["fullHeight"] = state.fullHeight;
  }
  auto temp = file;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << j.dump() << "\n";
    // Also catches a failed open, since the stream is then already in a failed state. Leaving the
    // block closes the file before the rename.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (!ec) return true;
  std::filesystem::remove(temp, ec);
  return false;
}

}  // namespace glimmer
