// Adverts against the maker's configuration server on loopback: every way
// the server can answer, the interstitial's schedule over result screens,
// the promo on the won and lost screens, and the banner's visibility.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "ServicesFixture.h"
#include "game/screens/Screen.h"
#include "game/services/AdHelper.h"
#include "platform/display/Graphic.h"
#include "platform/display/PictureArt.h"
#include "platform/symbols/OffscreenCompositor.h"

namespace glimmer {
namespace {

using nlohmann::json;
using test::ServicesTest;

struct Adverts : ServicesTest {};

struct Answer {
  const char* gameId;
  json frequency;  // null: a value no count matches
  bool picture;
  const char* link;
  bool configured;  // an answer was read (false: the request failed)
};

TEST_F(Adverts, EveryServerAnswerLeavesTheGamePlayingWithWhatTheAnswerSays) {
  const Answer cases[] = {
      {"good", 2, true, "https://promo.example/spring", true},
      {"text", 4, false, "", true},
      {"noresult", 0, false, "", true},
      {"nofreq", nullptr, true, "https://promo.example/spring", true},
      {"wordfreq", nullptr, false, "", true},
      {"notjson", 3, false, "", true},
      {"empty", 3, false, "", true},
      {"500", 0, false, "", false},
      {"huge", 0, false, "", false},
      {"drip", 0, false, "", false},
      {"reset", 0, false, "", false},
      // No picture address at all: the reading stops before the frequency.
      {"nopicturekey", 0, false, "https://promo.example/spring", true},
      {"emptypicture", 2, false, "https://promo.example/spring", true},
      {"notapicture", 2, false, "https://promo.example/spring", true},
      // A header announcing 60000x60000 pixels is refused before decoding.
      {"bombpicture", 2, false, "https://promo.example/spring", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gameId);
    server.clear();
    launch(c.gameId);
    const auto started = std::chrono::steady_clock::now();
    toChapters();
    auto d = game->dump();
    // The drip is cut at the one-second timeout; nothing else is slow.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_EQ(d["screens"], json::array({"countryscr"})) << "the game went on playing";
    EXPECT_EQ(d["adverts"]["frequency"], c.frequency);
    EXPECT_EQ(d["adverts"]["configured"], c.configured);
    EXPECT_EQ(d["adverts"]["promo"]["picture"], c.picture);
    EXPECT_EQ(d["adverts"]["promo"]["link"], c.link);
    EXPECT_EQ(server.log("/games/init"),
              std::vector<std::string>{std::string("/games/init?game_id=") + c.gameId})
        << "one request a launch";
    // No answer, however slow or large, holds up a frame.
    EXPECT_LT(game->longestPollMs(), 100.0);
  }
}

TEST_F(Adverts, TheGameIdIsEncodedIntoTheQuery) {
  launch("odd id&game_id=good");
  toChapters();
  EXPECT_EQ(server.log("/games/init"),
            std::vector<std::string>{"/games/init?game_id=odd%20id%26game_id%3Dgood"});
  EXPECT_EQ(game->dump()["adverts"]["frequency"], 0);
}

TEST_F(Adverts, TheInterstitialLoadsAtTheScreenBeforeItsTurnAndShowsOnItsTurn) {
  // Over six result screens, won and lost in turn: '.' nothing, 'L' loaded,
  // 'S' shown, 'm' due but nothing loaded.
  const struct {
    const char* gameId;
    const char* schedule;
  } rows[] = {
      {"freq0", "......"},
      {"freq1", "SSSSSS"},  // loaded as the configuration comes, and again after each show
      {"freq2", "LSLSLS"},
      {"freq3", ".LS.LS"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.gameId);
    launch(row.gameId);
    toChapters();
    std::string seen;
    for (int screen = 1; screen <= 6; ++screen) {
      const auto before = ads().report();
      screen % 2 ? showLoss(3) : showWin(3);
      const auto after = ads().report();
      seen += after.shown > before.shown             ? 'S'
              : after.missed > before.missed         ? 'm'
              : after.loadsAsked > before.loadsAsked ? 'L'
                                                     : '.';
      wait(300);  // the load answers
      game->services.adverts.closeInterstitial();
      leaveResults();
    }
    EXPECT_EQ(seen, row.schedule);
    // The advertising service saw as many shows as the schedule says.
    const auto& log = game->services.adverts.log;
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) {
                              return l.rfind("interstitial.show", 0) == 0 &&
                                     l.find("not ready") == std::string::npos;
                            }),
              std::count(seen.begin(), seen.end(), 'S'));
    EXPECT_EQ(game->dump()["adverts"]["resultScreens"], 6);
  }
}

