#pragma once

#include <optional>
#include <string_view>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"

namespace glimmer {

// The matrix of an SVG transform attribute ("translate(10 20) rotate(45)");
// nullopt when the text is not a valid transform list. Empty text is identity.
std::optional<Matrix> parseSvgTransform(std::string_view text);

// Position, scale and rotation of a display object that has matrix `m`
// (skew cannot be represented and is dropped).
void applyMatrix(DisplayObject& obj, const Matrix& m);

}  // namespace glimmer
