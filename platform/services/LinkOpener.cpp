/*
 * Decides whether a link may be opened, trying the web address test first.
 */
#include "platform/services/LinkOpener.h"

#include "platform/net/WebAddress.h"

namespace glimmer {

bool isAllowedLink(std::string_view url) {
  if (isWebAddress(url)) return true;
  if (!isPlainLink(url)) return false;
  // The colon is part of each prefix, so "marketing:" does not pass as "market:".
  for (std::string_view scheme : {"mailto:", "market:", "whatsapp:"})
    if (startsWithNoCase(url, scheme)) return true;
  return false;
}

}  // namespace glimmer
