#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <thread>
#include <tuple>

#include "platform/display/Button.h"
#include "platform/display/TextField.h"
#include "platform/sdl/FirstWindow.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/WindowOptions.h"
#include "platform/symbols/SymbolLibrary.h"
#include "platform/time/Timer.h"
#include "platform/time/Tween.h"
#include "tests/platform/core/DemoScene.h"

namespace glimmer {
namespace {

TEST(CommandLine, GnuStyleOptions) {
  struct Case {
    std::vector<std::string> args;
    std::optional<int> exit;
    const char* inOut;
    const char* inErr;
  } cases[] = {
      {{"--help"}, 0, "Usage: glimmerlot [OPTION]...", ""},
      {{"--version"}, 0, "glimmerlot (Glimmerlot) 1.2.3", ""},
      {{"--windowed"}, std::nullopt, "", ""},
      {{"--bogus"}, 2, "", "unrecognized option '--bogus'\nTry 'glimmerlot --help'"},
      {{"--screen"}, 2, "", "requires an argument"},
      {{"--screen", "12x"}, 2, "", "invalid screen '12x'"},
      {{"--screen=800x600@-3"}, 2, "", "invalid screen"},
      {{"--screen=800x600@0"}, 2, "", "invalid screen"},
      {{"--screen=800x600@nan"}, 2, "", "invalid screen"},
      {{"--screen=800x600@inf"}, 2, "", "invalid screen"},
      {{"extra"}, 2, "", "unexpected argument 'extra'"},
  };
  for (const auto& c : cases) {
    auto cl = parseCommandLine(c.args, "glimmerlot", "1.2.3");
    EXPECT_EQ(cl.exitCode, c.exit) << c.args[0];
    EXPECT_NE(cl.out.find(c.inOut), std::string::npos) << cl.out;
    EXPECT_NE(cl.err.find(c.inErr), std::string::npos) << cl.err;
  }
  auto phone = parseCommandLine({"--screen", "1080x1920@420", "--windowed"}, "g", "1");
  ASSERT_TRUE(phone.options.screen);
  EXPECT_EQ(phone.options.screen->widthPx, 1080);
  EXPECT_EQ(phone.options.screen->heightPx, 1920);
  EXPECT_DOUBLE_EQ(phone.options.screen->dpi, 420);
  EXPECT_TRUE(phone.options.windowed);
  auto noDpi = parseCommandLine({"--screen=640x480"}, "g", "1");
  ASSERT_TRUE(noDpi.options.screen);
  EXPECT_TRUE(std::isnan(noDpi.options.screen->dpi));
}

TEST(FirstWindow, SizedForTheDensityWithinTheDisplay) {
  const double nan = std::nan("");
  struct Case {
    double dpi;
    int usableW, usableH;
    std::pair<int, int> size;
  } cases[] = {
      {96, 1920, 1080, {1066, 800}},   // an ordinary monitor
      {110, 1920, 1080, {1066, 800}},  // below 120 dpi: left alone
      {nan, 3840, 2160, {1066, 800}},  // unknown density
      {0, 3840, 2160, {1066, 800}},    {144, 3840, 2160, {1599, 1200}},  // 1.5
      {192, 3840, 2160, {2132, 1600}},                                   // 2
      {200, 3840, 2160, {2132, 1600}},                                   // rounds to the quarter: 2
      {192, 2560, 1440, {1727, 1296}},  // twice would not fit: nine tenths of the height
      {96, 1024, 700, {1066, 800}},     // a small screen: the design size, as always
      {192, 1024, 700, {1066, 800}},   {192, 0, 0, {2132, 1600}},  // no usable area known: no limit
  };
  for (const auto& c : cases)
    EXPECT_EQ(firstWindowSize(1066, 800, c.dpi, c.usableW, c.usableH), c.size)
        << c.dpi << " dpi, " << c.usableW << "x" << c.usableH;
}

// The backend in SDL's offscreen video driver: real events, real renderer, no display.
class OffscreenWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
  void SetUp() override {
    WindowOptions o;
    o.windowed = true;
    o.screen = ScreenInfo{1066, 800, 160};
    backend = std::make_unique<SdlBackend>(o);
    ASSERT_TRUE(backend->ok()) << backend->error();
    screen = library.create("introScreen");
    screen->x = 533, screen->y = 400;
    backend->stage->addChild(screen);
    button = screen->get<Button>("start_btn");
    button->addEventListener(events::kClick, [this](Event&) { ++clicks; });
    auto b = button->getBounds(backend->stage.get());
    centre = b->center();
  }
  void mouse(Uint32 type, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    std::tie(e.button.x, e.button.y) = windowPoint(centre);
    SDL_PushEvent(&e);
  }
  // Design point to window point: through the letterbox, then output pixels to window units.
  std::pair<int, int> windowPoint(Point design) {
    Point out = backend->stage->letterbox().toOutput(design);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(backend->window(), &ww, &wh);
    return {static_cast<int>(out.x * ww / backend->stage->outputWidth()),
            static_cast<int>(out.y * wh / backend->stage->outputHeight())};
  }
  void key(SDL_Scancode s) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = s;
    SDL_PushEvent(&e);
  }
  SymbolLibrary library{{GLIMMERLOT_SYMBOL_DIR}};
  std::unique_ptr<SdlBackend> backend;
  std::shared_ptr<MovieClip> screen;
  std::shared_ptr<Button> button;
  Point centre;
  int clicks = 0;
};

