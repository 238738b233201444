/*
 * Counts lines as newlines plus one, so empty text has one.
 */
#include "platform/display/TextField.h"

#include <algorithm>

namespace glimmer {

int TextField::numLines() const {
  return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
}

}  // namespace glimmer
