#pragma once

#include <stdexcept>
#include <string>

namespace glimmer {

// A symbol that cannot be made: unknown name, unreadable or malformed file.
// The message names the file and the element at fault.
class SymbolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace glimmer