TEST_F(OffscreenWindow, MouseIsTouchAndSyntheticMouseFromTouchIsDropped) {
  EXPECT_EQ(backend->screen().dpi, 160);
  mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID);
  mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID);
  backend->frame();
  EXPECT_EQ(clicks, 0);
  mouse(SDL_MOUSEBUTTONDOWN, 0);
  backend->frame();
  EXPECT_TRUE(button->pressed);
  mouse(SDL_MOUSEBUTTONUP, 0);
  backend->frame();
  EXPECT_FALSE(button->pressed);
  EXPECT_EQ(clicks, 1);
}

// The window hands a press to the touch input and looks no further itself:
// one hit test for the press, one for the release, one for a move (the
// hover notice and the hand cursor share it).
TEST_F(OffscreenWindow, EachPressReleaseAndMoveIsHitTestedOnce) {
  auto looks = std::make_shared<test::CountingArea>(*button->getBounds(button.get()));
  button->addChild(looks);
  mouse(SDL_MOUSEBUTTONDOWN, 0);
  backend->frame();
  EXPECT_EQ(looks->looks, 1);
  EXPECT_TRUE(button->pressed);
  mouse(SDL_MOUSEBUTTONUP, 0);
  backend->frame();
  EXPECT_EQ(looks->looks, 2);
  EXPECT_FALSE(button->pressed);
  EXPECT_EQ(clicks, 1);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  std::tie(move.motion.x, move.motion.y) = windowPoint(centre);
  SDL_PushEvent(&move);
  backend->frame();
  EXPECT_EQ(looks->looks, 3);
}

TEST_F(OffscreenWindow, BackKeysAndLifecycle) {
  int backs = 0;
  backend->app.addEventListener(events::kKeyDown, [&](Event& e) {
    if (static_cast<KeyboardEvent&>(e).keyCode == keys::kBack) ++backs, e.preventDefault();
  });
  for (auto s : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_AC_BACK}) key(s);
  key(SDL_SCANCODE_A);
  backend->frame();
  EXPECT_EQ(backs, 3);
  SDL_Event e{};
  e.type = SDL_APP_DIDENTERBACKGROUND;
  SDL_PushEvent(&e);
  backend->frame();
  EXPECT_FALSE(backend->app.active());
  e.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&e);
  backend->frame();
  EXPECT_TRUE(backend->app.active());
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(backend->frame());
}

TEST_F(OffscreenWindow, TexturesAreMadeOnceAndTextAgainOnlyWhenItChanges) {
  auto hud = library.create("levelHud");
  hud->x = 533, hud->y = 400;
  backend->stage->addChild(hud);
  backend->frame();
  auto made = backend->stageRenderer().texturesMade();
  EXPECT_GT(made, 5u);
  for (int i = 0; i < 5; ++i) backend->frame();
  EXPECT_EQ(backend->stageRenderer().texturesMade(), made);
  hud->get<TextField>("timer_txt")->setText("87.3");
  backend->frame();
  backend->frame();
  EXPECT_EQ(backend->stageRenderer().texturesMade(), made + 1);
}

