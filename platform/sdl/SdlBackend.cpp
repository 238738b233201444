#include "platform/sdl/SdlBackend.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "platform/display/Button.h"
#include "platform/log/Diagnostics.h"
#include "platform/sdl/FirstWindow.h"
#include "platform/sdl/WindowIcon.h"
#include "platform/sdl/WindowState.h"

namespace glimmer {

namespace {

bool isBackKey(SDL_Scancode s) {
  return s == SDL_SCANCODE_ESCAPE || s == SDL_SCANCODE_BACKSPACE || s == SDL_SCANCODE_AC_BACK;
}

// F11, or Alt with either Enter key: the desktop's usual full-screen switches.
bool isFullScreenKey(const SDL_Keysym& k) {
  if (k.scancode == SDL_SCANCODE_F11) return true;
  return (k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER) &&
         (k.mod & KMOD_ALT);
}

// The longest the loop sleeps with nothing due.
constexpr double kMaxWaitMs = 50;
// Pixels let go beyond this (a screen that left, a screen's art made ahead
// taken in) have the heap give its free pages back before the loop waits.
constexpr std::size_t kGiveBackBytes = 2 * 1024 * 1024;

// The smallest remembered size a window opens at, so a run left at a sliver
// does not start the next one as a sliver.
constexpr int kMinWidth = 320, kMinHeight = 240;

// The window icon's side in pixels: what window lists and task bars show
// (they scale it down for smaller places).
constexpr int kIconSize = 64;

}  // namespace

SdlBackend::Plan SdlBackend::plan(const WindowOptions& options) {
  Plan p;
  // A pretended device (--screen) sizes its own window and leaves the memory alone.
  if (!options.stateFile.empty() && !options.screen)
    p.remembered = readWindowState(options.stateFile);
  p.startFull = !options.windowed && p.remembered.fullScreen;
  p.width = static_cast<int>(Stage::kDesignWidth),
  p.height = static_cast<int>(Stage::kDesignHeight);
  if (p.remembered.width > 0)
    p.width = std::max(p.remembered.width, kMinWidth),
    p.height = std::max(p.remembered.height, kMinHeight);
  if (options.screen) p.width = options.screen->widthPx, p.height = options.screen->heightPx;
  return p;
}

std::optional<std::pair<int, int>> SdlBackend::expectedOutputSize(const WindowOptions& options) {
  Plan p = plan(options);
  if (!p.startFull) return std::make_pair(p.width, p.height);
  // Full screen, the size it had last time: displays seldom change.
  if (p.remembered.fullWidth > 0)
    return std::make_pair(p.remembered.fullWidth, p.remembered.fullHeight);
  return std::nullopt;
}

namespace {

// Whether the comma-separated driver list of SDL_VIDEODRIVER names `driver`.
bool asked(const char* list, const std::string& driver) {
  if (!list) return false;
  std::string all = list;
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = all.find(',', start);
    if (end == std::string::npos) end = all.size();
    if (all.compare(start, end - start, driver) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string SdlBackend::unseenDriverRefusal() {
  // With no display SDL falls back to drivers that show nothing: the game
  // would run unseen, holding its data directory. Only asked for by name.
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current ? current : "";
  if (driver != "offscreen" && driver != "dummy") return {};
  if (asked(SDL_getenv("SDL_VIDEODRIVER"), driver)) return {};
  return "no display to open a window on (neither X11 nor Wayland answered; DISPLAY or "
         "WAYLAND_DISPLAY names the display, SDL_VIDEODRIVER=" +
         driver + " runs without one)";
}

void SdlBackend::startBeforeThreads() {
  // Held to the process's end; SDL counts each start, so the backend's own
  // start and stop are unaffected.
  SDL_InitSubSystem(SDL_INIT_EVENTS);
}

SdlBackend::SdlBackend(const WindowOptions& options)
    : stage(Stage::create(clock)), touch(stage), options_(options) {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // One tap counts once: neither synthetic mouse from touch nor the reverse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The software renderer presents through OpenGL unless told not to; measured
  // under Xvfb, plain framebuffer presenting starts faster and draws a level
  // frame in a quarter of the time. The environment still has the last word.
  if (const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
      driver && SDL_strcmp(driver, "software") == 0)
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot start SDL video: ") + SDL_GetError();
    return;
  }
  if (std::string refused = unseenDriverRefusal(); !refused.empty()) {
    error_ = refused;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  const Plan p = plan(options);
  chosenFullScreen_ = p.remembered.fullScreen;
  fullW_ = p.remembered.fullWidth, fullH_ = p.remembered.fullHeight;
  const bool startFull = p.startFull;
  keepWindow_ = !startFull;
  int w = p.width, h = p.height;
  if (p.remembered.width > 0 && !options.screen) {
    // A size remembered from a larger display must still fit this one.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
      w = std::min(w, usable.w), h = std::min(h, usable.h);
  }
  if (p.remembered.width <= 0 && !options.screen) {
    // The first start on this display: as large as its density asks for.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
    std::tie(w, h) = firstWindowSize(w, h, displayDensity(), usable.w, usable.h);
  }
  if (options.screen) {
    SDL_Rect usable;
    if (options.windowed && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
        (w > usable.w || h > usable.h)) {
      double k = std::min(0.9 * usable.w / w, 0.9 * usable.h / h);
      w = static_cast<int>(w * k), h = static_cast<int>(h * k);
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (startFull) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  windowedW_ = w, windowedH_ = h;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, flags);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    error_ = std::string("cannot create a renderer: ") + SDL_GetError();
    return;
  }
  stageRenderer_ = std::make_unique<StageRenderer>(renderer_);
  stage->displayState = startFull ? DisplayState::FullScreenInteractive : DisplayState::Normal;
  shownState_ = stage->displayState;
  syncOutputSize();
  if (options.screen) {
    screen_ = *options.screen;
  } else {
    screen_.widthPx = stage->outputWidth();
    screen_.heightPx = stage->outputHeight();
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0)
      screen_.widthPx = mode.w, screen_.heightPx = mode.h;
    float ddpi = 0;
    screen_.dpi =
        SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0
            ? ddpi
            : std::numeric_limits<double>::quiet_NaN();
  }
  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  startTicks_ = SDL_GetPerformanceCounter();
  lastPointerMs_ = SDL_GetTicks64();
  // Work posted from other threads wakes a loop asleep on its events.
  wakeEvent_ = SDL_RegisterEvents(1);
  if (wakeEvent_ != static_cast<Uint32>(-1)) {
    tasks.setWaker([type = wakeEvent_] {
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    });
  }
}

SdlBackend::~SdlBackend() {
  tasks.setWaker(nullptr);
  saveState();
  stageRenderer_.reset();
  if (hand_) SDL_FreeCursor(hand_);
  if (arrow_) SDL_FreeCursor(arrow_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::syncOutputSize() {
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0 && ow > 0 && oh > 0 &&
      (ow != stage->outputWidth() || oh != stage->outputHeight()))
    stage->setOutputSize(ow, oh);
  if (fullScreen() && ow > 0 && oh > 0) fullW_ = ow, fullH_ = oh;
}

void SdlBackend::syncDisplayState() {
  if (stage->displayState == shownState_) return;
  shownState_ = stage->displayState;
  // A window the player asked for (--windowed, F11) stays whatever the stage asks.
  if (keepWindow_) return;
  setFullScreen(shownState_ == DisplayState::FullScreenInteractive);
}

bool SdlBackend::fullScreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::setFullScreen(bool on) {
  if (on == fullScreen()) return;
  if (on) noteWindowedSize();
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Without a window manager nothing restores the size the window had.
  if (!on && windowedW_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
  syncOutputSize();
}

void SdlBackend::toggleFullScreen() {
  if (!ok()) return;
  bool on = !fullScreen();
  setFullScreen(on);
  keepWindow_ = !on;
  chosenFullScreen_ = on;
  stage->displayState = shownState_ =
      on ? DisplayState::FullScreenInteractive : DisplayState::Normal;
  pointerMoved();  // the idle time starts again in the new mode
}

void SdlBackend::noteWindowedSize() {
  if (fullScreen()) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w > 0 && h > 0) windowedW_ = w, windowedH_ = h;
}

void SdlBackend::saveState() const {
  if (options_.stateFile.empty() || options_.screen || !window_) return;
  writeWindowState(options_.stateFile, {windowedW_, windowedH_, chosenFullScreen_, fullW_, fullH_});
}

void SdlBackend::pointerMoved() {
  lastPointerMs_ = SDL_GetTicks64();
  if (!cursorHidden_) return;
  SDL_ShowCursor(SDL_ENABLE);
  cursorHidden_ = false;
}

void SdlBackend::hideIdleCursor() {
  if (!fullScreen()) {
    if (cursorHidden_) pointerMoved();
    return;
  }
  if (cursorHidden_ ||
      SDL_GetTicks64() - lastPointerMs_ < static_cast<Uint64>(options_.cursorHideMs))
    return;
  SDL_ShowCursor(SDL_DISABLE);
  cursorHidden_ = true;
}

Point SdlBackend::windowToDesign(double wx, double wy) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // High-DPI: the window is measured in points, the output in pixels.
  double px = wx * stage->outputWidth() / std::max(ww, 1);
  double py = wy * stage->outputHeight() / std::max(wh, 1);
  return stage->letterbox().toDesign({px, py});
}

void SdlBackend::updateCursor(Point design) {
  // The touch input's look at the point serves the cursor too.
  Button* b = buttonOf(touch.hover(design).get());
  bool hand = b && b->enabled && b->useHandCursor;
  if (hand == handShown_) return;
  handShown_ = hand;
  SDL_SetCursor(hand ? hand_ : arrow_);
}

void SdlBackend::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      pointerMoved();
      if (e.button.button != SDL_BUTTON_LEFT) break;
      Point p = windowToDesign(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        touch.down(0, p);
      else
        touch.up(0, p);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointerMoved();
      // Looked up once the frame is drawn, when its art is measured.
      cursorAt_ = windowToDesign(e.motion.x, e.motion.y);
      // With the button held the mouse is a finger dragging.
      if (e.motion.state & SDL_BUTTON_LMASK) touch.move(0, *cursorAt_);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      pointerMoved();
      // The wheel zooms about the cursor, a notch at a time (trackpads give parts of one).
      double notches = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // Where the pointer stood when the wheel turned, not where it is now.
      if (notches != 0)
        touch.zoomAt(windowToDesign(e.wheel.mouseX, e.wheel.mouseY),
                     std::pow(TouchInput::kWheelStep, notches));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      Point p = stage->letterbox().toDesign(
          {e.tfinger.x * stage->outputWidth(), e.tfinger.y * stage->outputHeight()});
      int id = static_cast<int>(e.tfinger.fingerId & 0x3fffffff) + 1;
      if (e.type == SDL_FINGERDOWN)
        touch.down(id, p);
      else if (e.type == SDL_FINGERMOTION)
        touch.move(id, p);
      else
        touch.up(id, p);
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (isFullScreenKey(e.key.keysym))
        toggleFullScreen();
      else if (isBackKey(e.key.keysym.scancode))
        app.keyDown(keys::kBack);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Another window has the keyboard; this one still shows.
          if (touch.activePointer()) touch.cancel(*touch.activePointer());
          app.focusLost();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          if (touch.activePointer()) touch.cancel(*touch.activePointer());
          app.deactivate();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          app.activate();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          noteWindowedSize();
          syncOutputSize();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          // The window system may have dropped what the window showed.
          stageRenderer_->invalidate();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          quit_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      app.deactivate();
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      app.activate();
      break;
    default:
      break;
  }
}

bool SdlBackend::frame() {
  if (!ok()) return false;
  // Twice: waiting for events leaves SDL's end-of-poll marker in its queue,
  // and whatever arrived after the marker would otherwise wait a frame.
  SDL_Event e;
  for (int pass = 0; pass < 2; ++pass) {
    while (SDL_PollEvent(&e)) {
      handle(e);
      tasks.drain();
    }
  }
  Uint64 now = SDL_GetPerformanceCounter() - startTicks_;
  TimeUs t = static_cast<TimeUs>(static_cast<double>(now) * 1e6 /
                                 static_cast<double>(SDL_GetPerformanceFrequency()));
  tasks.drain();
  if (t > clock.now()) clock.advanceTo(t);
  tasks.drain();
  for (auto& h : hooks_) h();
  syncDisplayState();
  hideIdleCursor();
  // A screen where nothing moved is neither drawn nor presented again.
  if (stageRenderer_->draw(*stage)) presented();
  if (cursorAt_) updateCursor(*cursorAt_);
  cursorAt_.reset();
  ++frames_;
  if (options_.exitAfterFrames > 0 && frames_ >= options_.exitAfterFrames) quit_ = true;
  return !quit_ && !app.exitRequested();
}

bool SdlBackend::presentNow() {
  if (!ok()) return false;
  syncOutputSize();
  if (!stageRenderer_->draw(*stage)) return false;
  presented();
  return true;
}

void SdlBackend::presented() {
  SDL_RenderPresent(renderer_);
  if (++presented_ > 1) return;
  // The icon is drawn from art: set once the first picture is up, which it
  // would otherwise hold back by 1-3 ms.
  if (!options_.iconFile.empty()) {
    std::string why;
    if (!setWindowIcon(window_, options_.iconFile, kIconSize, why))
      diagnostic() << "no window icon: " << why << "\n";
  }
  if (firstPresent_) firstPresent_();
}

void SdlBackend::waitForNextFrame(Uint64 frameStart, double maxMs) {
  // Freed pixels stay in the heap until it is told (about 0.7 ms, in the
  // wait between frames): level 2's peak 2-3 MB lower, 20 levels' 4 MB.
  if (stageRenderer_->takeFreedBytes() >= kGiveBackBytes) malloc_trim(0);
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  double spentMs = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) * 1000.0 / freq;
  if (clock.observing()) {
    // A tween moves on every step: about 60 frames a second, held to that
    // where vsync does nothing (a virtual display); input still comes at once.
    if (spentMs < 15) SDL_WaitEventTimeout(nullptr, static_cast<int>(16 - spentMs));
    return;
  }
  // Nothing changes before the next event, posted task (it comes as an
  // event) or due callback (a timeline step, a timer): sleep until the first
  // of them. Only work polled here (network transfers) and the idle cursor
  // of full screen have waits of their own.
  std::optional<double> untilMs;
  auto atMost = [&untilMs](double ms) { untilMs = std::min(untilMs.value_or(ms), ms); };
  if (std::isfinite(maxMs)) atMost(maxMs - spentMs);
  if (std::any_of(busy_.begin(), busy_.end(), [](const auto& b) { return b(); }))
    atMost(kMaxWaitMs);
  // Sharp pictures for a zoom are being made: shown the frame after they are.
  if (stageRenderer_->sharpening()) atMost(1000.0 / 60);
  if (fullScreen() && !cursorHidden_)
    atMost(static_cast<double>(options_.cursorHideMs) -
           static_cast<double>(SDL_GetTicks64() - lastPointerMs_));
  if (TimeUs due = clock.nextDue(); due >= 0) {
    Uint64 now = SDL_GetPerformanceCounter() - startTicks_;
    double nowUs = static_cast<double>(now) * 1e6 / freq;
    atMost((static_cast<double>(due) - nowUs) / 1000.0);
  }
  if (!untilMs) {
    SDL_WaitEvent(nullptr);
  } else if (*untilMs > 0) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(*untilMs)));
  }
}

int SdlBackend::run() {
  if (!ok()) return 1;
  while (true) {
    Uint64 start = SDL_GetPerformanceCounter();
    if (!frame()) break;
    waitForNextFrame(start);
  }
  // The player is done with the window: what is left to close (the save's
  // last write, the services) happens out of sight.
  SDL_HideWindow(window_);
  return 0;
}

}  // namespace glimmer
