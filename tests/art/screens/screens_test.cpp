// The menu screens and overlays as the game code addresses them: every named
// child with its kind and frames, every button reachable by a tap at its
// centre, and the layouts that the screens switch between.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/display/Button.h"
#include "platform/display/TextField.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/symbols/OffscreenCompositor.h"
#include "platform/symbols/SymbolLibrary.h"

namespace glimmer {
namespace {

enum class Kind { Button, Text, Clip, Empty };

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Button:
      return "button";
    case Kind::Text:
      return "text field";
    case Kind::Clip:
      return "clip";
    case Kind::Empty:
      return "empty container";
  }
  return "?";
}

struct Child {
  Child(std::string s, std::string p, Kind k, int f = 0, std::string on = "")
      : symbol(std::move(s)), path(std::move(p)), kind(k), frames(f), setup(std::move(on)) {}
  std::string symbol;
  std::string path;  // through direct children, "levelwin_bg/star_1"
  Kind kind;
  int frames;         // expected total frames of the clip; 0: not checked
  std::string setup;  // "path=frame ..." shown before the lookup
};

SymbolLibrary library() {
  return SymbolLibrary({GLIMMERLOT_SYMBOL_DIR});
}

// Where the game lays a symbol: screens and panels at the stage's centre, the
// tutorial's closing panel a little below and to the left of it.
Point placement(const std::string& name) {
  if (name == "TutorialComplete") return {495, 482};
  return {533, 400};
}

// A symbol placed as the game places it, on the stage of a headless runtime.
struct Placed {
  HeadlessBackend hb;
  std::shared_ptr<MovieClip> screen;
  Placed(const SymbolLibrary& lib, const std::string& name) : screen(lib.create(name)) {
    auto at = placement(name);
    screen->x = at.x, screen->y = at.y;
    hb.stage->addChild(screen);
  }
  std::shared_ptr<MovieClip> clip(const std::string& path) const {
    return std::dynamic_pointer_cast<MovieClip>(screen->findPath(path));
  }
  // Shows the frames named in "a=2 a/b=1".
  void show(const std::string& setup) const {
    std::istringstream in(setup);
    std::string item;
    while (in >> item) {
      auto eq = item.find('=');
      auto c = clip(item.substr(0, eq));
      ASSERT_NE(c, nullptr) << item;
      c->gotoAndStop(std::stoi(item.substr(eq + 1)));
    }
  }
};

