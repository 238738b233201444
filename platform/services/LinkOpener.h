#pragma once

#include <string>
#include <string_view>

namespace glimmer {

// Opens a link in the browser or in the application that handles its scheme.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Hands the link on if its scheme is allowed (see isAllowedLink); false
  // when it was refused or could not be handed on.
  virtual bool open(const std::string& url) = 0;
};

// The longest link handed on; beyond it a link is refused.
inline constexpr std::size_t kMaxLinkLength = 8192;

// Whether a link may be opened: its scheme is http, https, mailto, market or
// whatsapp (any case), it cannot be mistaken for an option (no leading '-'),
// it holds no control character and it is at most kMaxLinkLength long.
bool isAllowedLink(std::string_view url);

// Whether a link is a web page by the same rules: http or https only. Links
// that come from outside (an advert's) open only as web pages.
bool isWebLink(std::string_view url);

}  // namespace glimmer
