/*
 * Checks the game's settings: the built-in defaults, the overrides read from a JSON file, and the
 * rules for which URLs count as configured. Loading yields either settings or an error text, so
 * the failure tests look for the part of the message that names the problem. Built-in hosts are
 * placeholders, and the URL tests make sure that such hosts are told apart from real ones. File
 * tests write into a temporary directory and also try paths that are not ordinary files.
 */
#include "game/config/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

#include "tests/platform/store/TempDir.h"

namespace glimmer {
namespace {

constexpr std::string_view kLowerHex = "0123456789abcdef";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kUpperAlnum = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kAlnum =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A text of `minLen` to `maxLen` characters, all from `chars`.
bool form(const std::string& s, std::string_view chars, std::size_t minLen, std::size_t maxLen) {
  // The minimum length is what refuses an empty text; find_first_not_of finds nothing wrong in
  // one.
  return s.size() >= minLen && s.size() <= maxLen &&
         s.find_first_not_of(chars) == std::string::npos;
}

TEST(SettingsTest, DefaultsHaveTheFormsOfTheirAccounts) {
  Settings s;
  for (const auto* id : {&s.bannerPhoneUnitId, &s.bannerTabletUnitId, &s.interstitialPhoneUnitId,
                         &s.interstitialTabletUnitId})
    EXPECT_TRUE(form(*id, kLowerHex, 32, 32)) << "an advert unit id";
  EXPECT_TRUE(form(s.analyticsKey, kUpperAlnum, 20, 20));
  EXPECT_TRUE(form(s.GOOGLE_PROJECT_ID, kDigits, 12, 12));
  EXPECT_TRUE(form(s._vrlGamePNSId, kDigits, 1, 6));
  EXPECT_EQ(s._gameVersion, "1.0");
  EXPECT_EQ(s.gameAPNSEnvironment, "production");
  // Equal ids collapse into one entry in the set, so an id pasted twice lowers the count below 15.
  std::set<std::string> distinct;
  for (const auto& id : s.achievementIds) {
    EXPECT_TRUE(form(id, kAlnum, 18, 18)) << id;
    distinct.insert(id);
  }
  EXPECT_EQ(distinct.size(), 15u);
  EXPECT_TRUE(form(s.storePackageId, "abcdefghijklmnopqrstuvwxyz.", 3, 100));
  EXPECT_GE(std::count(s.storePackageId.begin(), s.storePackageId.end(), '.'), 1);
  EXPECT_EQ(s.shareAppId, s.storePackageId);
  EXPECT_EQ(s.makerSiteUrl.back(), '/');
  // The shipped hosts are placeholders: nothing is asked of them, nor of a third party.
  EXPECT_EQ(s.reachabilityProbeUrl, "");
  EXPECT_EQ(s.probeUrl(), "");
  // The full URL is still built, as the next checks show; only configuredUrl tells that its host
  // is a placeholder.
  EXPECT_FALSE(Settings::configuredUrl(s.freqURL()));
  EXPECT_FALSE(Settings::configuredUrl(s.ADD_DEVICE_URL()));
  EXPECT_EQ(s.freqURL(), "http://config.glimmerlot.example/games/init?game_id=417");
  EXPECT_EQ(s.ADD_DEVICE_URL(), "http://push.glimmerlot.example/android_devices/add");
  auto body = s.mailBodyText();
  EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 4) << "five lines";
  // Takes what follows the last line break, so the store link must end the mail with no break
  // after it.
  EXPECT_EQ(body.substr(body.rfind('\n') + 1), s.shortStoreLink);
  // Ties a key to its place in the array: reordering the ids without the keys would report the
  // wrong achievement.
  EXPECT_EQ(s.achievementId("RATEUS_SHARE"), s.achievementIds[13]);
  EXPECT_FALSE(s.achievementId("NOT_AN_ACHIEVEMENT"));
}

TEST(SettingsTest, AFileOverridesOnlyWhatItNames) {
  TempDir dir;
  auto file = dir.path() / "settings.json";
  // The unnamed stream closes at the end of this statement, so the text is on disk before fromFile
  // opens it.
  std::ofstream(file) << R"({
    "adConfigHost": "127.0.0.1:8123",
    "adConfigGameId": "a&b 1",
    "pushServerHost": "127.0.0.1:8124",
    "reachabilityProbeUrl": "http://127.0.0.1:8123/probe",
    "requestTimeoutMs": 1500,
    "achievementIds": {"USE_HINTS": "TESTTESTTESTTEST10"}
  })";
  std::string error;
  auto s = Settings::fromFile(file, error);
  ASSERT_TRUE(s) << error;
  // The game id is percent-encoded: "a&b 1" becomes "a%26b%201". Left raw, its ampersand would
  // begin a second query parameter.
  EXPECT_EQ(s->freqURL(), "http://127.0.0.1:8123/games/init?game_id=a%26b%201");
  EXPECT_EQ(s->ADD_DEVICE_URL(), "http://127.0.0.1:8124/android_devices/add");
  EXPECT_EQ(s->reachabilityProbeUrl, "http://127.0.0.1:8123/probe");
  EXPECT_EQ(s->requestTimeoutMs, 1500);
  EXPECT_EQ(s->achievementId("USE_HINTS"), "TESTTESTTESTTEST10");
  Settings defaults;
  // Naming one achievement replaces that entry alone; the object in the file does not replace the
  // whole array.
  EXPECT_EQ(s->achievementIds[0], defaults.achievementIds[0]);
  EXPECT_EQ(s->analyticsKey, defaults.analyticsKey);
}

