/*
 * Checks how the game's save survives from one start to the next, on a real SQLite file in a
 * temporary folder. A typical test launches the game to create a save, ends it, alters the file
 * through plant() or raw SQL, and launches again with stderr captured. It then compares the values
 * the game holds, the message it printed and the number of copies kept beside the save. Many tests
 * start once more and expect silence, which shows that the repaired save was really written. In
 * the lock arrays true means locked, and index 0 is a placeholder so that levels and chapters
 * count from 1.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "GameFixture.h"
#include "game/flow/GameClass.h"
#include "platform/store/StoreCodec.h"

namespace glimmer {
namespace {

using nlohmann::json;

// Game, store and kept copies share the one folder dir. Tests that loop over several cases empty
// it at the top of the loop, so that keptCopies() counts only the current case.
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
    // Leaves no game running: the final reset lets the caller alter the file before the next
    // launch. The values differ from the defaults (0 coins, level 2 locked, no stars), so a lost
    // key shows up.
    launch();
    auto& doc = game->root();
    doc.finalCoins = 300;
    glimmer::run().USLevelLockArray[2] = false;
    doc.starLevelArray[1][1] = 2;
    doc.flushSaveData();
    game.reset();
  }
  // A row of the kept copy, as SQL's quote() writes it (lower case).
  std::string keptValue(const std::string& key) {
    // Stays empty when there is no copy or no such row. With several copies the last one visited
    // that has the row would win, so callers first check that the expected number exists.
    std::string out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      if (e.path().filename().string().rfind("Pairsight.kept-", 0) != 0) continue;
      sqlite3* db = nullptr;
      sqlite3_stmt* st = nullptr;
      sqlite3_open_v2(e.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
      // quote() writes a blob as X'..' with upper-case digits; lower() brings it to the form hex()
      // produces, so the two compare as plain strings.
      sqlite3_prepare_v2(db, "SELECT lower(quote(value)) FROM entries WHERE key = ?1", -1, &st,
                         nullptr);
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      // The statement has to be finalized first, because sqlite3_close() refuses to close a
      // connection that still has one open.
      sqlite3_finalize(st);
      sqlite3_close(db);
    }
    return out;
  }
  // Writes a value into the save file before the game opens it.
  void plant(const std::string& key, StoreValue v) {
    // Opens the same store name the game uses, so call it only while no game is running. A failed
    // ASSERT in here leaves this helper but not the calling test.
    auto s = KeyValueStore::open(dir.path(), "Pairsight");
    s->set(key, std::move(v));
    ASSERT_TRUE(s->commit());
  }
};

TEST_F(SaveData, FirstRunWritesEveryKeyWithItsDefaultAndType) {
  launch();
  auto s = stored();
  // The size is compared before any lookup, because indexing a non-const json object with an
  // absent key inserts a null and would change the count.
  EXPECT_EQ(s.size(), DocumentClass::saveKeys().size());
  EXPECT_EQ(s["previouslyViewed"], true);
  EXPECT_EQ(s["FirstTime"], true);
  EXPECT_EQ(s["IsTutorialComplete"], false);
  EXPECT_EQ(s["CountriesArraylock"], json::parse("[0,false,true]"));
  // 26 entries are the placeholder and levels 1 to 25.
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
  // Both would look like plain numbers in the JSON dump, so the stored type is read from the store
  // itself.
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
  glimmer::run().UKLevelLockArray[6] = false;
  glimmer::run().wonLevelsArr = {3, 4};
  glimmer::run()._achievementArr[10].second = true;
  doc.flushSaveData();

  launch();  // a second start of the application on the same data
  auto& again = game->root();
  EXPECT_EQ(again.finalCoins, 1234);
  EXPECT_EQ(again.Hints, 7);
  EXPECT_EQ(again.starLevelArray[2][5], 3);
  EXPECT_FALSE(glimmer::run().UKLevelLockArray[6]);
  EXPECT_EQ(glimmer::run().wonLevelsArr, (std::vector<double>{3, 4}));
  EXPECT_TRUE(glimmer::run()._achievementArr[10].second);
  EXPECT_EQ(stored()["finalCoins"], 1234);
}

TEST_F(SaveData, ADamagedKeyTakesItsDefaultAndTheRestLoads) {
  launch();
  game->root().finalCoins = 500;
  game->root().flushSaveData();
  game.reset();
  // Both planted values decode properly but do not suit their keys. Rows whose bytes do not decode
  // at all are covered further down.
  plant("Hints", "twenty");                        // wrong type
  plant("USLevelLockArray", StoreValue::List{0});  // wrong shape
  launch();
  EXPECT_EQ(game->root().Hints, 20);
  EXPECT_EQ(glimmer::run().USLevelLockArray.size(), 26u);
  EXPECT_EQ(game->root().finalCoins, 500);
}

// previouslyViewed tells a later run from a first one. Were a bad marker taken at its word, the
// start would count as a first run and the defaults would replace the player's progress.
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
    // Loading happens inside launch(), so the capture has to surround it. The message shows that
    // the mending path was taken, and the values below that it lost nothing.
    EXPECT_NE(err.find("marker was damaged"), std::string::npos) << err;
    EXPECT_EQ(game->root().finalCoins, 300);
    EXPECT_FALSE(glimmer::run().USLevelLockArray[2]);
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

// Runs SQL on the save file while the game is not running.
void onFile(const std::filesystem::path& dir, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "Pairsight.db").c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // On success error stays null and is not streamed, since the message is built only when the
  // check fails. sqlite3_free() accepts null.
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}

// Builds an SQL blob literal with two digits to a byte: the byte 0x6a gives 6 from the high half
// and a from the low half, so x'6a'. Going through unsigned char keeps bytes above 127 from
// becoming negative indexes into digits.
std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out = "x'";
  for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
  return out + "'";
}

// The encoded form of a value with one byte changed.
std::string withByte(const StoreValue& v, std::size_t at, char byte) {
  // at() throws when the offset lies outside the encoded value, so a wrong offset in a case fails
  // the test rather than writing past the end.
  std::string b = encodeStoreValue(v);
  b.at(at) = byte;
  return b;
}

TEST_F(SaveData, AValueThatDoesNotDecodeIsDamageTellsItsKeyAndKeepsACopy) {
  StoreValue::List deep = {1};
  // Wraps the list in another one 70 times, which gives 71 levels counting the innermost.
  for (int i = 0; i < 70; ++i) deep = StoreValue::List{StoreValue(deep)};
  StoreValue::List locks{0};
  // Levels 1 and 2 open and the rest locked, just as playSome() leaves them. The list has 26
  // entries, so a count byte of 27 promises one more than there is.
  for (int i = 1; i < 26; ++i) locks.emplace_back(i > 2);
  StoreValue coins = std::int32_t{40500};
  std::string coinBytes = encodeStoreValue(coins);
  struct Case {
    const char* what;
    const char* key;
    // SQL source text, pasted into the UPDATE as it stands and later compared with what
    // keptValue() reads, so it must be lower case and in the form quote() gives.
    std::string sqlValue;  // what the row's value becomes
  } cases[] = {
      {"truncated", "finalCoins", hex(coinBytes.substr(0, 3))},
      {"trailing", "finalCoins", hex(coinBytes + "x")},
      {"empty", "finalCoins", "x''"},
      {"unknown type byte", "finalCoins", hex(withByte(coins, 0, 'j'))},
      {"a list count that lies", "USLevelLockArray", hex(withByte(StoreValue(locks), 1, 27))},
      {"a text length that lies", "_achievementArr",
       hex(withByte(StoreValue(StoreValue::List{"", StoreValue::List{"USE_HINTS", true}}), 16,
                    100))},
      {"nested 70 deep", "starLevelArray", hex(encodeStoreValue(StoreValue(deep)))},
      {"an SQL integer", "finalCoins", "40500"},
      {"an SQL text", "Hints", "'20'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    playSome();
    onFile(dir.path(), std::string("UPDATE entries SET value = ") + c.sqlValue + " WHERE key = '" +
                           c.key + "'");
    testing::internal::CaptureStderr();
    launch();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(std::string("unreadable, defaults used: ") + c.key), std::string::npos)
        << err;
    EXPECT_EQ(keptCopies(), 1);
    EXPECT_EQ(keptValue(c.key), c.sqlValue) << "the copy holds the row as it was";
    auto& doc = game->root();
    const std::string key = c.key;
    // Only the damaged key falls back to its default; the other two must still hold what
    // playSome() saved. For the lock array the default is true, level 2 locked, where the save had
    // it open.
    EXPECT_EQ(doc.finalCoins, key == "finalCoins" ? 0 : 300);
    EXPECT_EQ(glimmer::run().USLevelLockArray[2], key == "USLevelLockArray");
    EXPECT_EQ(doc.starLevelArray[1][1], key == "starLevelArray" ? 0 : 2);
    // The mended save is written: later starts find nothing to mend.
    for (int start = 0; start < 3; ++start) {
      game.reset();
      testing::internal::CaptureStderr();
      launch();
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    EXPECT_EQ(keptCopies(), 1);
    EXPECT_EQ(glimmer::run().USLevelLockArray.size(), 26u);
  }
}

TEST_F(SaveData, ASaveWhoseTableWasRenamedOrDroppedIsKeptAndTold) {
  struct Case {
    const char* what;
    const char* sql;
    const char* told;
    // The rows of a renamed table are still in the file and are recovered, hence the 300 coins. A
    // dropped table leaves nothing to read, so the coins start again at 0.
    std::int32_t coins;  // what the game then holds
  } cases[] = {
      {"renamed", "ALTER TABLE entries RENAME TO old_entries", "renamed to 'old_entries'", 300},
      {"dropped", "DROP TABLE entries", "dropped", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    playSome();
    onFile(dir.path(), c.sql);
    testing::internal::CaptureStderr();
    launch();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no table of entries"), std::string::npos) << err;
    EXPECT_NE(err.find(c.told), std::string::npos) << err;
    EXPECT_EQ(keptCopies(), 1);
    EXPECT_EQ(game->root().finalCoins, c.coins);
    EXPECT_EQ(stored()["previouslyViewed"], true);
    game.reset();
    testing::internal::CaptureStderr();
    launch();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(keptCopies(), 1);
    EXPECT_EQ(game->root().finalCoins, c.coins);
  }
}

TEST_F(SaveData, ASaveRemovedOrReplacedWhileTheGameRunsIsWrittenWhole) {
  // Evaluated at each call, for use inside the damage steps below.
  const auto db = [&] { return dir.path() / "Pairsight.db"; };
  struct Case {
    const char* what;
    std::function<void()> damage;
    int copies;  // a file found in the save's place is kept
  } cases[] = {
      {"unlinked",
       [&] {
         // SQLite may keep recent writes in the -wal file and its index in -shm, so both go
         // together with the database.
         for (const char* suffix : {"", "-wal", "-shm"})
           std::filesystem::remove(db().string() + suffix);
       },
       0},
      {"its folder removed", [&] { std::filesystem::remove_all(dir.path()); }, 0},
      {"swapped",
       [&] {
         {
           // The inner block lets go of this second store before its file is moved over the save.
           // Its 5 coins later tell the stranger's file from the game's own.
           auto other = KeyValueStore::open(dir.path(), "Other");
           other->set("finalCoins", 5);
           ASSERT_TRUE(other->commit());
         }
         std::filesystem::rename(dir.path() / "Other.db", db());
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    playSome();
    launch();
    // The game is running and has its store open at this point; the flush below is what has to
    // notice the change.
    c.damage();
    auto& doc = game->root();
    doc.finalCoins = 700;
    testing::internal::CaptureStderr();
    doc.flushSaveData();
    // Waits for the write to finish, so that the messages, the copies and the next start are
    // looked at only afterwards.
    ASSERT_TRUE(doc.saveStore->waitUntilWritten());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("was removed or replaced while the game ran"), std::string::npos) << err;
    EXPECT_EQ(keptCopies(), c.copies);
    if (c.copies) {
      // The copy must hold the swapped-in file with its 5 coins, not the game's own values.
      EXPECT_EQ(keptValue("finalCoins"), hex(encodeStoreValue(StoreValue(5))));
    }
    // The next start reads the whole save back, as a later run.
    game.reset();
    testing::internal::CaptureStderr();
    launch();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(game->root().finalCoins, 700);
    // This flag and the stars were not touched since the launch, so finding them shows that the
    // flush wrote the full save and not just the changed coins.
    EXPECT_FALSE(glimmer::run().USLevelLockArray[2]);
    EXPECT_EQ(game->root().starLevelArray[1][1], 2);
    EXPECT_EQ(stored().size(), DocumentClass::saveKeys().size());
  }
}

TEST_F(SaveData, AFirstRunOverAFileWithOtherRowsKeepsACopy) {
  // The file has a row but no marker and none of the game's keys, so defaults are right; the copy
  // is kept because the file was not empty.
  plant("somethingElse", 1);
  launch();
  EXPECT_EQ(stored()["Hints"], 20);
  EXPECT_EQ(keptCopies(), 1);
}

TEST_F(SaveData, OutOfBoundsValuesAreClampedNotReset) {
  // Puts the placeholder in front: flags({true, false}) becomes [0, true, false], level 1 locked
  // and level 2 open.
  auto flags = [](std::initializer_list<bool> f) {
    StoreValue::List l{0};
    for (bool b : f) l.emplace_back(b);
    return StoreValue(l);
  };
  StoreValue::List longLocks{0};
  for (int i = 1; i < 40; ++i) longLocks.emplace_back(i > 3);
  StoreValue::List stars{0};
  // Chapter 1 gets 30 entries where 26 belong, with 7, -1 and not-a-number at levels 1 to 3 and a
  // valid 2 at level 4. They are expected back as 3, 0, 0 and 2.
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
  // A complete save must exist first, so that the start after planting is a later run that loads
  // these values and not a first run.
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
  // 1e12 does not fit a 32-bit integer and must stop at 2147483647 instead of wrapping.
  EXPECT_EQ(doc.finalScore, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(doc.Hints, 1'000'000);
  auto& us = glimmer::run().USLevelLockArray;
  ASSERT_EQ(us.size(), 26u);
  EXPECT_FALSE(us[1]) << "level 1 is always open";
  EXPECT_FALSE(us[2]) << "the good entry is kept";
  EXPECT_TRUE(us[3]) << "the missing ones stay locked";
  auto& uk = glimmer::run().UKLevelLockArray;
  ASSERT_EQ(uk.size(), 26u);
  EXPECT_FALSE(uk[3]);
  EXPECT_TRUE(uk[4]);
  // The planted [0, true, false] had chapter 1 locked; it is forced open like level 1, and chapter
  // 2 keeps its open flag.
  EXPECT_EQ(glimmer::run().CountriesArraylock, (std::vector<bool>{false, false, false}));
  ASSERT_EQ(doc.starLevelArray.size(), 3u);
  ASSERT_EQ(doc.starLevelArray[1].size(), 26u);
  EXPECT_EQ(doc.starLevelArray[1][1], 3);
  EXPECT_EQ(doc.starLevelArray[1][2], 0);
  EXPECT_EQ(doc.starLevelArray[1][3], 0);
  EXPECT_EQ(doc.starLevelArray[1][4], 2);
  ASSERT_EQ(doc.starLevelArray[2].size(), 26u);
  EXPECT_EQ(doc.starLevelArray[2][1], 1);
  // From 3, 3, 26, 2.5, "x", 0, 25 only 3 and 25 remain: the repeat goes, 26 and 0 lie outside
  // levels 1 to 25, 2.5 is not whole and "x" is not a number.
  EXPECT_EQ(glimmer::run().wonLevelsArr, (std::vector<double>{3, 25}));
  ASSERT_EQ(glimmer::run()._achievementArr.size(), 16u);
  // Achievements are matched by name: USE_HINTS was planted at index 1 and lands in slot 10.
  // NOT_ONE matches no slot, and the 5 at index 3 leaves that slot's name alone.
  EXPECT_TRUE(glimmer::run()._achievementArr[10].second);  // USE_HINTS, in its own slot
  EXPECT_EQ(glimmer::run()._achievementArr[3].first, "LOSE_3_LEVELS");
  // Nine keys were mended in this start, yet they share one copy.
  EXPECT_EQ(keptCopies(), 1);
  // The mended values are what the next flush writes.
  doc.flushSaveData();
  EXPECT_EQ(stored()["finalCoins"], 0);
  EXPECT_EQ(stored()["USLevelLockArray"].size(), 26u);
}

TEST_F(SaveData, AHintCountThatIsNotANumberTakesTheDefault) {
  launch();
  game.reset();
  // Infinity can be cut to the upper limit, but not-a-number has no nearest bound, so the key
  // counts as unreadable and goes back to 20.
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
  // Swaps in a newly created store that has no previouslyViewed row, while the document still
  // holds values it could write.
  doc.saveStore = KeyValueStore::open(dir.path(), "other");
  doc.finalCoins = 77;
  doc.flushSaveData();
  EXPECT_FALSE(doc.saveStore->get("finalCoins"));
}

}  // namespace
}  // namespace glimmer
