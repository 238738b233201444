#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glimmer {

// Whether `text` begins with `prefix`, ignoring the case of ASCII letters.
bool startsWithNoCase(std::string_view text, std::string_view prefix);

// The longest link or address taken anywhere; beyond it one is refused.
inline constexpr std::size_t kMaxLinkLength = 8192;

// Whether a link is plain text to hand on: not empty, at most kMaxLinkLength
// long, no leading '-' (it cannot be mistaken for an option) and no control
// character (which could end it early or add a header or line).
bool isPlainLink(std::string_view url);

// Whether an address is a web page: a plain link that starts with http://
// or https:// (any case) and names a host. What is fetched, and what is
// opened when it came from outside, is such an address.
bool isWebAddress(std::string_view url);

// The host of a "scheme://" address, lower-cased, without user, port, path
// or trailing dots; empty when there is none.
std::string hostOf(std::string_view url);

}  // namespace glimmer
