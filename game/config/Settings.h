#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer {

// Every deployment value of the game: account identifiers, keys, server
// hosts and share texts. The defaults are built in; a settings file
// (--settings FILE) or a test may replace any of them. The values are never
// written to a log, so this type has no printing operator on purpose.
struct Settings {
  // The game's id at the maker's push server, a short decimal number.
  std::string _vrlGamePNSId = "417";
  std::string _gameVersion = "1.0";
  std::string gameAPNSEnvironment = "production";
  // Sender number under which the device registers with the push service.
  std::string GOOGLE_PROJECT_ID = "418526930174";
  // The maker's push-registration host.
  std::string pushServerHost = "push.glimmerlot.example";

  // Advert units, 32 lower-case hexadecimal digits each.
  std::string bannerPhoneUnitId = "3f9a1c7e52b04d8e9a6c1f2b7d3e8a40";
  std::string bannerTabletUnitId = "b71e4c2a9d0f4e6b8c3a5d7f1e2b9c64";
  std::string interstitialPhoneUnitId = "5c8d2e7f1a3b46d98e6f0a1b2c3d4e5f";
  std::string interstitialTabletUnitId = "e2a94b7c6d1f4083a5b9c7d2e1f0a386";
  // The advert-configuration host and the game's id there.
  std::string adConfigHost = "config.glimmerlot.example";
  std::string adConfigGameId = "417";

  // How long one web request may take from start to last byte, in
  // milliseconds (100 to 120000); a slow server costs no more than this.
  long requestTimeoutMs = 15000;

  // Key given to the analytics service, 20 upper-case letters and digits.
  std::string analyticsKey = "QX7M2KD9PV4TRB8HNC3W";

  // The page whose reachability stands for the network's; empty: the root
  // of the advert-configuration host (see probeUrl). The game asks no third
  // party whether the network is up.
  std::string reachabilityProbeUrl;
  std::string storePackageId = "com.glimmerlot.spotdifferences";
  std::string makerSiteUrl = "https://www.glimmerlot.example/";
  std::string shareServiceHost = "share.glimmerlot.example";
  std::string shareAppId = "com.glimmerlot.spotdifferences";
  std::string shortStoreLink = "https://glmr.example/get";
  std::string mailSubject = "Can you spot every difference in Glimmerlot?";
  // The e-mail share's text without its last line, which is shortStoreLink (see mailBodyText).
  std::string mailBody =
      "Hi there,\n"
      "I have been playing Glimmerlot, a spot-the-difference game with fifty scenes.\n"
      "It is relaxing, tricky and free, and I think you would love it.\n"
      "Download it from the app store:";

  // 18 letters and digits each, as the games service issues them.
  std::array<std::string, 15> achievementIds = {
      "CgkIq7Xm2PdLEAIQAQ", "CgkIq7Xm2PdLEAIQAg", "CgkIq7Xm2PdLEAIQAw", "CgkIq7Xm2PdLEAIQBA",
      "CgkIq7Xm2PdLEAIQBQ", "CgkIq7Xm2PdLEAIQBg", "CgkIq7Xm2PdLEAIQBw", "CgkIq7Xm2PdLEAIQCA",
      "CgkIq7Xm2PdLEAIQCQ", "CgkIq7Xm2PdLEAIQCg", "CgkIq7Xm2PdLEAIQCw", "CgkIq7Xm2PdLEAIQDA",
      "CgkIq7Xm2PdLEAIQDQ", "CgkIq7Xm2PdLEAIQDg", "CgkIq7Xm2PdLEAIQDw"};

  // The identifier of an achievement key, or nothing for an unknown key.
  std::optional<std::string> achievementId(std::string_view key) const;

  // The advert-configuration request: http://<adConfigHost>/games/init?game_id=<id>.
  std::string freqURL() const;
  // Where registration ids are reported: http://<pushServerHost>/android_devices/add.
  std::string ADD_DEVICE_URL() const;
  // The whole e-mail body: mailBody, a line feed, then shortStoreLink.
  std::string mailBodyText() const;
  // What the reachability monitor probes: reachabilityProbeUrl, else
  // http://<adConfigHost>/; empty while neither names a configured host, and
  // then the network counts as unavailable and nothing is probed.
  std::string probeUrl() const;

  // False for an address on a host no deployment has set: none at all, or a
  // name reserved for examples (".example", ".invalid", "example.com"), as
  // the built-in defaults are. No request goes to such a host.
  static bool configuredUrl(std::string_view url);

  // The defaults with the values of a JSON object laid over them. Every key
  // must be one of the names above with a text value (requestTimeoutMs: a
  // whole number in its range; achievementIds: an object of achievement keys
  // to texts); anything else is an error naming the key but never its value.
  [[nodiscard]] static std::optional<Settings> fromJson(std::string_view text, std::string& error);
  // The same, read from a file.
  [[nodiscard]] static std::optional<Settings> fromFile(const std::filesystem::path& file,
                                                        std::string& error);
};

}  // namespace glimmer
