/*
 * Prefixes standard error output with the short program name glibc keeps.
 */
#include "platform/log/Diagnostics.h"

#include <errno.h>  // program_invocation_short_name

#include <iostream>

namespace glimmer {

std::ostream& diagnostic() {
  return std::cerr << program_invocation_short_name << ": ";
}

}  // namespace glimmer