std::vector<Child> table() {
  using K = Kind;
  std::vector<Child> t = {
      // chapter screen
      {"CountrySelectScreen", "country_1", K::Button},
      {"CountrySelectScreen", "country_2", K::Button, 2},
      {"CountrySelectScreen", "coinPackBtn", K::Button},
      {"CountrySelectScreen", "buy_btn", K::Button},
      {"CountrySelectScreen", "settings_btn", K::Button},
      {"CountrySelectScreen", "coin_txt", K::Text},
      {"CountrySelectScreen", "unlockPop", K::Clip},
      {"CountrySelectScreen", "noCoins", K::Clip},
      {"unlockPop", "coin_txt", K::Text},
      {"unlockPop", "confirmBtn", K::Button},
      {"unlockPop", "cancelBtn", K::Button},
      {"noCoins", "coin_txt", K::Text},
      {"noCoins", "confirmBtn", K::Button},
      {"noCoins", "cancelBtn", K::Button},
      // level screen
      {"LevelSelectScreen", "swap_mc", K::Clip, 2},
      {"LevelSelectScreen", "left_indicator", K::Button},
      {"LevelSelectScreen", "right_indicator", K::Button},
      {"LevelSelectScreen", "cntry_slct", K::Button},
      {"LevelSelectScreen", "coinPackBtn", K::Button},
      {"LevelSelectScreen", "buy_btn", K::Button},
      {"LevelSelectScreen", "settings_btn", K::Button},
      {"LevelSelectScreen", "coin_txt", K::Text},
      // won screen
      {"LevelWin", "levelwin_bg", K::Clip},
      {"LevelWin", "levelwin_bg/levelWinTxt", K::Clip, 3},
      {"LevelWin", "levelwin_bg/nextlvl_btn", K::Button},
      {"LevelWin", "levelwin_bg/replay_btn", K::Button},
      {"LevelWin", "levelwin_bg/lvl_select", K::Button},
      {"LevelWin", "levelwin_bg/buy_btn", K::Button},
      {"LevelWin", "levelwin_bg/settings_btn", K::Button},
      {"LevelWin", "scoreTxt", K::Text},
      {"LevelWin", "totalScore_txt", K::Text},
      {"LevelWin", "levelcoin_txt", K::Text},
      {"LevelWin", "coin_txt", K::Text},
      {"LevelWin", "StickerLoader", K::Empty},
      // lost screen: next level only on layouts 2 to 4
      {"GameOver", "buttons_mc", K::Clip, 5},
      {"GameOver", "buy_btn", K::Button},
      {"GameOver", "settings_btn", K::Button},
      {"GameOver", "rate_us_btn", K::Button},
      {"GameOver", "scoreTxt", K::Text},
      {"GameOver", "totalScore_txt", K::Text},
      {"GameOver", "coin_txt", K::Text},
      {"GameOver", "StickerLoader", K::Empty},
      // overlays
      {"buyScreen", "hintPack", K::Button},
      {"buyScreen", "coinPack", K::Button},
      {"buyScreen", "back_btn", K::Button},
      {"buyScreen", "coin_txt", K::Text},
      {"hintPackScreen", "hint_10", K::Button},
      {"hintPackScreen", "hint_25", K::Button},
      {"hintPackScreen", "hint_50", K::Button},
      {"hintPackScreen", "back_btn", K::Button},
      {"hintPackScreen", "coin_txt", K::Text},
      {"hintsPop", "confirmBtn", K::Button},
      {"hintsPop", "cancelBtn", K::Button},
      {"hintsPop", "coin_txt", K::Text},
      {"successPop", "okBtn", K::Button},
      {"successPop", "coin_txt", K::Text},
      {"coinPackScreen", "coin_one", K::Button},
      {"coinPackScreen", "back_btn", K::Button},
      {"coinPackScreen", "coin_txt", K::Text},
      {"freeCoinScreen", "fshareBtn", K::Button, 2},
      {"freeCoinScreen", "twitterBtn", K::Button, 2},
      {"freeCoinScreen", "back_btn", K::Button},
      {"freeCoinScreen", "coin_txt", K::Text},
      {"freeCoinSuccess", "okBtn", K::Button},
      {"freeCoinSuccess", "coin_txt", K::Text},
      {"HelpScreen", "back_btn", K::Button},
      {"SettingScreen", "loginMc", K::Clip, 2},
      {"SettingScreen", "loginMc/signInBtn", K::Button},
      {"SettingScreen", "loginMc/signOutBtn", K::Button, 0, "loginMc=2"},
      {"disClaimer", "okBtn", K::Button},
      {"VolumeControl", "volumeControl", K::Clip, 2},
      {"PauseScreen", "resume_btn", K::Button},
      {"PauseScreen", "retry_btn", K::Button},
      {"PauseScreen", "lvl_select", K::Button},
      {"PauseScreen", "help_btn", K::Button},
      {"PauseScreen", "buy_btn", K::Button},
      {"instantScreen", "coin_txt", K::Text},
      {"instantScreen", "instant_btn", K::Button},
      {"instantScreen", "back_btn", K::Button},
      {"timeOutPop", "coin_txt", K::Text},
      {"timeOutPop", "confirmBtn", K::Button},
      {"timeOutPop", "cancelBtn", K::Button},
      // tutorial
      {"TutorialComplete", "message_txt", K::Text},
      {"TutorialComplete", "continue_btn", K::Button},
      // the application's own panels
      {"exitPopUp", "yesBtn", K::Button},
      {"exitPopUp", "noBtn", K::Button},
      {"netAlert", "okBtn", K::Button},
  };
  for (const char* b : {"resume_btn", "help_btn", "disBtn", "fb_btn", "twitter_btn", "mail_btn",
                        "whatsAppBtn", "rateIt", "moregames_btn", "achi_btn"})
    t.push_back({"SettingScreen", b, K::Button});
  for (int i = 1; i <= 3; ++i)
    t.push_back({"LevelWin", "levelwin_bg/star_" + std::to_string(i), K::Clip, 2});
  for (int i = 1; i <= 4; ++i)
    t.push_back({"LevelSelectScreen", "navigator_" + std::to_string(i), K::Clip});
  for (int k = 1; k <= 25; ++k) {
    std::string level = "swap_mc/level_" + std::to_string(k);
    t.push_back({"LevelSelectScreen", level, K::Button, 2});
    t.push_back({"LevelSelectScreen", level, K::Button, 2, "swap_mc=2"});  // chapter 2's strip
    for (int s = 1; s <= 3; ++s)
      t.push_back({"LevelSelectScreen", level + "/star_" + std::to_string(s), K::Clip, 2});
  }
  for (int f = 1; f <= 5; ++f) {
    std::string on = "buttons_mc=" + std::to_string(f);
    t.push_back({"GameOver", "buttons_mc/lvl_select", K::Button, 0, on});
    t.push_back({"GameOver", "buttons_mc/replay_btn", K::Button, 0, on});
    if (f >= 2 && f <= 4) t.push_back({"GameOver", "buttons_mc/nextlvl_btn", K::Button, 0, on});
  }
  return t;
}

