/*
 * Checks how the desktop window's state survives from one run to the next, and how the player's
 * keys and the stage's requests move it in and out of full screen. The first test drives the state
 * file's reader and writer directly. The others share a fixture that opens an SdlBackend on a
 * state file in a fresh temporary directory, pushes SDL events into the queue and runs single
 * frames to have them handled. Closing one backend before opening the next stands for restarting
 * the program, since the state is written at close.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/WindowState.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

// Width and height stand or fall together, while fullScreen is judged by itself: the quoted "700"
// drops both sizes to 0 yet keeps the valid false. A missing or wrongly typed fullScreen, such as
// 0, gives true. A fractional, negative or huge size, such as 99999, counts as no size.
TEST(WindowState, FieldsFallBackOneByOne) {
  // mkdtemp overwrites the XXXXXX in place, so it needs a writable string that ends in them.
  std::string pattern = (fs::temp_directory_path() / "glimmerlot-ws-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  fs::path file = dir / "window.json";
  struct Case {
    const char* text;  // nullptr: no file
    int width, height;
    bool full;
  } cases[] = {
      {nullptr, 0, 0, true},
      {"not json", 0, 0, true},
      {"[1, 2]", 0, 0, true},
      {R"({"width": 900, "height": 700, "fullScreen": false})", 900, 700, false},
      {R"({"width": 900, "height": "700", "fullScreen": false})", 0, 0, false},
      {R"({"width": 900.5, "height": 700, "fullScreen": 0})", 0, 0, true},
      {R"({"width": 99999, "height": 700})", 0, 0, true},
      {R"({"width": -4, "height": 700, "fullScreen": true})", 0, 0, true},
  };
  for (const auto& c : cases) {
    // Removed each time so that the nullptr case really finds no file.
    fs::remove(file);
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read back.
    if (c.text) std::ofstream(file) << c.text;
    auto s = readWindowState(file);
    EXPECT_EQ(s.width, c.width) << (c.text ? c.text : "(none)");
    EXPECT_EQ(s.height, c.height) << (c.text ? c.text : "(none)");
    EXPECT_EQ(s.fullScreen, c.full) << (c.text ? c.text : "(none)");
  }
  ASSERT_TRUE(writeWindowState(file, {640, 480, false, 1920, 1080}));
  auto back = readWindowState(file);
  EXPECT_EQ(back.width, 640);
  EXPECT_EQ(back.height, 480);
  EXPECT_FALSE(back.fullScreen);
  EXPECT_EQ(back.fullWidth, 1920);
  EXPECT_EQ(back.fullHeight, 1080);
  EXPECT_FALSE(fs::exists(dir / "window.json.new"));
  // Missing parent directories make the write return false; the default state passed here plays no
  // part.
  EXPECT_FALSE(writeWindowState(dir / "no" / "such" / "window.json", {}));
  fs::remove_all(dir);
}

// Successive runs of the window in SDL's offscreen driver, sharing one state file.
class DesktopWindow : public ::testing::Test {
 protected:
  // SDL reads this variable when its video starts, so it must be set before the first backend
  // exists; the 1 replaces a value already in the environment.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "glimmerlot-win-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  void TearDown() override {
    // Closing the backend writes into dir, so it has to go before the directory is removed.
    backend.reset();
    fs::remove_all(dir);
  }
  WindowOptions options(bool windowed = false) const {
    WindowOptions o;
    o.windowed = windowed;
    o.stateFile = (dir / "window.json").string();
    // Short enough for the cursor test's 60 ms waits to outlast it.
    o.cursorHideMs = 40;
    return o;
  }
  void open(bool windowed = false) {
    // Reset explicitly because make_unique would otherwise build the new backend before the
    // assignment destroyed the old one, and it would read the file too early.
    backend.reset();  // the previous run saves its state as it closes
    backend = std::make_unique<SdlBackend>(options(windowed));
    ASSERT_TRUE(backend->ok()) << backend->error();
    backend->frame();
  }
  // Runs a frame after queuing the press, so its effect can be checked as soon as this returns.
  // Only the scancode, modifiers and repeat flag are filled in.
  void key(SDL_Scancode s, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = s;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
    backend->frame();
  }
  std::pair<int, int> size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(backend->window(), &w, &h);
    return {w, h};
  }
  fs::path dir;
  std::unique_ptr<SdlBackend> backend;
};

TEST_F(DesktopWindow, FullScreenKeysSwitchAndTheChoiceAndSizeOutliveTheRun) {
  open();
  EXPECT_TRUE(backend->fullScreen());  // a first run starts full screen
  int backs = 0;
  // Counts kBack presses that reach the app; leaving full screen with F11 must not produce one.
  backend->app.addEventListener(events::kKeyDown, [&](Event& e) {
    if (static_cast<KeyboardEvent&>(e).keyCode == keys::kBack) ++backs;
  });
  key(SDL_SCANCODE_F11);
  EXPECT_FALSE(backend->fullScreen());
  // With no remembered size, the window takes its default one.
  EXPECT_EQ(size(), std::make_pair(1066, 800));
  EXPECT_EQ(backend->stage->displayState, DisplayState::Normal);
  SDL_SetWindowSize(backend->window(), 900, 700);
  backend->frame();
  EXPECT_EQ(backs, 0);

  open();
  EXPECT_FALSE(backend->fullScreen());
  EXPECT_EQ(size(), std::make_pair(900, 700));
  key(SDL_SCANCODE_RETURN);  // Enter alone does nothing
  // A held key sends repeats; if they counted, the window would flip back and forth.
  key(SDL_SCANCODE_F11, KMOD_NONE, /*repeat=*/true);
  EXPECT_FALSE(backend->fullScreen());
  key(SDL_SCANCODE_RETURN, KMOD_LALT);
  EXPECT_TRUE(backend->fullScreen());
  EXPECT_EQ(backend->stage->displayState, DisplayState::FullScreenInteractive);
  key(SDL_SCANCODE_KP_ENTER, KMOD_RALT);
  EXPECT_FALSE(backend->fullScreen());
  key(SDL_SCANCODE_F11);
  EXPECT_TRUE(backend->fullScreen());

  open();
  EXPECT_TRUE(backend->fullScreen());
  key(SDL_SCANCODE_F11);
  EXPECT_EQ(size(), std::make_pair(900, 700));  // kept while the window was full screen
  // The file still holds what the second run left when it closed in full screen, although this run
  // has since switched to a window.
  auto saved = readWindowState(dir / "window.json");
  EXPECT_TRUE(saved.fullScreen);  // written as a run closes, not before
  backend.reset();
  saved = readWindowState(dir / "window.json");
  EXPECT_FALSE(saved.fullScreen);
  EXPECT_EQ(saved.width, 900);
  EXPECT_EQ(saved.height, 700);
}

