#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/play/GameClass.h"

namespace glimmer {
namespace {

using nlohmann::json;

struct SaveData : test::GameTest {
  json stored() { return game->dump()["store"]; }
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
  plant("Hints", "twenty");                       // wrong type
  plant("USLevelLockArray", StoreValue::List{0});  // wrong shape
  launch();
  EXPECT_EQ(game->root().Hints, 20);
  EXPECT_EQ(DocumentClass::USLevelLockArray.size(), 26u);
  EXPECT_EQ(game->root().finalCoins, 500);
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
