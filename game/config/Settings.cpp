#include "game/config/Settings.h"

#include <fstream>
#include <sstream>

#include "platform/net/Json.h"
#include "platform/net/UrlEncode.h"

namespace glimmer {
namespace {

struct TextSetting {
  const char* key;
  std::string Settings::*field;
};

// Every text setting by its key in a settings file.
constexpr TextSetting kTextSettings[] = {
    {"_vrlGamePNSId", &Settings::_vrlGamePNSId},
    {"_gameVersion", &Settings::_gameVersion},
    {"gameAPNSEnvironment", &Settings::gameAPNSEnvironment},
    {"GOOGLE_PROJECT_ID", &Settings::GOOGLE_PROJECT_ID},
    {"pushServerHost", &Settings::pushServerHost},
    {"bannerPhoneUnitId", &Settings::bannerPhoneUnitId},
    {"bannerTabletUnitId", &Settings::bannerTabletUnitId},
    {"interstitialPhoneUnitId", &Settings::interstitialPhoneUnitId},
    {"interstitialTabletUnitId", &Settings::interstitialTabletUnitId},
    {"adConfigHost", &Settings::adConfigHost},
    {"adConfigGameId", &Settings::adConfigGameId},
    {"analyticsKey", &Settings::analyticsKey},
    {"reachabilityProbeUrl", &Settings::reachabilityProbeUrl},
    {"storePackageId", &Settings::storePackageId},
    {"makerSiteUrl", &Settings::makerSiteUrl},
    {"shareServiceHost", &Settings::shareServiceHost},
    {"shareAppId", &Settings::shareAppId},
    {"shortStoreLink", &Settings::shortStoreLink},
    {"mailSubject", &Settings::mailSubject},
    {"mailBody", &Settings::mailBody},
};

int achievementSlot(std::string_view key) {
  for (std::size_t i = 0; i < Settings::kAchievementKeys.size(); ++i)
    if (Settings::kAchievementKeys[i] == key) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::optional<std::string> Settings::achievementId(std::string_view key) const {
  int slot = achievementSlot(key);
  if (slot < 0) return std::nullopt;
  return achievementIds[static_cast<std::size_t>(slot)];
}

std::string Settings::freqURL() const {
  return "http://" + adConfigHost + "/games/init?game_id=" + urlEncode(adConfigGameId);
}

std::string Settings::ADD_DEVICE_URL() const {
  return "http://" + pushServerHost + "/android_devices/add";
}

std::string Settings::mailBodyText() const {
  return mailBody + "\n" + shortStoreLink;
}

std::optional<Settings> Settings::fromJson(std::string_view text, std::string& error) {
  auto doc = parseJson(text);
  if (!doc || !doc->is_object()) {
    error = "settings: not a JSON object";
    return std::nullopt;
  }
  Settings s;
  for (const auto& [key, value] : doc->items()) {
    if (key == "achievementIds") {
      if (!value.is_object()) {
        error = "settings: 'achievementIds' must be an object of achievement keys to texts";
        return std::nullopt;
      }
      for (const auto& [ak, av] : value.items()) {
        int slot = achievementSlot(ak);
        if (slot < 0) {
          error = "settings: unknown achievement key '" + ak + "' in 'achievementIds'";
          return std::nullopt;
        }
        if (!av.is_string()) {
          error = "settings: 'achievementIds." + ak + "' must be a text";
          return std::nullopt;
        }
        s.achievementIds[static_cast<std::size_t>(slot)] = av.get<std::string>();
      }
      continue;
    }
    const TextSetting* found = nullptr;
    for (const auto& t : kTextSettings)
      if (key == t.key) found = &t;
    if (!found) {
      error = "settings: unknown key '" + key + "'";
      return std::nullopt;
    }
    if (!value.is_string()) {
      error = "settings: '" + key + "' must be a text";
      return std::nullopt;
    }
    s.*(found->field) = value.get<std::string>();
  }
  return s;
}

std::optional<Settings> Settings::fromFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "settings: cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto s = fromJson(text.str(), error);
  if (!s) error += " (in " + file.string() + ")";
  return s;
}

}  // namespace glimmer
