#pragma once

#include <string>

namespace glimmer {

// What the pixels of art depend on besides the art itself, as one line: the
// versions of the drawing libraries and the state of the fonts text is set
// in. Pixels kept from an earlier run are only good while this is the same.
std::string drawingStamp();

}  // namespace glimmer
