// The chapter screen with the chapter unlock, and the level screen with its
// paged strip, locks and stars, driven by taps and swipes where a player
// would make them.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ScreensFixture.h"
#include "game/screens/CountrySelectScreen.h"
#include "game/screens/LevelSelectScreen.h"
#include "platform/display/Graphic.h"

namespace glimmer {
namespace {

using test::ScreensTest;

struct ChapterScreen : ScreensTest {
  Screen& chapters() { return *GameClass::getInstance()->slot("countryscr"); }
  // A new chapter screen, as closing an overlay over it would bring.
  void rebuild() { g().requestScreen("CountrySelection"); }
};

TEST_F(ChapterScreen, ShowsTheBalanceAndSetsLevelOneEachTime) {
  EXPECT_EQ(screens(), std::vector<std::string>{"countryscr"});
  EXPECT_EQ(state(), "CHAPTERSELECT_SCREEN");
  EXPECT_EQ(text(chapters(), "coin_txt"), "0");
  EXPECT_EQ(chapters().x, 533);
  EXPECT_EQ(chapters().y, 400);
  glimmer::run().levelNO = 14;
  doc().finalCoins = 1234;
  rebuild();
  EXPECT_EQ(glimmer::run().levelNO, 1);
  EXPECT_EQ(text(chapters(), "coin_txt"), "1234");
  EXPECT_EQ(screens(), std::vector<std::string>{"countryscr"});
}

TEST_F(ChapterScreen, ChapterOneLeadsToItsLevelScreenAndStopsTheOtherButtons) {
  auto old = GameClass::getInstance()->slot("countryscr");
  press("country_1");
  EXPECT_EQ(newEvents(), std::vector<std::string>{"Open KOLT"});
  EXPECT_EQ(glimmer::run().countryNO, 1);
  EXPECT_EQ(screens(), std::vector<std::string>{"levelslct"});
  EXPECT_EQ(state(), "LEVELSELECT_SCREEN");
  for (const char* name : {"settings_btn", "buy_btn"})
    EXPECT_FALSE(old->get<Button>(name)->enabled) << name;
}

TEST_F(ChapterScreen, LockedChapterTwoOneCoinShortOffersTheCoinScreen) {
  doc().finalCoins = 4999;
  rebuild();
  EXPECT_EQ(frame(chapters(), "country_2"), 1);
  press("country_2");
  EXPECT_TRUE(newEvents().empty());
  EXPECT_EQ(state(), "NOCOINS_CHAPTER");
  EXPECT_TRUE(visible(chapters(), "noCoins"));
  EXPECT_FALSE(visible(chapters(), "unlockPop"));
  EXPECT_EQ(text(chapters(), "noCoins/coin_txt"), "4999");
  // The pop-up covers the chapter buttons.
  EXPECT_FALSE(game->rt.tap("country_1")->path().find("noCoins") == std::string::npos);
  EXPECT_EQ(glimmer::run().countryNO, 1);
  press("noCoins/cancelBtn");
  EXPECT_FALSE(visible(chapters(), "noCoins"));
  EXPECT_EQ(state(), "NOCOINS_CHAPTER");

  press("country_2");
  auto first = GameClass::getInstance()->slot("countryscr");
  press("noCoins/confirmBtn");
  EXPECT_EQ(screens(), (std::vector<std::string>{"countryscr", "coinScr"}));
  press("coinPackScreen/back_btn");
  EXPECT_EQ(state(), "CHAPTERSELECT_SCREEN");
  EXPECT_EQ(screens(), std::vector<std::string>{"countryscr"});
  EXPECT_NE(GameClass::getInstance()->slot("countryscr"), first);
  EXPECT_FALSE(doc().movieUnlocked);
  EXPECT_EQ(doc().finalCoins, 4999);
}

TEST_F(ChapterScreen, FiveThousandCoinsUnlockChapterTwoForGood) {
  doc().finalCoins = 5000;
  rebuild();
  press("country_2");
  EXPECT_EQ(newEvents(), std::vector<std::string>{"Unlock ZUV Now"});
  EXPECT_EQ(state(), "NOCOINS_CHAPTER");
  EXPECT_TRUE(visible(chapters(), "unlockPop"));
  EXPECT_EQ(text(chapters(), "unlockPop/coin_txt"), "5000");
  press("unlockPop/cancelBtn");
  EXPECT_FALSE(visible(chapters(), "unlockPop"));
  EXPECT_EQ(doc().finalCoins, 5000);

  press("country_2");
  newEvents();
  press("unlockPop/confirmBtn");
  EXPECT_EQ(newEvents(), std::vector<std::string>{"Open ZUV"});
  EXPECT_EQ(doc().finalCoins, 0);
  EXPECT_EQ(game->dump()["store"]["movieUnlocked"], true);
  EXPECT_EQ(game->dump()["store"]["finalCoins"], 0);
  EXPECT_EQ(glimmer::run().countryNO, 2);
  EXPECT_EQ(screens(), std::vector<std::string>{"levelslct"});
  EXPECT_EQ(frame(*GameClass::getInstance()->slot("levelslct"), "swap_mc"), 2);

  // Later visits: the open look, straight to the level screen, never charged again.
  doc().finalCoins = 7000;
  press("cntry_slct");
  EXPECT_EQ(frame(chapters(), "country_2"), 2);
  press("country_2");
  EXPECT_EQ(newEvents(), std::vector<std::string>{"Open ZUV"});
  EXPECT_EQ(doc().finalCoins, 7000);
  EXPECT_EQ(screens(), std::vector<std::string>{"levelslct"});
}

TEST_F(ChapterScreen, WinningChapterOneOpensChapterTwoWithoutCoins) {
  glimmer::run().CountriesArraylock[2] = false;
  rebuild();
  EXPECT_EQ(frame(chapters(), "country_2"), 2);
  press("country_2");
  EXPECT_EQ(glimmer::run().countryNO, 2);
  EXPECT_EQ(screens(), std::vector<std::string>{"levelslct"});
  EXPECT_FALSE(doc().movieUnlocked);
}

TEST_F(ChapterScreen, CoinStoreAndSettingsButtonsOpenOverTheScreen) {
  struct Case {
    const char* button;
    const char* state;
    const char* overlay;
    const char* event;
    const char* source;
    const char* close;
  };
  const Case cases[] = {
      {"coinPackBtn", "COIN_SCREEN_CHAPTER", "coinScr", "Open Store", "ChapterSelection",
       "coinPackScreen/back_btn"},
      {"buy_btn", "BUY_SCREEN_CHAPTER", "BuyScr", "Open Store", "ChapterSelection",
       "buyScreen/back_btn"},
      {"settings_btn", "SETTING_SCREEN_CHAPTER", "settingScr", "Open Options", "Chapter Selection",
       "SettingScreen/resume_btn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    press(c.button);
    EXPECT_EQ(state(), c.state);
    // The settings screen brings the mute control on top of it.
    auto expected = std::vector<std::string>{"countryscr", c.overlay};
    if (expected.back() == "settingScr") expected.emplace_back("vc");
    EXPECT_EQ(screens(), expected);
    auto calls = newCalls();  // then the coin screen's own event, where it opens
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, c.event);
    EXPECT_EQ(calls[0].params, (EventParams{{"Source", c.source}}));
    press(c.close);
    EXPECT_EQ(screens(), std::vector<std::string>{"countryscr"});
    newEvents();
  }
}

// ---- Level screen -----------------------------------------------------------

struct LevelScreen : ScreensTest {
  Screen& levels() { return *GameClass::getInstance()->slot("levelslct"); }
  LevelSelectScreen& typed() { return static_cast<LevelSelectScreen&>(levels()); }
  double stripX() { return clip(levels(), "swap_mc")->x; }
  // The level whose picture the stage is told is coming, or 0.
  int announcedLevel() {
    for (const auto& [object, at] : game->rt.stage->announced())
      if (object->name == "backgroundimg1")
        return dynamic_cast<const MovieClip&>(*object).currentFrame() - 2;
    return 0;
  }
  // A finger down on the object's centre, not yet lifted.
  Point hold(const std::string& path) {
    auto obj = findVisible(*game->rt.stage, path);
    EXPECT_TRUE(obj) << path;
    auto at = obj ? stageCentre(*obj) : std::nullopt;
    EXPECT_TRUE(at) << path;
    game->rt.touch.down(0, at.value_or(Point{}));
    return at.value_or(Point{});
  }
  // Which of the page marks show, navigator_1 to navigator_4.
  std::vector<bool> marks() {
    std::vector<bool> out;
    for (int m = 1; m <= 4; ++m) out.push_back(visible(levels(), "navigator_" + std::to_string(m)));
    return out;
  }
  void open(int country, int level) {
    glimmer::run().countryNO = country;
    glimmer::run().levelNO = level;
    g().requestScreen("LevelSelection");
  }
};

TEST_F(LevelScreen, OpensOnThePageOfTheCurrentLevel) {
  struct Case {
    int level;
    int page;
    double x;
  };
  for (const Case& c : {Case{1, 0, 1475}, Case{9, 0, 1475}, Case{10, 1, 202}, Case{18, 1, 202},
                        Case{19, 2, -1086}, Case{25, 2, -1086}}) {
    SCOPED_TRACE(c.level);
    open(1, c.level);
    EXPECT_EQ(typed().Counter, c.page);
    EXPECT_EQ(stripX(), c.x);
    auto m = marks();
    for (int p = 0; p < 3; ++p) EXPECT_EQ(m[static_cast<std::size_t>(p)], p == c.page) << p;
    EXPECT_FALSE(m[3]);  // navigator_4 as drawn
    // An arrow shows only where it leads: none before the first page or past the last.
    EXPECT_EQ(visible(levels(), "left_indicator"), c.page > 0);
    EXPECT_EQ(visible(levels(), "right_indicator"), c.page < 2);
    EXPECT_EQ(levels().x, 533);
  }
  EXPECT_EQ(screens(), (std::vector<std::string>{"countryscr", "levelslct"}));
}

TEST_F(LevelScreen, SwipesAndArrowsSlideOnePageWithinTheBounds) {
  press("country_1");
  EXPECT_EQ(game->rt.touch.mode(), InputMode::Gesture);
  ASSERT_EQ(stripX(), 1475);
  // A rightward swipe on the first page does nothing, and no left arrow offers it.
  swipe("level_5", +1);
  EXPECT_FALSE(visible(levels(), "left_indicator"));
  wait(300);
  EXPECT_EQ(stripX(), 1475);
  EXPECT_EQ(typed().Counter, 0);

  swipe("level_5", -1);
  EXPECT_TRUE(typed().sliding());
  // The swipe takes 100 ms: this one ends half-way through the slide and is dropped.
  swipe("level_5", -1);
  EXPECT_GT(stripX(), 195);
  EXPECT_LT(stripX(), 1475);
  wait(100);
  EXPECT_EQ(stripX(), 195);
  EXPECT_FALSE(typed().sliding());
  EXPECT_EQ(typed().Counter, 1);
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false, false}));

  press("right_indicator");
  press("right_indicator");  // during the slide: dropped
  wait(200);
  EXPECT_EQ(stripX(), -1085);
  EXPECT_EQ(typed().Counter, 2);
  EXPECT_EQ(marks(), (std::vector<bool>{false, false, true, false}));
  // The last page: no right arrow, and a next-page swipe stops at the bound.
  EXPECT_FALSE(visible(levels(), "right_indicator"));
  EXPECT_TRUE(visible(levels(), "left_indicator"));
  swipe("level_23", -1);
  wait(300);
  EXPECT_EQ(stripX(), -1085);
  EXPECT_EQ(typed().Counter, 2);

  swipe("level_23", +1);
  wait(200);
  EXPECT_EQ(typed().Counter, 1);
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(visible(levels(), "left_indicator"));
  press("left_indicator");
  wait(200);
  EXPECT_EQ(stripX(), 1475);
  EXPECT_EQ(typed().Counter, 0);
  EXPECT_EQ(marks(), (std::vector<bool>{true, false, false, false}));
  EXPECT_FALSE(visible(levels(), "left_indicator"));
  EXPECT_TRUE(visible(levels(), "right_indicator"));
}