TEST(MenuArt, EveryNamedChildHasItsKindAndFrames) {
  auto lib = library();
  for (const auto& c : table()) {
    SCOPED_TRACE(c.symbol + " " + c.path + (c.setup.empty() ? "" : " after " + c.setup));
    Placed p(lib, c.symbol);
    p.show(c.setup);
    auto obj = p.screen->findPath(c.path);
    ASSERT_NE(obj, nullptr);
    auto clip = std::dynamic_pointer_cast<MovieClip>(obj);
    bool ok = false;
    switch (c.kind) {
      case Kind::Button:
        ok = std::dynamic_pointer_cast<Button>(obj) != nullptr;
        break;
      case Kind::Text:
        ok = std::dynamic_pointer_cast<TextField>(obj) != nullptr;
        break;
      case Kind::Clip:
        ok = clip && !std::dynamic_pointer_cast<Button>(obj);
        break;
      case Kind::Empty:
        ok = clip && clip->numChildren() == 0;
        break;
    }
    EXPECT_TRUE(ok) << "is not a " << kindName(c.kind);
    if (c.frames) {
      ASSERT_NE(clip, nullptr);
      EXPECT_EQ(clip->totalFrames(), c.frames);
      EXPECT_FALSE(clip->isPlaying());
    }
  }
}

// Where a layout does not offer a button, the name is absent, so code cannot wire it.
TEST(MenuArt, LostScreenOffersTheNextLevelOnlyOnLayoutsTwoToFour) {
  auto lib = library();
  Placed p(lib, "GameOver");
  auto group = p.clip("buttons_mc");
  auto replay = group->findPath("replay_btn");
  for (int f = 1; f <= 5; ++f) {
    group->gotoAndStop(f);
    EXPECT_EQ(group->findPath("nextlvl_btn") != nullptr, f >= 2 && f <= 4) << "frame " << f;
    // The same buttons live across the layouts, so a wiring made on frame 1 holds.
    EXPECT_EQ(group->findPath("replay_btn"), replay) << "frame " << f;
  }
}

std::vector<std::shared_ptr<Button>> visibleButtons(const Container& root) {
  std::vector<std::shared_ptr<Button>> out;
  for (const auto& c : root.children()) {
    if (!c->visible) continue;
    if (auto b = std::dynamic_pointer_cast<Button>(c)) out.push_back(b);
    if (auto k = std::dynamic_pointer_cast<Container>(c)) {
      auto inner = visibleButtons(*k);
      out.insert(out.end(), inner.begin(), inner.end());
    }
  }
  return out;
}

