#pragma once

#include <ostream>

namespace glimmer {

// Standard error, with the running program's own name and a colon already
// written: every diagnostic line reads "glimmerlot: what happened (why)",
// whichever program and layer says it. The caller ends the line.
std::ostream& diagnostic();

}  // namespace glimmer
