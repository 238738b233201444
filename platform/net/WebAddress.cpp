/*
 * Judges addresses by their text alone, looking nothing up; the web address check combines the
 * link, prefix and host checks.
 */
#include "platform/net/WebAddress.h"

namespace glimmer {

namespace {
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lower(text[i]) != lower(prefix[i])) return false;
  return true;
}

bool isPlainLink(std::string_view url) {
  if (url.empty() || url.front() == '-' || url.size() > kMaxLinkLength) return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

bool isWebAddress(std::string_view url) {
  return isPlainLink(url) &&
         (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://")) &&
         !hostOf(url).empty();
}

std::string hostOf(std::string_view url) {
  auto scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  if (!rest.empty() && rest.front() == '[')
    rest = rest.substr(0, rest.find(']') + 1);
  else
    rest = rest.substr(0, rest.find(':'));
  std::string host;
  for (char c : rest) host.push_back(lower(c));
  while (!host.empty() && host.back() == '.') host.pop_back();
  return host;
}

}  // namespace glimmer