// Before the window opens, the program knows the size its output will have
// (and can draw its first screen at that size meanwhile): the window's
// remembered size, or full screen's size the last time; not the very first
// full-screen start, which only the display can tell.
TEST_F(DesktopWindow, TheOutputSizeIsKnownAheadExceptAtTheFirstFullScreenStart) {
  using Size = std::optional<std::pair<int, int>>;
  EXPECT_EQ(SdlBackend::expectedOutputSize(options()), Size{});
  EXPECT_EQ(SdlBackend::expectedOutputSize(options(/*windowed=*/true)), Size({1066, 800}));
  open();
  ASSERT_TRUE(backend->fullScreen());
  // Measured rather than written out, because it depends on the display.
  const Size full{{backend->stage->outputWidth(), backend->stage->outputHeight()}};
  // The detour through a 900x700 window and back leaves both a window size and a full-screen size
  // to remember, so each kind of start can be predicted below.
  key(SDL_SCANCODE_F11);
  SDL_SetWindowSize(backend->window(), 900, 700);
  backend->frame();
  key(SDL_SCANCODE_F11);
  backend.reset();
  EXPECT_EQ(SdlBackend::expectedOutputSize(options()), full);
  EXPECT_EQ(SdlBackend::expectedOutputSize(options(/*windowed=*/true)), Size({900, 700}));
  open();
  EXPECT_EQ((Size{{backend->stage->outputWidth(), backend->stage->outputHeight()}}), full);
}