// Each screen in each of its states: every visible button takes a tap at its
// centre, and lies on the stage (the level strip's other pages aside).
TEST(MenuArt, EveryButtonIsHitAtItsCentre) {
  auto lib = library();
  const std::pair<const char*, const char*> states[] = {
      {"CountrySelectScreen", ""},
      {"CountrySelectScreen", "country_2=2"},
      {"unlockPop", ""},
      {"noCoins", ""},
      {"LevelSelectScreen", ""},
      {"LevelSelectScreen", "swap_mc=2"},
      {"LevelWin", ""},
      {"GameOver", "buttons_mc=1"},
      {"GameOver", "buttons_mc=2"},
      {"GameOver", "buttons_mc=3"},
      {"GameOver", "buttons_mc=4"},
      {"GameOver", "buttons_mc=5"},
      {"buyScreen", ""},
      {"hintPackScreen", ""},
      {"hintsPop", ""},
      {"successPop", ""},
      {"coinPackScreen", ""},
      {"freeCoinScreen", ""},
      {"freeCoinScreen", "fshareBtn=2 twitterBtn=2"},
      {"freeCoinSuccess", ""},
      {"HelpScreen", ""},
      {"SettingScreen", ""},
      {"SettingScreen", "loginMc=2"},
      {"disClaimer", ""},
      {"PauseScreen", ""},
      {"instantScreen", ""},
      {"timeOutPop", ""},
      {"VolumeControl", ""},
      {"VolumeControl", "volumeControl=2"},
      {"TutorialComplete", ""},
      {"exitPopUp", ""},
      {"netAlert", ""}};
  for (const auto& [symbol, setup] : states) {
    SCOPED_TRACE(std::string(symbol) + " " + setup);
    Placed p(lib, symbol);
    p.show(setup);
    auto buttons = visibleButtons(*p.screen);
    if (std::string(symbol) != "VolumeControl") {
      EXPECT_FALSE(buttons.empty());
    }
    for (const auto& b : buttons) {
      auto centre = stageCentre(*b);
      ASSERT_TRUE(centre) << b->path();
      // The level screen's other pages stand beside the stage, where a tap
      // reaches nothing: a tap in a margin must not open a level not shown.
      const bool shown = centre->x >= 0 && centre->x <= 1066;
      const std::shared_ptr<DisplayObject> expected =
          shown ? std::shared_ptr<DisplayObject>(b) : p.hb.stage;
      EXPECT_EQ(p.hb.stage->hitTest(*centre), expected) << b->path();
      if (b->path().find("swap_mc") != std::string::npos) continue;
      auto r = b->getBounds(p.hb.stage.get());
      EXPECT_TRUE(r->x >= 0 && r->y >= 0 && r->right() <= 1066 && r->bottom() <= 800)
          << b->path() << " leaves the stage";
    }
  }
}

// The strip's pages stand where paging puts them: each entry position shows
// exactly its levels, and so do the positions reached by 1280-unit slides.
TEST(MenuArt, LevelStripPagesMatchTheirStripPositions) {
  auto lib = library();
  Placed p(lib, "LevelSelectScreen");
  auto strip = p.clip("swap_mc");
  EXPECT_DOUBLE_EQ(strip->x, 1475);  // drawn standing on the first page
  struct Page {
    double x;
    int first, last;
  } pages[] = {{1475, 1, 9},          {202, 10, 18},         {-1086, 19, 25},
               {1475 - 1280, 10, 18}, {1475 - 2560, 19, 25}, {-1086 + 1280, 10, 18}};
  for (const auto& page : pages) {
    strip->x = page.x;
    for (int k = 1; k <= 25; ++k) {
      auto r = strip->findPath("level_" + std::to_string(k))->getBounds(p.hb.stage.get());
      bool onStage = r->x >= 0 && r->right() <= 1066;
      EXPECT_EQ(onStage, k >= page.first && k <= page.last) << "x " << page.x << " level " << k;
    }
  }
}