TEST_F(LevelScreen, OpenLevelsShowBestStarsAndLockedOnesTakeNoTaps) {
  glimmer::run().USLevelLockArray[2] = false;
  glimmer::run().USLevelLockArray[3] = false;
  doc().starLevelArray[1][1] = 2;
  doc().starLevelArray[1][2] = 3;
  press("country_1");
  auto& strip = *clip(levels(), "swap_mc");
  struct Case {
    int level, frame;
    std::vector<int> stars;
  };
  for (const Case& c : {Case{1, 1, {2, 2, 1}}, Case{2, 1, {2, 2, 2}}, Case{3, 1, {1, 1, 1}},
                        Case{4, 2, {}}, Case{25, 2, {}}}) {
    SCOPED_TRACE(c.level);
    const std::string name = "level_" + std::to_string(c.level);
    EXPECT_EQ(frame(strip, name), c.frame);
    EXPECT_EQ(strip.get<Button>(name)->enabled, c.frame == 1);
    for (std::size_t s = 0; s < c.stars.size(); ++s)
      EXPECT_EQ(frame(strip, name + "/star_" + std::to_string(s + 1)), c.stars[s]) << s;
  }
  press("level_4");
  EXPECT_EQ(screens(), std::vector<std::string>{"levelslct"});
  press("level_3");
  EXPECT_EQ(glimmer::run().levelNO, 3);
  EXPECT_EQ(screens(), std::vector<std::string>{"bg"});
  EXPECT_EQ(state(), "INGAME_SCREEN");
  EXPECT_TRUE(newEvents().size() > 1);  // the level start's own events, none of this screen's
}