TEST_F(DesktopWindow, AWindowThePlayerKeepsIgnoresTheStagesRequestsAndWindowedLeavesTheChoice) {
  open(/*windowed=*/true);
  EXPECT_FALSE(backend->fullScreen());
  backend->stage->displayState = DisplayState::FullScreenInteractive;
  backend->frame();
  EXPECT_FALSE(backend->fullScreen());
  backend.reset();
  // --windowed is for one run: the next still starts full screen.
  EXPECT_TRUE(readWindowState(dir / "window.json").fullScreen);

  open();
  // This time the window is the player's choice by key, not by option, and it must hold against
  // the stage just the same.
  key(SDL_SCANCODE_F11);
  backend->stage->displayState = DisplayState::FullScreenInteractive;
  backend->frame();
  EXPECT_FALSE(backend->fullScreen());
  // Once the player is back in full screen, the stage's state is followed again.
  key(SDL_SCANCODE_F11);
  backend->stage->displayState = DisplayState::Normal;
  backend->frame();
  EXPECT_FALSE(backend->fullScreen());
}

TEST_F(DesktopWindow, ARememberedSizeOpensReadableAndWithinTheDisplay) {
  open(/*windowed=*/true);  // SDL's video is up while a backend lives
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  // Too small a size is raised to 320x240, and too large a one is cut to the display's usable
  // area.
  struct Case {
    int width, height, wantW, wantH;
  } cases[] = {
      {100, 50, 320, 240},
      {usable.w + 500, usable.h + 400, usable.w, usable.h},
  };
  for (const auto& c : cases) {
    // Closed first, or its own save would overwrite the state prepared on the next line. That
    // state has fullScreen false so that the next run opens as a window with a size to measure.
    backend.reset();
    ASSERT_TRUE(writeWindowState(dir / "window.json", {c.width, c.height, false}));
    open();
    EXPECT_EQ(size(), std::make_pair(c.wantW, c.wantH)) << c.width << "x" << c.height;
  }
}

// With a screen given, the window takes that screen's 480x320, and even a full-screen switch
// followed by a close writes no state file, though a path for it is set.
TEST_F(DesktopWindow, APretendedDeviceLeavesTheMemoryAlone) {
  WindowOptions o;
  o.windowed = true;
  o.screen = ScreenInfo{480, 320, 160};
  o.stateFile = (dir / "window.json").string();
  backend = std::make_unique<SdlBackend>(o);
  ASSERT_TRUE(backend->ok()) << backend->error();
  EXPECT_EQ(size(), std::make_pair(480, 320));
  key(SDL_SCANCODE_F11);
  backend.reset();
  EXPECT_FALSE(fs::exists(dir / "window.json"));
}

TEST_F(DesktopWindow, CursorHidesWhenStillInFullScreenAndReturnsOnMovement) {
  open();
  EXPECT_FALSE(backend->cursorHidden());
  // Longer than the 40 ms limit; the frame that follows is where the hiding takes effect.
  SDL_Delay(60);
  backend->frame();
  EXPECT_TRUE(backend->cursorHidden());
  // SDL_QUERY reports SDL's own cursor state without changing it, so the backend's flag is checked
  // against what SDL really shows.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 10, e.motion.y = 10;
  SDL_PushEvent(&e);
  backend->frame();
  EXPECT_FALSE(backend->cursorHidden());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  // In a window the cursor stays, however still.
  key(SDL_SCANCODE_F11);
  SDL_Delay(60);
  backend->frame();
  EXPECT_FALSE(backend->cursorHidden());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace
}  // namespace glimmer