TEST(MenuArt, PopUpsCoverTheScreenOnlyWhenShown) {
  auto lib = library();
  Placed p(lib, "CountrySelectScreen");
  auto card = p.screen->findPath("country_1");
  auto centre = *stageCentre(*card);
  EXPECT_EQ(p.hb.stage->hitTest(centre), card);  // hidden pop-ups take no taps
  for (const char* pop : {"unlockPop", "noCoins"}) {
    auto popup = p.screen->findPath(pop);
    EXPECT_FALSE(popup->visible) << pop;
    popup->visible = true;
    EXPECT_NE(p.hb.stage->hitTest(centre), card) << pop << " lets taps through to the card";
    auto confirm = std::dynamic_pointer_cast<MovieClip>(popup)->findPath("confirmBtn");
    EXPECT_EQ(p.hb.stage->hitTest(*stageCentre(*confirm)), confirm) << pop;
    popup->visible = false;
  }
}

// The page marks are shown and hidden by code: each one must draw once shown.
TEST(MenuArt, PageMarksStartOnTheFirstPageAndDrawWhenShown) {
  auto lib = library();
  Placed p(lib, "LevelSelectScreen");
  for (int i = 1; i <= 4; ++i) {
    auto mark = p.clip("navigator_" + std::to_string(i));
    EXPECT_EQ(mark->visible, i == 1) << i;
    mark->visible = true;
    auto r = *mark->getBounds(p.hb.stage.get());
    auto pixels = OffscreenCompositor::render(*p.hb.stage, r);
    auto* data = cairo_image_surface_get_data(pixels.get());
    int stride = cairo_image_surface_get_stride(pixels.get());
    int cx = cairo_image_surface_get_width(pixels.get()) / 2,
        cy = cairo_image_surface_get_height(pixels.get()) / 2;
    auto centre = reinterpret_cast<std::uint32_t*>(data + cy * stride)[cx];
    // The mark's yellow over the sky: red high, blue low.
    EXPECT_GT((centre >> 16) & 0xff, 0xe0u) << "navigator_" << i << " draws nothing when shown";
    EXPECT_LT(centre & 0xff, 0x80u) << "navigator_" << i;
  }
}

TEST(MenuArt, CoinAnimationStandsStillAndEmptyUntilPlayed) {
  auto lib = library();
  Placed p(lib, "LevelWin");
  auto anim = p.clip("coinAnim");
  ASSERT_NE(anim, nullptr);
  EXPECT_GE(anim->totalFrames(), 29);
  EXPECT_EQ(anim->currentFrame(), 1);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(anim->numChildren(), 0u);
  // Played from frame 2 it is on screen until the new balance goes in at frame 29.
  anim->gotoAndPlay(2);
  for (int f = 2; f <= 29; ++f) {
    EXPECT_GT(anim->numChildren(), 0u) << "frame " << f;
    p.hb.advance(1000.0 / 30);
  }
}

// The won screen moves by itself on the timeline: the rays turn and the
// confetti falls behind a panel that stands still.
TEST(MenuArt, WonScreenRaysTurnAndConfettiFallsBehindAStillPanel) {
  auto lib = library();
  Placed p(lib, "LevelWin");
  auto rays = p.clip("rays"), confetti = p.clip("confetti");
  ASSERT_NE(rays, nullptr);
  ASSERT_NE(confetti, nullptr);
  auto render = [&] {
    CompositeOptions o;
    o.scale = 0.5;
    return OffscreenCompositor::render(*p.hb.stage, {0, 0, 1066, 800}, o);
  };
  auto before = render();
  p.hb.advance(1000);
  EXPECT_EQ(rays->currentFrame(), 31);
  EXPECT_EQ(confetti->currentFrame(), 31);
  auto after = render();
  auto pixel = [](const CairoSurface& s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s.get()) +
                                                  y * cairo_image_surface_get_stride(s.get()))[x];
  };
  // The panel's face (243..823 x 154..694 on the stage), inside its rounded corners.
  const Rect face{283, 194, 500, 460};
  int moved = 0, panelMoved = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 533; ++x) {
      if (pixel(before, x, y) == pixel(after, x, y)) continue;
      (face.contains({x * 2.0 + 1, y * 2.0 + 1}) ? panelMoved : moved) += 1;
    }
  EXPECT_GT(moved, 2000) << "the rays and the confetti stand still";
  EXPECT_EQ(panelMoved, 0);
  // Both loop: a whole turn of the rays' symmetry and a whole fall of the field.
  p.hb.advance(1000.0 * (rays->totalFrames() - 30) / 30);
  EXPECT_EQ(rays->currentFrame(), 1);
}

