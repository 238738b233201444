#pragma once

#include <string>
#include <string_view>

namespace glimmer {

// A query value made safe for a URL: every byte but the unreserved ones
// (A-Z a-z 0-9 - _ . ~) becomes %XX, so '&', '=', '#', spaces and line
// feeds cannot change the query's shape.
std::string urlEncode(std::string_view value);

}  // namespace glimmer
