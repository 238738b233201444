#include "platform/services/LinkOpener.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace glimmer {

namespace {

// The link's scheme in lower case, or nothing for a link no opener takes.
std::optional<std::string> schemeOf(std::string_view url) {
  if (url.empty() || url.front() == '-' || url.size() > kMaxLinkLength) return std::nullopt;
  // A control character could end the link early or add a header or line.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return std::nullopt;
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    scheme.push_back(c);
  }
  return scheme;
}

bool schemeIn(std::string_view url, std::initializer_list<std::string_view> allowed) {
  auto scheme = schemeOf(url);
  if (!scheme) return false;
  for (auto s : allowed)
    if (*scheme == s) return true;
  return false;
}

}  // namespace

bool isAllowedLink(std::string_view url) {
  return schemeIn(url, {"http", "https", "mailto", "market", "whatsapp"});
}

bool isWebLink(std::string_view url) {
  return schemeIn(url, {"http", "https"});
}

}  // namespace glimmer