// The mark of a miss reads on light and dark ground alike: it holds an
// opaque dark and an opaque white band across its middle row. The twinkles
// the game recolours flat have halos of the same frames beneath.
TEST(EffectArt, MissMarkReadsOnLightAndDarkGround) {
  auto lib = library();
  PlacedSymbol p = placeSymbol(lib, "Minus5", 6);
  auto pic = OffscreenCompositor::render(*p.clip, p.area);
  auto b = p.clip->getBounds();
  ASSERT_TRUE(b);
  int y = static_cast<int>(b->center().y + p.clip->y - p.area.y);
  bool dark = false, light = false;
  for (int x = 0; x < cairo_image_surface_get_width(pic.get()); ++x) {
    std::uint32_t px = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(pic.get()) + y * cairo_image_surface_get_stride(pic.get()))[x];
    if ((px >> 24) != 0xff) continue;
    int lum = (((px >> 16) & 0xff) * 3 + ((px >> 8) & 0xff) * 6 + (px & 0xff)) / 10;
    dark = dark || lum < 80, light = light || lum > 230;
  }
  EXPECT_TRUE(dark && light) << "dark " << dark << ", white " << light;
  for (auto [twinkle, halo] :
       {std::pair{"Glitter", "GlitterShade"}, {"RedGlitter", "RedGlitterShade"}})
    EXPECT_EQ(lib.create(halo)->totalFrames(), lib.create(twinkle)->totalFrames()) << halo;
}

// The mute control lies at (710, 160) over the settings and pause screens; no
// button of theirs may sit beneath it.
TEST(MenuArt, MuteControlSpotIsFreeOnSettingsAndPause) {
  auto lib = library();
  for (const char* symbol : {"SettingScreen", "PauseScreen"}) {
    Placed p(lib, symbol);
    auto hit = p.hb.stage->hitTest({710, 160});
    EXPECT_EQ(std::dynamic_pointer_cast<Button>(hit), nullptr) << symbol << ": " << hit->path();
    auto control = lib.create("VolumeControl");
    control->x = 710, control->y = 160;
    p.hb.stage->addChild(control);
    auto button = control->findPath("volumeControl");
    EXPECT_EQ(p.hb.stage->hitTest({710, 160}), button) << symbol;
  }
}

TEST(MenuArt, FullScreenSymbolsCoverTheStage) {
  auto lib = library();
  for (const char* s :
       {"CountrySelectScreen", "LevelSelectScreen", "LevelWin",       "GameOver",
        "buyScreen",           "hintPackScreen",    "coinPackScreen", "freeCoinScreen",
        "HelpScreen",          "SettingScreen",     "PauseScreen",    "instantScreen",
        "unlockPop",           "noCoins",           "timeOutPop",     "hintsPop",
        "successPop",          "freeCoinSuccess",   "disClaimer",     "scoreanim",
        "exitPopUp",           "netAlert"}) {
    auto box = lib.viewBox(s);
    ASSERT_TRUE(box) << s;
    EXPECT_EQ(box->x, -533) << s;
    EXPECT_EQ(box->y, -400) << s;
    EXPECT_EQ(box->width, 1066) << s;
    EXPECT_EQ(box->height, 800) << s;
  }
}

// The panels stand on top of whatever screen is showing: no tap may reach the
// screen beneath, at the stage's corners or in the middle.
TEST(MenuArt, PanelsTakeEveryTapOverTheScreenBeneath) {
  auto lib = library();
  for (const char* panel : {"exitPopUp", "netAlert", "instantScreen", "TutorialComplete"}) {
    SCOPED_TRACE(panel);
    Placed p(lib, "CountrySelectScreen");
    auto over = lib.create(panel);
    auto at = placement(panel);
    over->x = at.x, over->y = at.y;
    p.hb.stage->addChild(over);
    for (Point pt : {Point{2, 2}, Point{1063, 2}, Point{2, 797}, Point{1063, 797}, Point{533, 400},
                     Point{533, 60}}) {
      auto hit = p.hb.stage->hitTest(pt);
      EXPECT_TRUE(over->contains(*hit)) << pt.x << "," << pt.y << " reaches " << hit->path();
    }
  }
}

