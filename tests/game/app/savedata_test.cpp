#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "GameFixture.h"
#include "game/play/GameClass.h"

namespace glimmer {
namespace {

using nlohmann::json;

struct SaveData : test::GameTest {
  json stored() { return game->dump()["store"]; }
  // The copies start-up kept beside the save.
  int keptCopies() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("Pairsight.kept-", 0) == 0) ++n;
    return n;
  }
  // A save with progress: 300 coins, level 2 of chapter 1 open, two stars.
  void playSome() {
    launch();
    auto& doc = game->root();
    doc.finalCoins = 300;
    DocumentClass::USLevelLockArray[2] = false;
    doc.starLevelArray[1][1] = 2;
    doc.flushSaveData();
    game.reset();
  }
  // Writes a value into the save file before the game opens it.
  void plant(const std::string& key, StoreValue v) {
    auto s = KeyValueStore::open(dir.path(), "Pairsight");
    s->set(key, std::move(v));
    ASSERT_TRUE(s->commit());
  }
};

TEST_F(SaveData, FirstRunWritesEveryKeyWithItsDefaultAndType) {
  launch();
  auto s = stored();
  EXPECT_EQ(s.size(), DocumentClass::saveKeys().size());
  EXPECT_EQ(s["previouslyViewed"], true);
  EXPECT_EQ(s["FirstTime"], true);
  EXPECT_EQ(s["IsTutorialComplete"], false);
  EXPECT_EQ(s["CountriesArraylock"], json::parse("[0,false,true]"));
  EXPECT_EQ(s["USLevelLockArray"].size(), 26u);
  EXPECT_EQ(s["USLevelLockArray"][1], false);
  EXPECT_EQ(s["USLevelLockArray"][2], true);
  EXPECT_TRUE(s["FRLevelLockArray"].is_null());
  EXPECT_EQ(s["starLevelArray"][1].size(), 26u);
  EXPECT_EQ(s["_achievementArr"][0], "");
  EXPECT_EQ(s["_achievementArr"][15], json::parse(R"(["COINS_ACHIEVED", false])"));
  EXPECT_EQ(s["wonLevelsArr"], json::array());
  // Exact kinds: the coin balance is a 32-bit integer, hints a number.
  auto raw = game->root().saveStore->get("finalCoins");
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->type(), StoreValue::Type::Int);
  EXPECT_EQ(game->root().saveStore->get("Hints")->type(), StoreValue::Type::Number);
  // The push store is opened too, even if its keys come later.
  EXPECT_TRUE(game->root().pushStore && game->root().pushStore->isOpen());
}

TEST_F(SaveData, LaterRunReadsBackWhatWasFlushed) {
  launch();
  auto& doc = game->root();
  doc.finalCoins = 1234;
  doc.Hints = 7;
  doc.starLevelArray[2][5] = 3;
  DocumentClass::UKLevelLockArray[6] = false;
  DocumentClass::wonLevelsArr = {3, 4};
  DocumentClass::_achievementArr[10].second = true;
  doc.flushSaveData();

  launch();  // a second start of the application on the same data
  auto& again = game->root();
  EXPECT_EQ(again.finalCoins, 1234);
  EXPECT_EQ(again.Hints, 7);
  EXPECT_EQ(again.starLevelArray[2][5], 3);
  EXPECT_FALSE(DocumentClass::UKLevelLockArray[6]);
  EXPECT_EQ(DocumentClass::wonLevelsArr, (std::vector<double>{3, 4}));
  EXPECT_TRUE(DocumentClass::_achievementArr[10].second);
  EXPECT_EQ(stored()["finalCoins"], 1234);
}

TEST_F(SaveData, ADamagedKeyTakesItsDefaultAndTheRestLoads) {
  launch();
  game->root().finalCoins = 500;
  game->root().flushSaveData();
  game.reset();
  plant("Hints", "twenty");                        // wrong type
  plant("USLevelLockArray", StoreValue::List{0});  // wrong shape
  launch();
  EXPECT_EQ(game->root().Hints, 20);
  EXPECT_EQ(DocumentClass::USLevelLockArray.size(), 26u);
  EXPECT_EQ(game->root().finalCoins, 500);
}

TEST_F(SaveData, ADamagedMarkerKeepsTheProgressMendsTheMarkerAndKeepsACopy) {
  struct Case {
    const char* what;
    std::optional<StoreValue> marker;  // nothing: the row is gone
  } cases[] = {{"missing", std::nullopt}, {"false", false}, {"ill-typed", "yes"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    playSome();
    if (c.marker) {
      plant("previouslyViewed", *c.marker);
    } else {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open((dir.path() / "Pairsight.db").c_str(), &db), SQLITE_OK);
      sqlite3_exec(db, "DELETE FROM entries WHERE key = 'previouslyViewed'", nullptr, nullptr,
                   nullptr);
      sqlite3_close(db);
    }
    testing::internal::CaptureStderr();
    launch();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("marker was damaged"), std::string::npos) << err;
    EXPECT_EQ(game->root().finalCoins, 300);
    EXPECT_FALSE(DocumentClass::USLevelLockArray[2]);
    EXPECT_EQ(game->root().starLevelArray[1][1], 2);
    auto s = stored();
    EXPECT_EQ(s["previouslyViewed"], true);
    EXPECT_EQ(s["finalCoins"], 300);
    EXPECT_EQ(keptCopies(), 1);
    // The next start is a plain later run: nothing to mend, no new copy.
    game.reset();
    testing::internal::CaptureStderr();
    launch();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(game->root().finalCoins, 300);
    EXPECT_EQ(keptCopies(), 1);
  }
}

