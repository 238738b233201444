#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/symbols/CairoSurface.h"

namespace glimmer {

// Lays level pictures out in a grid of `columns`, each numbered from 1 in its
// corner, and writes the sheet as a PNG. False with `error` set on failure.
bool writeContactSheet(const std::vector<CairoSurface>& pictures, int columns,
                       const std::string& title, const std::filesystem::path& path,
                       std::string& error);

}  // namespace glimmer
