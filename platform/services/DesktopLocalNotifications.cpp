/*
 * Keeps the list of pending notifications in a JSON file that is read whole, changed in memory and
 * written back whole. schedule() goes through pending() and then write(), while cancelAll() writes
 * an empty list without reading. No copy stays in memory between calls, so the file is the only
 * state.
 */
#include "platform/services/DesktopLocalNotifications.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/log/Diagnostics.h"

namespace glimmer {
namespace {

std::string utc(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

}  // namespace

Json DesktopLocalNotifications::pending() const {
  std::ifstream in(file_);
  if (!in) return Json::array();
  std::stringstream text;
  text << in.rdbuf();
  auto doc = parseJson(text.str());
  // An unreadable document, a missing "pending" member and one that is not an array all count as
  // an empty list.
  const Json* list = doc ? jsonMember(*doc, "pending") : nullptr;
  return list && list->is_array() ? *list : Json::array();
}

void DesktopLocalNotifications::write(const Json& list) const {
  // The new text goes to a sibling file first, so a failed write returns with the old list still
  // in place.
  std::filesystem::path tmp = file_.string() + ".tmp";
  {
    // The inner block closes the stream, and so flushes it, before the rename.
    std::ofstream out(tmp, std::ios::trunc);
    out << Json{{"pending", list}}.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    if (!out) {
      diagnostic() << "notifications: cannot write " << tmp.string() << "\n";
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file_, ec);
}

void DesktopLocalNotifications::cancelAll() {
  write(Json::array());
}

void DesktopLocalNotifications::schedule(const LocalNotification& n) {
  Json list = pending();
  Json kept = Json::array();
  // An entry with the same id is left out here and added again at the end, so rescheduling moves
  // it last.
  for (const auto& item : list)
    if (!(jsonMember(item, "id") && item["id"] == n.id)) kept.push_back(item);
  // Fractions of a second survive to the millisecond here: 1.5 becomes 1500 ms. The stored time
  // has whole seconds.
  auto due = std::chrono::system_clock::now() +
             std::chrono::milliseconds(static_cast<long long>(n.secondsFromNow * 1000));
  std::time_t dueT = std::chrono::system_clock::to_time_t(due);
  kept.push_back({{"id", n.id},
                  {"due", utc(dueT)},
                  {"dueEpochSeconds", static_cast<long long>(dueT)},
                  {"title", n.title},
                  {"message", n.message},
                  {"actionLabel", n.actionLabel},
                  {"extra", n.extra}});
  write(kept);
}

}  // namespace glimmer
