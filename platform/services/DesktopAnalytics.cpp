/*
 * Turns each analytics call into a JSON object naming the call, which append() stamps with the
 * time and writes as one line. The file is opened and closed for every line, so nothing is held
 * between calls.
 */
#include "platform/services/DesktopAnalytics.h"

#include <ctime>
#include <fstream>
#include <iostream>

#include "platform/log/Diagnostics.h"
#include "platform/net/Json.h"

namespace glimmer {
namespace {

std::string utcNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

}  // namespace

template <class J>
void DesktopAnalytics::append(J&& line) {
  line["time"] = utcNow();
  std::ofstream out(file_, std::ios::app);
  out << toJsonText(line) << '\n';
  // A file that cannot be opened also ends here; the warning is given once per object, while later
  // calls still try to write.
  if (!out && !warned_) {
    warned_ = true;
    diagnostic() << "analytics: cannot write " << file_.string() << "\n";
  }
}

void DesktopAnalytics::startSession(const std::string& key) {
  append(Json{{"call", "startSession"}, {"keyGiven", !key.empty()}});
}

void DesktopAnalytics::endSession() {
  append(Json{{"call", "endSession"}});
}

void DesktopAnalytics::setEventLogging(bool on) {
  append(Json{{"call", "setEventLogging"}, {"on", on}});
}

void DesktopAnalytics::logEvent(const std::string& name, const EventParams& params) {
  Json line{{"call", "logEvent"}, {"name", name}};
  // Events without parameters have no "params" member at all.
  if (!params.empty()) line["params"] = params;
  append(line);
}

}  // namespace glimmer
