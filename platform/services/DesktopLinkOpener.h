#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/services/LinkOpener.h"

namespace glimmer {

// Opens links with xdg-open, started directly with an argument vector (no
// shell ever sees the link). Refused links are logged on stderr.
class DesktopLinkOpener : public LinkOpener {
 public:
  // `program` is looked up on PATH; tests put a recorder in its place.
  explicit DesktopLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~DesktopLinkOpener() override;

  bool open(const std::string& url) override;

 private:
  void reap();
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace glimmer