// While the level screen shows, the newest open level's picture is coming,
// at its frame, so tapping it starts with its pixels made; not the tutorial
// level, which shows a frame of its own, and not once the screen is left.
TEST_F(LevelScreen, TheNewestOpenLevelIsAnnouncedUntilTheScreenIsLeft) {
  doc().IsTutorialComplete = false;
  press("country_1");
  EXPECT_EQ(announcedLevel(), 0) << "level 1 is still the tutorial";
  press("cntry_slct");
  EXPECT_EQ(announcedLevel(), 0);
  doc().IsTutorialComplete = true;
  glimmer::run().USLevelLockArray[2] = false;
  glimmer::run().USLevelLockArray[3] = false;
  press("country_1");
  EXPECT_EQ(announcedLevel(), 3);
  press("level_3");
  ASSERT_EQ(glimmer::run().levelNO, 3);
  EXPECT_EQ(announcedLevel(), 0);
  ASSERT_TRUE(g().picture());
  wait(3000);
  EXPECT_EQ(g().picture()->currentFrame(), 3 + 2);
}

// While a finger rests on an open level's button, that level's picture is
// coming; the tutorial's level, on a frame of its own, is not asked for.
TEST_F(LevelScreen, AHeldLevelButtonAnnouncesThatLevel) {
  doc().IsTutorialComplete = false;
  glimmer::run().USLevelLockArray[2] = false;
  glimmer::run().USLevelLockArray[3] = false;
  press("country_1");
  ASSERT_EQ(announcedLevel(), 3);
  hold("level_1");
  EXPECT_EQ(announcedLevel(), 3) << "level 1 is still the tutorial";
  game->rt.touch.cancel(0);
  const Point at = hold("level_2");
  EXPECT_EQ(announcedLevel(), 2);
  EXPECT_EQ(screens(), std::vector<std::string>{"levelslct"}) << "a press alone starts nothing";
  game->rt.touch.up(0, at);
  ASSERT_EQ(glimmer::run().levelNO, 2);
  EXPECT_EQ(screens(), std::vector<std::string>{"bg"});
  EXPECT_EQ(announcedLevel(), 0);
  wait(3000);
  EXPECT_EQ(g().picture()->currentFrame(), 2 + 2);
}

