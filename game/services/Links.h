#pragma once

#include <string>

namespace glimmer {

struct Settings;

// The game's outgoing links, built from the deployment's settings.
struct Links {
  static std::string rating(const Settings& s);
  static std::string moreGames(const Settings& s);
  // The share service's page for a feed: "FB" or "Tweet".
  static std::string share(const Settings& s, const std::string& feed);
  static std::string mail(const Settings& s);
  static std::string whatsApp(const Settings& s);
};

}  // namespace glimmer
