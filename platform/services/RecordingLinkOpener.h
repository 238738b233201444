#pragma once

#include <string>
#include <vector>

#include "platform/services/LinkOpener.h"

namespace glimmer {

// Links for headless runs: applies the same allow-list and records the outcome.
class RecordingLinkOpener : public LinkOpener {
 public:
  bool open(const std::string& url) override {
    bool ok = isAllowedLink(url);
    (ok ? opened : refused).push_back(url);
    return ok;
  }
  std::vector<std::string> opened;   // in order
  std::vector<std::string> refused;  // in order
};

}  // namespace glimmer