// A mouse comes over a button before it clicks: the level under the pointer
// is announced once as the pointer arrives, so a quick click finds it drawn.
TEST_F(LevelScreen, ThePointerComingOverALevelButtonAnnouncesThatLevel) {
  doc().IsTutorialComplete = false;
  glimmer::run().USLevelLockArray[2] = false;
  glimmer::run().USLevelLockArray[3] = false;
  press("country_1");
  ASSERT_EQ(announcedLevel(), 3);
  auto centre = [&](const std::string& path) {
    auto obj = findVisible(*game->rt.stage, path);
    EXPECT_TRUE(obj) << path;
    return obj ? stageCentre(*obj).value_or(Point{}) : Point{};
  };
  const Point two = centre("level_2");
  game->rt.touch.hover(two);
  EXPECT_EQ(announcedLevel(), 2);
  const auto* picture = game->rt.stage->announced().front().first.get();
  game->rt.touch.hover({two.x + 2, two.y + 1});
  game->rt.touch.hover(centre("level_1"));  // open, but the tutorial's level is not drawn ahead
  game->rt.touch.hover(two);
  EXPECT_EQ(announcedLevel(), 2);
  EXPECT_EQ(game->rt.stage->announced().front().first.get(), picture)
      << "the same level is not built again";
  EXPECT_EQ(screens(), std::vector<std::string>{"levelslct"}) << "hovering starts nothing";
  game->rt.touch.down(0, two);
  game->rt.touch.up(0, two);
  ASSERT_EQ(glimmer::run().levelNO, 2);
  EXPECT_EQ(screens(), std::vector<std::string>{"bg"});
}