// A frame that would show what the last one showed is neither drawn nor
// presented; any change of what is shown (a move, a text, a press, the
// window's pixels lost) is.
TEST_F(OffscreenWindow, OnlyFramesThatShowSomethingNewArePresented) {
  backend->frame();
  const long first = backend->framesPresented();
  EXPECT_EQ(first, 1);
  for (int i = 0; i < 3; ++i) backend->frame();
  EXPECT_EQ(backend->framesPresented(), first) << "a still screen is not drawn again";
  EXPECT_EQ(backend->framesRun(), 4);
  auto hud = library.create("levelHud");
  hud->x = 533, hud->y = 400;
  const std::function<void()> changes[] = {
      [&] { screen->x += 1; },
      [&] { screen->alpha = 0.5; },
      [&] { screen->colorTransform.redMultiplier = 0.5; },
      [&] { backend->stage->addChild(hud); },
      [&] { hud->get<TextField>("timer_txt")->setText("42.0"); },
      [&] { button->pressed = true; },
      [&] { backend->stageRenderer().invalidate(); },
  };
  long presented = backend->framesPresented();
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    backend->frame();
    EXPECT_EQ(backend->framesPresented(), presented + 1) << "change " << i;
    backend->frame();
    EXPECT_EQ(backend->framesPresented(), presented + 1) << "still after change " << i;
    presented = backend->framesPresented();
  }
}

// Between frames the loop sleeps until the next due callback (the stage's
// own timeline step at the latest), or an event wakes it; while a tween
// runs it keeps to about 60 frames a second.
TEST_F(OffscreenWindow, TheLoopSleepsUntilSomethingIsDueOrAnEventComes) {
  auto waited = [&] {
    Uint64 t0 = SDL_GetPerformanceCounter();
    backend->waitForNextFrame(t0);
    return static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
  };
  // A playing clip gives the loop a timeline step to wake for.
  auto playing = std::make_shared<MovieClip>();
  playing->setTimeline(10, {});
  backend->stage->addChild(playing);
  playing->play();
  // The window's own first events (shown, exposed, focus) end the first waits.
  for (int i = 0; i < 10; ++i) backend->frame(), waited();
  double longest = 0;
  for (int i = 0; i < 5; ++i) {
    backend->frame();
    double gapMs = static_cast<double>(backend->clock.nextDue() - backend->clock.now()) / 1000;
    ASSERT_GT(gapMs, 0);
    ASSERT_LE(gapMs, 1000.0 / Stage::kFrameRate + 1);
    double w = waited();
    EXPECT_LE(w, gapMs + 15) << "it wakes for what is due";
    longest = std::max(longest, w);
  }
  EXPECT_GE(longest, 5.0) << "and sleeps until then";
  backend->frame();
  key(SDL_SCANCODE_A);
  EXPECT_LT(waited(), 5.0) << "a pending event ends the wait at once";
  backend->frame();
  auto tween = Tween::start(
      backend->clock, [](double) {}, 0, 1, 1000);
  backend->frame();
  double w = waited();
  EXPECT_GT(w, 5.0);
  EXPECT_LT(w, 40.0);
  tween->stop();
  tween.reset();

  // Nothing moves: nothing is due, and only a task posted from another
  // thread ends the wait, soon after it is posted.
  playing->stop();
  // The step that finds nothing playing is the last one due.
  for (int i = 0; i < 5 && backend->clock.nextDue() >= 0; ++i) waited(), backend->frame();
  ASSERT_EQ(backend->clock.nextDue(), -1);
  bool ran = false;
  std::thread poster([this, &ran] {
    SDL_Delay(150);
    backend->tasks.post([&ran] { ran = true; });
  });
  w = waited();
  poster.join();
  EXPECT_GE(w, 140.0) << "a still screen does not wake the loop";
  EXPECT_LT(w, 400.0) << "a posted task wakes it";
  backend->frame();
  EXPECT_TRUE(ran);
}

TEST_F(OffscreenWindow, ClockFollowsRealTime) {
  backend->frame();
  TimeUs before = backend->clock.now();
  SDL_Delay(50);
  backend->frame();
  EXPECT_GE(backend->clock.now() - before, 45'000);
}

}  // namespace
}  // namespace glimmer
