#include "platform/services/DesktopLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <iostream>

#include "platform/log/Diagnostics.h"

extern char** environ;

namespace glimmer {

DesktopLinkOpener::~DesktopLinkOpener() {
  reap();
}

bool DesktopLinkOpener::open(const std::string& url) {
  reap();
  if (!isAllowedLink(url)) {
    diagnostic() << "links: refused to open \"" << url << "\" (scheme not allowed)\n";
    return false;
  }
  // The link is one argument of its own; the allow-list already rules out a leading '-'.
  std::vector<char*> argv = {program_.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    diagnostic() << "links: cannot start " << program_ << ": " << std::strerror(rc) << "\n";
    return false;
  }
  children_.push_back(pid);
  return true;
}

void DesktopLinkOpener::reap() {
  // Openers exit at once; collect them so none lingers as a zombie.
  std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace glimmer
