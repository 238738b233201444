#pragma once

#include <string>
#include <string_view>

#include "platform/net/WebAddress.h"

namespace glimmer {

// Opens a link in the browser or in the application that handles its scheme.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Hands the link on if its scheme is allowed (see isAllowedLink); false
  // when it was refused or could not be handed on.
  virtual bool open(const std::string& url) = 0;
};

// Whether a link may be opened: a web address (isWebAddress), or a plain
// link (isPlainLink) whose scheme is mailto, market or whatsapp, in any
// case. Links that come from outside (an advert's) open only as web addresses.
bool isAllowedLink(std::string_view url);

}  // namespace glimmer