TEST(SettingsTest, OnlyConfiguredHostsAreAskedAndTheProbeFollowsTheGamesOwnHost) {
  // The false rows vary the spelling of a placeholder host: capitals, a trailing dot, a port, a
  // user name. The last row guards the other side: myexample.com merely ends in the same letters
  // as example.com, so the match has to respect the dots between labels.
  struct Case {
    const char* url;
    bool configured;
  } cases[] = {
      {"http://config.glimmerlot.example/games/init", false},
      {"https://Share.Glimmerlot.EXAMPLE./x", false},
      {"http://www.example.com/", false},
      {"http://example.org", false},
      {"http://push.game.invalid:80/add", false},
      {"http://user@config.example:8080/", false},
      {"", false},
      {"not a url", false},
      {"http://127.0.0.1:8123/games/init", true},
      {"http://[::1]:8123/", true},
      {"https://config.glimmerlot.org/games/init", true},
      {"http://myexample.com/", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Settings::configuredUrl(c.url), c.configured) << c.url;

  Settings s;
  s.adConfigHost = "127.0.0.1:8123";
  EXPECT_EQ(s.probeUrl(), "http://127.0.0.1:8123/") << "the game's own host by default";
  s.reachabilityProbeUrl = "http://127.0.0.1:9/probe";
  EXPECT_EQ(s.probeUrl(), "http://127.0.0.1:9/probe");
  s.reachabilityProbeUrl = "https://probe.example/";
  // A placeholder set as the probe does not fall back to adConfigHost, although that host is
  // configured here.
  EXPECT_EQ(s.probeUrl(), "") << "a placeholder probe is no probe";
}

TEST(SettingsTest, BadFilesAreClearErrorsThatNeverShowTheValue) {
  // Rows with SECRETVALUE put it where a setting's value would stand, or in place of the whole
  // object, so an error that quotes the input fails the last check in the loop. The key names
  // themselves are meant to appear.
  struct Case {
    const char* json;
    const char* mentions;
  } cases[] = {
      {R"({"analyticKey": "SECRETVALUE"})", "unknown key 'analyticKey'"},
      {R"({"analyticsKey": 12345})", "'analyticsKey' must be a text"},
      {R"({"bannerPhoneUnitId": ["SECRETVALUE"]})", "'bannerPhoneUnitId' must be a text"},
      {R"({"achievementIds": "SECRETVALUE"})", "'achievementIds' must be an object"},
      {R"({"achievementIds": {"USE_HINT": "SECRETVALUE"}})", "unknown achievement key 'USE_HINT'"},
      {R"({"achievementIds": {"USE_HINTS": 7}})", "'achievementIds.USE_HINTS' must be a text"},
      {R"({"requestTimeoutMs": "1500"})", "'requestTimeoutMs' must be a whole number from 100"},
      {R"({"requestTimeoutMs": 99})", "'requestTimeoutMs' must be a whole number"},
      {R"({"requestTimeoutMs": 1500.5})", "'requestTimeoutMs' must be a whole number"},
      {R"({"requestTimeoutMs": 120001})", "to 120000"},
      {R"(["SECRETVALUE"])", "not a JSON object"},
      {R"({"analyticsKey": "SECRETVALUE",)", "not a JSON object"},
      {"", "not a JSON object"},
      // Names are shown escaped: a key cannot write to the terminal.
      {"{\"ab\\u001b[2Jc\": \"SECRETVALUE\"}", "unknown key 'ab\\x1b[2Jc'"},
      {R"({"achievementIds": {"it's": 1}})", "unknown achievement key 'it\\x27s'"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a message from one row cannot satisfy the next.
    std::string error;
    EXPECT_FALSE(Settings::fromJson(c.json, error)) << c.json;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_EQ(error.find("SECRETVALUE"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(Settings::fromFile("/nonexistent/settings.json", error));
  EXPECT_NE(error.find("/nonexistent/settings.json"), std::string::npos);
}

TEST(SettingsTest, HugeDeepAndNonFilesAreRefusedBeforeParsing) {
  TempDir dir;
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir.path() / name, std::ios::binary) << text;
    return dir.path() / name;
  };
  // Exactly 1 MiB of spaces, so the two characters of "{}" alone push big.json over the limit
  // while its JSON stays valid.
  std::string pad(1 << 20, ' ');
  // Nests n arrays with matching brackets, so only the depth is wrong with the result. deep(32)
  // sits inside an object, which makes 33 levels, one more than allowed.
  auto deep = [](int n) {
    return std::string(static_cast<std::size_t>(n), '[') +
           std::string(static_cast<std::size_t>(n), ']');
  };
  // The files are written while this array is being initialised, so they all exist before the loop
  // reads the first.
  struct Case {
    std::filesystem::path file;
    const char* mentions;
  } cases[] = {
      {write("big.json", "{}" + pad), "larger than 1 MiB"},
      {write("deep.json", R"({"achievementIds": )" + deep(32) + "}"), "nested deeper than 32"},
      {write("deeper.json", deep(100000)), "nested deeper than 32"},
      {dir.path(), "it is a directory"},
      {"/dev/zero", "not a regular file"},
      {"/dev/null", "not a regular file"},
      // A FIFO nobody writes to would block an ordinary open for ever.
      {[&] {
         auto fifo = dir.path() / "fifo";
         mkfifo(fifo.c_str(), 0600);
         return fifo;
       }(),
       "not a regular file"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Settings::fromFile(c.file, error)) << c.file;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  // Just under both limits still reads, and brackets inside texts do not count.
  std::string error;
  // The padding stops 100 bytes short of 1 MiB to leave room for the JSON before it. The escaped
  // quote checks that the depth count does not take it for the end of the text and then count the
  // braces after it.
  auto ok = Settings::fromFile(
      write("fine.json", R"({"mailBody": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"{{{"})" +
                             pad.substr(0, (1 << 20) - 100)),
      error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->mailBody.substr(0, 3), "[[[");
}

}  // namespace
}  // namespace glimmer
