#include "platform/services/LinkOpener.h"

#include <array>

namespace glimmer {

bool isAllowedLink(std::string_view url) {
  if (url.empty() || url.front() == '-' || url.size() > kMaxLinkLength) return false;
  // A control character could end the link early or add a header or line.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    scheme.push_back(c);
  }
  static constexpr std::array<std::string_view, 5> kAllowed = {"http", "https", "mailto", "market",
                                                               "whatsapp"};
  for (auto s : kAllowed)
    if (scheme == s) return true;
  return false;
}

}  // namespace glimmer