// The art of the countdown a level's start shows first is in the picture
// announced for it, so that frame has none of its own to make.
TEST_F(LevelScreen, TheAnnouncedPictureHoldsTheCountdownTheStartShowsFirst) {
  doc().IsTutorialComplete = true;
  glimmer::run().USLevelLockArray[2] = false;
  press("country_1");
  auto two = findVisible(*game->rt.stage, "level_2");
  ASSERT_TRUE(two);
  const Point at = stageCentre(*two).value_or(Point{});
  game->rt.touch.hover(at);
  ASSERT_EQ(announcedLevel(), 2);
  std::set<const void*> announced;
  std::function<void(const DisplayObject&)> arts = [&](const DisplayObject& o) {
    if (auto* g = dynamic_cast<const Graphic*>(&o)) announced.insert(g->art().get());
    if (auto* c = dynamic_cast<const Container*>(&o))
      for (const auto& k : c->children()) arts(*k);
  };
  arts(*game->rt.stage->announced().front().first);
  game->rt.touch.down(0, at);
  game->rt.touch.up(0, at);
  ASSERT_EQ(glimmer::run().levelNO, 2);
  auto counter = g().picture()->find<Container>("counterMc");
  ASSERT_TRUE(counter && counter->numChildren() > 0);
  int shown = 0;
  std::function<void(const DisplayObject&)> check = [&](const DisplayObject& o) {
    if (!o.visible) return;
    if (auto* g = dynamic_cast<const Graphic*>(&o)) {
      ++shown;
      EXPECT_TRUE(announced.count(g->art().get())) << "countdown art not announced";
    }
    if (auto* c = dynamic_cast<const Container*>(&o))
      for (const auto& k : c->children()) check(*k);
  };
  check(*counter);
  EXPECT_GT(shown, 0);
}

TEST_F(LevelScreen, ChapterTwoShowsItsStripAndItsOwnLocks) {
  glimmer::run().USLevelLockArray[2] = false;
  doc().starLevelArray[2][1] = 1;
  open(2, 1);
  auto& strip = *clip(levels(), "swap_mc");
  EXPECT_EQ(strip.currentFrame(), 2);
  EXPECT_EQ(frame(strip, "level_2"), 2);
  EXPECT_EQ(frame(strip, "level_1/star_1"), 2);
  EXPECT_EQ(frame(strip, "level_1/star_2"), 1);
}

TEST_F(LevelScreen, CoinButtonEventNamesTheChapter) {
  for (int country : {1, 2}) {
    SCOPED_TRACE(country);
    open(country, 1);
    newCalls();
    press("coinPackBtn");
    auto calls = newCalls();
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "Open Store");
    EXPECT_EQ(calls[0].params.at("Source"),
              country == 1 ? "Level select screen - KOLT" : " Level select screen - ZUV");
    EXPECT_EQ(state(), "COIN_SCREEN_LEVELSELECTION");
    EXPECT_EQ(screens().back(), "coinScr");
    auto shown = GameClass::getInstance()->slot("levelslct");
    press("coinPackScreen/back_btn");
    EXPECT_EQ(screens().back(), "levelslct");
    EXPECT_EQ(GameClass::getInstance()->slot("levelslct"), shown);  // the same screen shows again
  }
}

TEST_F(LevelScreen, StoreAndSettingsOpenOverItAndCloseToANewLevelScreen) {
  struct Case {
    const char* button;
    const char* state;
    const char* overlay;
    const char* close;
  };
  press("country_1");
  for (const Case& c : {Case{"buy_btn", "BUY_SCREEN_LEVELSELECT", "BuyScr", "buyScreen/back_btn"},
                        Case{"settings_btn", "SETTING_SCREEN_LEVELSELECT", "settingScr",
                             "SettingScreen/resume_btn"}}) {
    SCOPED_TRACE(c.button);
    newEvents();
    auto before = GameClass::getInstance()->slot("levelslct");
    press(c.button);
    EXPECT_TRUE(newEvents().empty());
    EXPECT_EQ(state(), c.state);
    auto expected = std::vector<std::string>{"levelslct", c.overlay};
    if (expected.back() == "settingScr") expected.emplace_back("vc");
    EXPECT_EQ(screens(), expected);
    press(c.close);
    EXPECT_EQ(state(), "LEVELSELECT_SCREEN");
    EXPECT_EQ(screens(), std::vector<std::string>{"levelslct"});
    EXPECT_NE(GameClass::getInstance()->slot("levelslct"), before);
  }
}

TEST_F(LevelScreen, BackButtonLeadsToTheChapterScreen) {
  press("country_1");
  press("cntry_slct");
  EXPECT_EQ(screens(), std::vector<std::string>{"countryscr"});
  EXPECT_EQ(state(), "CHAPTERSELECT_SCREEN");
  EXPECT_TRUE(newEvents() == std::vector<std::string>{"Open KOLT"});
}

}  // namespace
}  // namespace glimmer