// Warm (yellow to orange) pixels: coins and the orange buttons, never the purple panel.
int warmPixels(const CairoSurface& s) {
  const auto* data = cairo_image_surface_get_data(s.get());
  int stride = cairo_image_surface_get_stride(s.get());
  int n = 0;
  for (int y = 0; y < cairo_image_surface_get_height(s.get()); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(s.get()); ++x) {
      auto px = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
      if (((px >> 16) & 0xff) > 0xc0 && (px & 0xff) < 0x90) ++n;
    }
  return n;
}

// The price belongs to the buy button: when the game withholds the button,
// no coin may be left standing where it was.
TEST(MenuArt, TimeOutOfferPriceGoesWithItsBuyButton) {
  auto lib = library();
  Placed p(lib, "instantScreen");
  auto buy = p.screen->child("instant_btn");
  auto giveUp = p.screen->child("back_btn");
  auto area = *buy->getBounds(p.hb.stage.get());
  EXPECT_FALSE(area.intersects(*giveUp->getBounds(p.hb.stage.get())));
  EXPECT_GT(warmPixels(OffscreenCompositor::render(*p.hb.stage, area)), 0);
  buy->visible = false;
  EXPECT_EQ(warmPixels(OffscreenCompositor::render(*p.hb.stage, area)), 0);
}

TEST(MenuArt, TutorialPanelReadsTheClosingWordsMidScreen) {
  auto lib = library();
  Placed p(lib, "TutorialComplete");
  auto message = p.screen->get<TextField>("message_txt");
  EXPECT_EQ(message->text(), "Great!\nNow go see the world!");
  auto words = *message->getBounds(p.hb.stage.get());
  auto button = *p.screen->child("continue_btn")->getBounds(p.hb.stage.get());
  // Laid at (495, 482), the panel still stands on the stage's middle line.
  EXPECT_NEAR(words.center().x, 533, 2);
  EXPECT_NEAR(button.center().x, 533, 2);
  EXPECT_GE(button.y, words.bottom());
  EXPECT_GT(button.center().y, 400);
}

// The busy indicator lays the backdrop at its own centre, (400, 600) at 0.8
// scale; it must dim the whole stage there, and also where full-screen panels go.
TEST(MenuArt, BusyBackdropDimsTheWholeStage) {
  auto lib = library();
  auto backdrop = lib.create("blackScreen");
  EXPECT_TRUE(namedBounds(*backdrop).empty());
  HeadlessBackend hb;
  auto indicator = std::make_shared<Container>();
  indicator->x = 400, indicator->y = 600;
  indicator->scaleX = indicator->scaleY = 0.8;
  indicator->addChild(backdrop);
  hb.stage->addChild(indicator);
  const Rect stage{0, 0, 1066, 800};
  auto r = *backdrop->getBounds(hb.stage.get());
  EXPECT_TRUE(r.x <= 0 && r.y <= 0 && r.right() >= 1066 && r.bottom() >= 800)
      << r.x << " " << r.y << " " << r.right() << " " << r.bottom();
  auto pixels = OffscreenCompositor::render(*hb.stage, stage);
  for (auto [x, y] : {std::pair{1, 1}, std::pair{1064, 798}, std::pair{533, 400}}) {
    auto* row = cairo_image_surface_get_data(pixels.get()) +
                y * cairo_image_surface_get_stride(pixels.get());
    auto alpha = reinterpret_cast<std::uint32_t*>(row)[x] >> 24;
    EXPECT_GT(alpha, 0x80u) << x << "," << y;  // dark enough for the white spinner
    EXPECT_LT(alpha, 0xf0u) << x << "," << y;  // and the game still shows through
  }
  indicator->removeChild(*backdrop);
  backdrop->x = 533, backdrop->y = 400;
  hb.stage->addChild(backdrop);
  r = *backdrop->getBounds(hb.stage.get());
  EXPECT_TRUE(r.x <= 0 && r.y <= 0 && r.right() >= 1066 && r.bottom() >= 800);
}

}  // namespace
}  // namespace glimmer