// Result screens counted before a late configuration do not carry the count
// past the frequency: the interstitial is loaded when the answer comes and
// shown at the next result screen, then on the frequency's turn.
TEST_F(Adverts, ResultScreensBeforeTheConfigurationDoNotPutTheShowsOutOfReach) {
  launch("late3", [](Settings& s) { s.requestTimeoutMs = 5000; });
  // While the answer is on its way, virtual time keeps pace with real time:
  // the result screens come at once, under the teaser, to be counted first.
  for (int screen = 1; screen <= 5; ++screen) {
    showLoss(3);
    leaveResults();
  }
  ASSERT_EQ(ads().report().frequency, 0.0) << "the answer is still on its way";
  for (int i = 0; i < 40 && !ads().report().configured; ++i) wait(100);
  ASSERT_EQ(ads().report().frequency, 3.0);
  EXPECT_EQ(ads().report().loadsAsked, 1);
  wait(300);  // the load answers
  std::string seen;
  for (int screen = 1; screen <= 3; ++screen) {
    const auto before = ads().report();
    screen % 2 ? showLoss(3) : showWin(3);
    const auto after = ads().report();
    seen += after.shown > before.shown ? 'S' : after.loadsAsked > before.loadsAsked ? 'L' : '.';
    wait(300);
    game->services.adverts.closeInterstitial();
    leaveResults();
  }
  EXPECT_EQ(seen, "S.L");
  EXPECT_EQ(ads().report().missed, 0);
}

// While an interstitial covers the game the back key closes it and nothing
// else: the result screen beneath stays, in its state.
TEST_F(Adverts, BackOnAnInterstitialClosesItOnly) {
  launch("freq1");
  toChapters();
  wait(300);  // the configuration came, and the first interstitial loads
  showLoss(3);
  ASSERT_EQ(ads().report().shown, 1);
  const auto before = game->dump();
  game->rt.back();
  auto d = game->dump();
  EXPECT_FALSE(game->services.adverts.closeInterstitial()) << "already closed";
  EXPECT_EQ(d["state"], before["state"]);
  EXPECT_EQ(d["screens"], before["screens"]);
  game->rt.back();
  EXPECT_EQ(game->dump()["state"], "LEVELSELECT_SCREEN") << "the next press is the game's";
}

TEST_F(Adverts, ThePromoShowsOnBothResultScreensOnlineAndItsTapOpensTheLink) {
  launch("good");
  toChapters();
  showWin(4);
  auto d = game->dump();
  ASSERT_TRUE(d["adverts"]["promo"]["shown"]) << "the won screen carries the promo";
  auto picture = findVisible(*game->rt.stage, "StickerLoader/promoPicture");
  auto art = std::dynamic_pointer_cast<const PictureArt>(
      std::dynamic_pointer_cast<Graphic>(picture)->art());
  ASSERT_TRUE(art);
  EXPECT_EQ(art->picture().width, 120);
  EXPECT_EQ(art->picture().height, 90);
  // Its first pixel is the top band's red, as the server drew it.
  EXPECT_EQ(art->picture().rgba[0], 230);

  const auto events = game->services.analytics.calls.size();
  ASSERT_TRUE(game->rt.tap("StickerLoader/promoPicture"));
  const auto& calls = game->services.analytics.calls;
  ASSERT_EQ(calls.size(), events + 1);
  EXPECT_EQ(calls.back().name, "Promo Clicked");
  EXPECT_EQ(calls.back().params, (EventParams{{"Source", "spring"}}));
  EXPECT_EQ(game->services.links.opened, std::vector<std::string>{"https://promo.example/spring"});

  leaveResults();
  showLoss(4);
  EXPECT_TRUE(game->dump()["adverts"]["promo"]["shown"]) << "the lost screen carries it too";
}