TEST_F(SaveData, AFirstRunOverAFileWithOtherRowsKeepsACopy) {
  plant("somethingElse", 1);
  launch();
  EXPECT_EQ(stored()["Hints"], 20);
  EXPECT_EQ(keptCopies(), 1);
}

TEST_F(SaveData, OutOfBoundsValuesAreClampedNotReset) {
  auto flags = [](std::initializer_list<bool> f) {
    StoreValue::List l{0};
    for (bool b : f) l.emplace_back(b);
    return StoreValue(l);
  };
  StoreValue::List longLocks{0};
  for (int i = 1; i < 40; ++i) longLocks.emplace_back(i > 3);
  StoreValue::List stars{0};
  StoreValue::List usStars(30, StoreValue(std::int32_t{0}));
  usStars[1] = 7;
  usStars[2] = -1;
  usStars[3] = std::nan("");
  usStars[4] = 2;
  stars.emplace_back(usStars);
  stars.emplace_back(StoreValue::List{0, 1});  // cut short
  stars.emplace_back(StoreValue::List{3, 3});  // a chapter that does not exist
  StoreValue::List achievements{"", StoreValue::List{"USE_HINTS", true},
                                StoreValue::List{"NOT_ONE", true}, 5};
  struct Plant {
    const char* key;
    StoreValue value;
  } plants[] = {
      {"finalCoins", -5},
      {"finalScore", 1e12},
      {"Hints", std::numeric_limits<double>::infinity()},
      {"USLevelLockArray", flags({true, false})},  // short, and level 1 locked
      {"UKLevelLockArray", longLocks},
      {"CountriesArraylock", flags({true, false})},
      {"starLevelArray", stars},
      {"wonLevelsArr", StoreValue::List{3, 3, 26, 2.5, "x", 0, 25}},
      {"_achievementArr", achievements},
  };
  launch();
  game.reset();
  for (const auto& p : plants) plant(p.key, p.value);
  testing::internal::CaptureStderr();
  launch();
  std::string err = testing::internal::GetCapturedStderr();
  for (const auto& p : plants)
    EXPECT_NE(err.find(p.key), std::string::npos) << p.key << ": " << err;
  auto& doc = game->root();
  EXPECT_EQ(doc.finalCoins, 0);
  EXPECT_EQ(doc.finalScore, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(doc.Hints, 1'000'000);
  auto& us = DocumentClass::USLevelLockArray;
  ASSERT_EQ(us.size(), 26u);
  EXPECT_FALSE(us[1]) << "level 1 is always open";
  EXPECT_FALSE(us[2]) << "the good entry is kept";
  EXPECT_TRUE(us[3]) << "the missing ones stay locked";
  auto& uk = DocumentClass::UKLevelLockArray;
  ASSERT_EQ(uk.size(), 26u);
  EXPECT_FALSE(uk[3]);
  EXPECT_TRUE(uk[4]);
  EXPECT_EQ(DocumentClass::CountriesArraylock, (std::vector<bool>{false, false, false}));
  ASSERT_EQ(doc.starLevelArray.size(), 3u);
  ASSERT_EQ(doc.starLevelArray[1].size(), 26u);
  EXPECT_EQ(doc.starLevelArray[1][1], 3);
  EXPECT_EQ(doc.starLevelArray[1][2], 0);
  EXPECT_EQ(doc.starLevelArray[1][3], 0);
  EXPECT_EQ(doc.starLevelArray[1][4], 2);
  ASSERT_EQ(doc.starLevelArray[2].size(), 26u);
  EXPECT_EQ(doc.starLevelArray[2][1], 1);
  EXPECT_EQ(DocumentClass::wonLevelsArr, (std::vector<double>{3, 25}));
  ASSERT_EQ(DocumentClass::_achievementArr.size(), 16u);
  EXPECT_TRUE(DocumentClass::_achievementArr[10].second);  // USE_HINTS, in its own slot
  EXPECT_EQ(DocumentClass::_achievementArr[3].first, "LOSE_3_LEVELS");
  EXPECT_EQ(keptCopies(), 1);
  // The mended values are what the next flush writes.
  doc.flushSaveData();
  EXPECT_EQ(stored()["finalCoins"], 0);
  EXPECT_EQ(stored()["USLevelLockArray"].size(), 26u);
}

TEST_F(SaveData, AHintCountThatIsNotANumberTakesTheDefault) {
  launch();
  game.reset();
  plant("Hints", std::nan(""));
  testing::internal::CaptureStderr();
  launch();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("unreadable, defaults used: Hints"), std::string::npos) << err;
  EXPECT_EQ(game->root().Hints, 20);
}

TEST_F(SaveData, FlushWithoutSaveDataDoesNothing) {
  // A store without the marker that save data exists takes no flush.
  launch();
  auto& doc = game->root();
  doc.saveStore = KeyValueStore::open(dir.path(), "other");
  doc.finalCoins = 77;
  doc.flushSaveData();
  EXPECT_FALSE(doc.saveStore->get("finalCoins"));
}

}  // namespace
}  // namespace glimmer
