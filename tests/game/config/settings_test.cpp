#include "game/config/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "tests/platform/store/TempDir.h"

namespace glimmer {
namespace {

bool matches(const std::string& s, const char* pattern) {
  return std::regex_match(s, std::regex(pattern));
}

TEST(SettingsTest, DefaultsHaveTheFormsOfTheirAccounts) {
  Settings s;
  for (const auto* id : {&s.bannerPhoneUnitId, &s.bannerTabletUnitId, &s.interstitialPhoneUnitId,
                         &s.interstitialTabletUnitId})
    EXPECT_TRUE(matches(*id, "[0-9a-f]{32}")) << "an advert unit id";
  EXPECT_TRUE(matches(s.analyticsKey, "[A-Z0-9]{20}"));
  EXPECT_TRUE(matches(s.GOOGLE_PROJECT_ID, "[0-9]{12}"));
  EXPECT_TRUE(matches(s._vrlGamePNSId, "[0-9]{1,6}"));
  EXPECT_EQ(s._gameVersion, "1.0");
  EXPECT_EQ(s.gameAPNSEnvironment, "production");
  std::set<std::string> distinct;
  for (const auto& id : s.achievementIds) {
    EXPECT_TRUE(matches(id, "[A-Za-z0-9]{18}")) << id;
    distinct.insert(id);
  }
  EXPECT_EQ(distinct.size(), 15u);
  EXPECT_TRUE(matches(s.storePackageId, "[a-z]+(\\.[a-z]+)+"));
  EXPECT_EQ(s.shareAppId, s.storePackageId);
  EXPECT_EQ(s.makerSiteUrl.back(), '/');
  EXPECT_TRUE(matches(s.reachabilityProbeUrl, "https?://.+"));
  EXPECT_EQ(s.freqURL(), "http://config.glimmerlot.example/games/init?game_id=417");
  EXPECT_EQ(s.ADD_DEVICE_URL(), "http://push.glimmerlot.example/android_devices/add");
  auto body = s.mailBodyText();
  EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 4) << "five lines";
  EXPECT_EQ(body.substr(body.rfind('\n') + 1), s.shortStoreLink);
  EXPECT_EQ(s.achievementId("RATEUS_SHARE"), s.achievementIds[13]);
  EXPECT_FALSE(s.achievementId("NOT_AN_ACHIEVEMENT"));
}

TEST(SettingsTest, AFileOverridesOnlyWhatItNames) {
  TempDir dir;
  auto file = dir.path() / "settings.json";
  std::ofstream(file) << R"({
    "adConfigHost": "127.0.0.1:8123",
    "adConfigGameId": "a&b 1",
    "pushServerHost": "127.0.0.1:8124",
    "reachabilityProbeUrl": "http://127.0.0.1:8123/probe",
    "achievementIds": {"USE_HINTS": "TESTTESTTESTTEST10"}
  })";
  std::string error;
  auto s = Settings::fromFile(file, error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->freqURL(), "http://127.0.0.1:8123/games/init?game_id=a%26b%201");
  EXPECT_EQ(s->ADD_DEVICE_URL(), "http://127.0.0.1:8124/android_devices/add");
  EXPECT_EQ(s->reachabilityProbeUrl, "http://127.0.0.1:8123/probe");
  EXPECT_EQ(s->achievementId("USE_HINTS"), "TESTTESTTESTTEST10");
  Settings defaults;
  EXPECT_EQ(s->achievementIds[0], defaults.achievementIds[0]);
  EXPECT_EQ(s->analyticsKey, defaults.analyticsKey);
}

TEST(SettingsTest, BadFilesAreClearErrorsThatNeverShowTheValue) {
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
      {R"(["SECRETVALUE"])", "not a JSON object"},
      {R"({"analyticsKey": "SECRETVALUE",)", "not a JSON object"},
      {"", "not a JSON object"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Settings::fromJson(c.json, error)) << c.json;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_EQ(error.find("SECRETVALUE"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(Settings::fromFile("/nonexistent/settings.json", error));
  EXPECT_NE(error.find("/nonexistent/settings.json"), std::string::npos);
}

}  // namespace
}  // namespace glimmer