TEST_F(Adverts, OfflineTheResultScreensShowNoPromoAndATapMadeAsTheNetworkWentShowsTheAlert) {
  launch("good");
  toChapters();
  showLoss(2);
  ASSERT_TRUE(game->dump()["adverts"]["promo"]["shown"]);
  // The probe fails from now on; the monitor notices at its next probe.
  server.set("probe", 503);
  wait(31000);
  ASSERT_FALSE(glimmer::run().netConnectionAvailable);
  ASSERT_TRUE(game->rt.tap("StickerLoader/promoPicture"));
  EXPECT_EQ(game->services.analytics.calls.back().name, "Promo Clicked");
  EXPECT_TRUE(game->services.links.opened.empty());
  EXPECT_EQ(doc().panels(), std::vector<std::string>{"no-network"});

  leaveResults();
  showWin(2);
  EXPECT_FALSE(game->dump()["adverts"]["promo"]["shown"]);
  leaveResults();
  showLoss(2);
  auto d = game->dump();
  EXPECT_FALSE(d["adverts"]["promo"]["shown"]);
  EXPECT_TRUE(d["adverts"]["promo"]["picture"]) << "the picture stays for when the network returns";
}

TEST_F(Adverts, TheBannerShowsFromTheChapterScreenOnAndKeepsItsStateAcrossTheBackground) {
  launch("good", {}, /*realNetwork=*/false);
  auto d = run("wait 5000");
  EXPECT_FALSE(d["banner"]) << "hidden on the intro";
  d = run("background\nforeground");
  EXPECT_FALSE(d["banner"]) << "a hidden banner stays hidden";
  d = run("tap start_btn\nwait 1000");
  EXPECT_TRUE(d["banner"]);
  d = run("background");
  EXPECT_FALSE(d["banner"]) << "away, the banner goes";
  d = run("foreground");
  EXPECT_TRUE(d["banner"]) << "and comes back with the game";
  d = run("back");
  EXPECT_EQ(d["screens"], json::array({"introscr"}));
  EXPECT_FALSE(d["banner"]) << "the intro hides it again";

  // Top edge, centred on the 800-pixel screen, placed again when it loaded.
  const auto& log = game->services.adverts.log;
  const std::string unit = game->options.settings.bannerPhoneUnitId;
  const auto loaded = std::find(log.begin(), log.end(), "banner.loaded " + unit);
  ASSERT_NE(loaded, log.end());
  EXPECT_NE(std::find(log.begin(), loaded, "banner.place " + unit + " 240,0 320x50"), loaded);
  EXPECT_NE(std::find(loaded, log.end(), "banner.place " + unit + " 240,0 320x50"), log.end());
  EXPECT_TRUE(server.log().empty())
      << "the scripted network sends nothing, though the hosts are here";
}

// The colour of an opaque pixel of a rendered surface, as 0xRRGGBB.
std::uint32_t pixelAt(const CairoSurface& s, double x, double y) {
  cairo_surface_flush(s.get());
  const auto* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<int>(y) * stride);
  return row[static_cast<int>(x)] & 0xffffff;
}

TEST_F(Adverts, ThePromoPictureIsDrawnWhereTheHolderStandsAtEveryScale) {
  launch("good");
  toChapters();
  showWin(4);
  auto picture = findVisible(*game->rt.stage, "StickerLoader/promoPicture");
  ASSERT_TRUE(picture);
  const Rect at = *picture->getBounds(game->rt.stage.get());
  for (double scale : {0.6, 1.0, 1.35}) {
    SCOPED_TRACE(scale);
    CompositeOptions o;
    o.scale = scale;
    auto surface = OffscreenCompositor::render(*game->rt.stage, {0, 0, 1066, 800}, o);
    if (const char* dir = std::getenv("GLIMMER_SHOTS"))
      OffscreenCompositor::writePng(
          surface, std::string(dir) + "/promo-won-" + std::to_string(scale) + ".png");
    // The three bands the server drew, top to bottom, in the middle column.
    const std::uint32_t bands[] = {0xe63946, 0xf1faee, 0x457b9d};
    for (int band = 0; band < 3; ++band) {
      const double y = at.y + at.height * (band * 2 + 1) / 6;
      EXPECT_EQ(pixelAt(surface, (at.x + at.width / 2) * scale, y * scale), bands[band]) << band;
    }
  }

  // A large picture is shown smaller, whole, beside the result panel.
  launch("largepicture");
  toChapters();
  showWin(4);
  picture = findVisible(*game->rt.stage, "StickerLoader/promoPicture");
  ASSERT_TRUE(picture);
  const Rect large = *picture->getBounds(game->rt.stage.get());
  EXPECT_NEAR(large.width, 220, 0.01);
  EXPECT_NEAR(large.height, 220.0 * 400 / 600, 0.01);
  const Rect panel = *g().slot("lvlwin")->findPath("levelwin_bg")->getBounds(game->rt.stage.get());
  EXPECT_LE(large.right(), panel.x);
}

}  // namespace
}  // namespace glimmer
