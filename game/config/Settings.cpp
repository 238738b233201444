#include "game/config/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "game/rules/Achievements.h"
#include "platform/net/Json.h"
#include "platform/net/UrlEncode.h"
#include "platform/net/WebAddress.h"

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

struct WholeSetting {
  const char* key;
  long Settings::*field;
  long min, max;
};

// Every number setting by its key, with the range it must lie in.
constexpr WholeSetting kWholeSettings[] = {
    {"requestTimeoutMs", &Settings::requestTimeoutMs, 100, 120000},
};

// A settings file is a short list of texts; anything much larger or deeper
// is not one, and is refused before it is parsed.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
constexpr int kMaxDepth = 32;

// The deepest nesting of arrays and objects in a JSON text, strings skipped.
int nestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// A key as it may be shown: printable ASCII, the rest as \xNN, so a key
// cannot write control sequences to the terminal.
std::string printable(std::string_view key) {
  std::string out;
  for (unsigned char c : key) {
    if (c >= 0x20 && c < 0x7f && c != '\\' && c != '\'') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out;
}

// The index of a key's identifier in achievementIds, or -1 for an unknown key.
int achievementSlot(std::string_view key) {
  const auto a = achievementOf(key);
  return a ? slotOf(*a) - 1 : -1;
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

namespace {

// `host` is `domain` or a name under it.
bool within(std::string_view host, std::string_view domain) {
  if (host == domain) return true;
  return host.size() > domain.size() && host.ends_with(domain) &&
         host[host.size() - domain.size() - 1] == '.';
}

}  // namespace

bool Settings::configuredUrl(std::string_view url) {
  const std::string host = hostOf(url);
  if (host.empty()) return false;
  for (std::string_view reserved :
       {"example", "invalid", "example.com", "example.net", "example.org"})
    if (within(host, reserved)) return false;
  return true;
}

std::string Settings::probeUrl() const {
  if (!reachabilityProbeUrl.empty())
    return configuredUrl(reachabilityProbeUrl) ? reachabilityProbeUrl : std::string();
  std::string root = "http://" + adConfigHost + "/";
  return configuredUrl(root) ? root : std::string();
}

std::optional<Settings> Settings::fromJson(std::string_view text, std::string& error) {
  if (nestingDepth(text) > kMaxDepth) {
    error = "settings: nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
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
          error = "settings: unknown achievement key '" + printable(ak) + "' in 'achievementIds'";
          return std::nullopt;
        }
        if (!av.is_string()) {
          error = "settings: 'achievementIds." + printable(ak) + "' must be a text";
          return std::nullopt;
        }
        s.achievementIds[static_cast<std::size_t>(slot)] = av.get<std::string>();
      }
      continue;
    }
    const WholeSetting* whole = nullptr;
    for (const auto& n : kWholeSettings)
      if (key == n.key) whole = &n;
    if (whole) {
      const bool inRange = value.is_number_integer() && value.get<long long>() >= whole->min &&
                           value.get<long long>() <= whole->max;
      if (!inRange) {
        error = "settings: '" + printable(key) + "' must be a whole number from " +
                std::to_string(whole->min) + " to " + std::to_string(whole->max);
        return std::nullopt;
      }
      s.*(whole->field) = static_cast<long>(value.get<long long>());
      continue;
    }
    const TextSetting* found = nullptr;
    for (const auto& t : kTextSettings)
      if (key == t.key) found = &t;
    if (!found) {
      error = "settings: unknown key '" + printable(key) + "'";
      return std::nullopt;
    }
    if (!value.is_string()) {
      error = "settings: '" + printable(key) + "' must be a text";
      return std::nullopt;
    }
    s.*(found->field) = value.get<std::string>();
  }
  return s;
}

std::optional<Settings> Settings::fromFile(const std::filesystem::path& file, std::string& error) {
  // Opened without waiting, so a FIFO with no writer cannot hang the start;
  // only a regular file is read, never a device, a FIFO or a directory.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "settings: cannot read " + file.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!regular) {
    ::close(fd);
    error = "settings: cannot read " + file.string() + ": " +
            (S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file");
    return std::nullopt;
  }
  // Read one byte past the limit, so a huge file is never read whole.
  std::string text(kMaxFileBytes + 1, '\0');
  std::size_t got = 0;
  bool failed = false;
  while (got < text.size()) {
    ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  text.resize(got);
  if (failed) {
    error = "settings: cannot read " + file.string();
    return std::nullopt;
  }
  if (text.size() > kMaxFileBytes) {
    error = "settings: " + file.string() + " is larger than 1 MiB";
    return std::nullopt;
  }
  auto s = fromJson(text, error);
  if (!s) error += " (in " + file.string() + ")";
  return s;
}

}  // namespace glimmer
