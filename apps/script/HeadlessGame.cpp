/*
 * Runs the game without a window, on a clock that moves only when told to, and reports its state
 * as JSON. The constructor sets up the device and stage and builds the game, start() puts it on
 * the stage, wait() moves time and serves web requests, and dump() gathers what can be observed.
 * With the real network on, virtual time is held to the pace of real time while a request is in
 * flight, and jumps ahead otherwise. Dumps keep their place in the event and link logs, so each
 * reports only what is new since the last.
 */
#include "HeadlessGame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

#include "game/app/SaveWatch.h"
#include "game/assets/SoundManager.h"
#include "game/flow/GameClass.h"
#include "game/play/LevelPlay.h"
#include "game/play/PictureZoom.h"
#include "game/rules/PlayRules.h"
#include "game/services/AdHelper.h"
#include "game/services/AndroidPNSHelper.h"
#include "platform/log/Diagnostics.h"

namespace glimmer {

// Lists are converted element by element through this same function, so nested lists keep their
// shape.
nlohmann::json toJson(const StoreValue& v) {
  switch (v.type()) {
    case StoreValue::Type::Null:
      return nullptr;
    case StoreValue::Type::Bool:
      return *v.asBool();
    case StoreValue::Type::Int:
      return *v.asInt();
    case StoreValue::Type::Number:
      return *v.asNumber();
    case StoreValue::Type::Text:
      return *v.asText();
    case StoreValue::Type::List: {
      auto out = nlohmann::json::array();
      for (const auto& e : *v.asList()) out.push_back(toJson(e));
      return out;
    }
  }
  return nullptr;
}

namespace {

HeadlessNet netOf(const HeadlessGame::Options& o) {
  HeadlessNet net;
  net.real = o.realNetwork;
  net.http.totalTimeoutMs = o.settings.requestTimeoutMs;
  // Connecting may not take longer than the whole request is allowed; a shorter default stays as
  // it is.
  net.http.connectTimeoutMs = std::min(net.http.connectTimeoutMs, o.settings.requestTimeoutMs);
  net.probeUrl = o.settings.probeUrl();
  return net;
}

// Steps of virtual time while a request is in flight on the real network.
constexpr int kPacedStepMs = 5;

}  // namespace

HeadlessGame::HeadlessGame(Options o)
    : options(std::move(o)),
      services(rt, options.dataDir, netOf(options)),
      library(options.artDirs) {
  // The device and the stage get their size before the game is built below, so code that asks for
  // it during construction already finds the screen the options describe.
  services.device.width = options.screenWidth;
  services.device.height = options.screenHeight;
  services.device.density = options.screenDpi;
  // The stage fills the device's screen, as the window's fills the window.
  rt.stage->setOutputSize(static_cast<int>(std::lround(options.screenWidth)),
                          static_cast<int>(std::lround(options.screenHeight)));
  ctx_ = std::make_unique<GameContext>(GameContext{rt.clock, rt.stage, rt.app, rt.touch, library,
                                                   services.services(), options.settings,
                                                   options.seed});
  run_ = std::make_unique<GameRun>(*ctx_, options.soundDir);
  root_ = run_->root();
}

HeadlessGame::~HeadlessGame() {
  // The run was built on the context, so it is let go here, in the body, while the context and the
  // other members still exist. The extra hold on the root goes first.
  root_.reset();
  run_.reset();
}

void HeadlessGame::start() {
  rt.stage->addChild(root_);
}

void HeadlessGame::poll() {
  const auto start = std::chrono::steady_clock::now();
  services.http.poll();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  // Covers the polls made here. The paced ones in wait() are left out, since they are given time
  // to wait and would drown the figure.
  longestPollMs_ = std::max(longestPollMs_, took.count());
}

void HeadlessGame::wait(double ms) {
  // With no real network there is nothing to keep pace with: the whole span passes in one step,
  // and one poll afterwards serves what came up in it.
  if (!services.realNetwork()) {
    rt.advance(ms);
    poll();
    return;
  }
  auto& clock = rt.clock;
  const TimeUs end = clock.now() + msToUs(ms);
  while (true) {
    // Polled before the end is tested, so even a wait of 0 ms serves requests once.
    poll();
    if (clock.now() >= end) break;
    if (services.http.pending() == 0) {
      // Up to the next due callback only: it may start a request.
      const TimeUs next = clock.nextDue();
      // A negative `next` means nothing is due. In a wait of 20 ms with a callback due at 7, the
      // first step is 7 ms; the loop then polls and looks again before the other 13. A callback
      // already overdue gives a step of zero, not a negative one.
      const TimeUs to = next < 0 || next > end ? end : std::max(next, clock.now());
      rt.advance(static_cast<double>(to - clock.now()) / 1000.0);
      continue;
    }
    const auto before = std::chrono::steady_clock::now();
    services.http.poll(kPacedStepMs);
    const std::chrono::duration<double, std::milli> real =
        std::chrono::steady_clock::now() - before;
    // The clock moves by the real time the poll took, so timeouts in the game do not outrun the
    // answer, and never past the end: a poll of 3.2 ms with 1.5 ms left advances 1.5.
    const double step = std::min(real.count(), static_cast<double>(end - clock.now()) / 1000.0);
    rt.advance(step);
  }
}

GameClass& HeadlessGame::game() {
  // Not checked for null, so the root must hold its game clip when this is called.
  return *root_->game_mc;
}

bool HeadlessGame::promoOnShow() const {
  return findVisible(*rt.stage, "StickerLoader/promoPicture") != nullptr;
}

nlohmann::json HeadlessGame::saveState() {
  // Called once the writes have settled, so durable means on the disk.
  auto& watch = *root_->saveWatch;
  // The check comes first so that the durable flag and the error below reflect the store as it is
  // now. Without a store, durable is false.
  watch.check();
  const bool durable = root_->saveStore && watch.durable();
  return {
      {"durable", durable},
      {"error", watch.error().empty() ? nlohmann::json(nullptr) : nlohmann::json(watch.error())}};
}

namespace {

// The pictures' zoom and where each difference lies at 1x, in px of the left picture.
void zoomState(LevelPlay* play, nlohmann::json& out) {
  using nlohmann::json;
  // Both keys are set before the early return, so a reader of the dump finds them even when no
  // level is in play.
  out["zoom"] = nullptr;
  out["differences"] = json::array();
  if (!play || !play->zoom || !play->bg) return;
  const PictureZoom& zoom = *play->zoom;
  out["zoom"] = {{"factor", zoom.factor()}, {"centre", {zoom.centre().x, zoom.centre().y}}};
  const std::string level = std::to_string(run().levelNO);
  for (int k = 1; k <= rules::kDrawnDifferences; ++k) {
    auto spot = play->bg->findPath("difference_" + level + "_" + std::to_string(k));
    // A spot the level does not have is skipped, so entries may have gaps; "number" identifies a
    // difference, not its position in the array.
    if (!spot) continue;
    const auto rect = zoom.placeAtOne(*spot);
    const auto& held = play->withheld;
    const bool withheld = std::find(held.begin(), held.end(), k) != held.end();
    // A found difference is one whose spot is hidden. Withheld ones are ruled out first, so that a
    // hidden spot among them is not reported as found.
    out["differences"].push_back(
        {{"number", k},
         {"rect", rect ? json{rect->x, rect->y, rect->width, rect->height} : json(nullptr)},
         {"found", !withheld && !spot->visible},
         {"withheld", withheld}});
  }
}

// Where a level's pictures and display stand, in px of the screen.
void layoutState(LevelPlay* play, const Stage& stage, nlohmann::json& out) {
  using nlohmann::json;
  out["layout"] = nullptr;
  if (!play || !play->bg || !play->bg->stage()) return;
  const Letterbox lb = stage.letterbox();
  auto px = [&lb](const Rect& r) {
    const Point a = lb.toOutput({r.x, r.y}), b = lb.toOutput({r.right(), r.bottom()});
    // The edges are rounded and the size taken between them, so rectangles that share an edge
    // still meet. From 10.4 to 20.6 gives x 10 and width 11, where rounding the width of 10.2
    // would give 10.
    const double x = std::round(a.x), y = std::round(a.y);
    return json{x, y, std::round(b.x) - x, std::round(b.y) - y};
  };
  const LevelLayout::Placement at = play->layout.placement(stage);
  json pictures = json::array(), hud = json::object();
  // Whole, as the zoom cuts them; unzoomed (the tutorial), as they stand.
  const Matrix toStage = play->bg->concatenatedMatrix();
  // These rectangles are in the background's own coordinates: the matrix takes them to the stage,
  // and px() from there to the screen.
  const std::vector<Rect> standing = play->pictureRects();
  for (std::size_t i = 0; i < standing.size(); ++i)
    pictures.push_back(px(toStage.mapRect(play->zoom ? play->zoom->area(i == 0) : standing[i])));
  for (const auto& [name, r] : at.hud) hud[name] = px(r);
  out["layout"] = {{"columns", at.columns},
                   {"screen", {stage.outputWidth(), stage.outputHeight()}},
                   {"pictures", pictures},
                   {"hud", hud}};
}

}  // namespace

// Not a plain read: it waits for pending writes and moves the event and link positions forward, so
// a second dump straight after shows those two lists empty unless something new came in.
nlohmann::json HeadlessGame::dump() {
  using nlohmann::json;
  auto& doc = *root_;
  auto& g = game();
  json out;
  // What a dump shows of the save is on the disk, read from the file (a
  // write that failed is not shown as stored): a run killed after it loses
  // none of it. Settled first, so the panels below show what it told.
  if (doc.saveStore)
    if (auto r = doc.saveStore->waitUntilWritten(); !r)
      diagnostic() << "save data not written: " << r.error << "\n";
  out["save"] = saveState();
  out["state"] = stateText(run().AndroidStates);
  out["screens"] = g.liveScreens();
  out["countryNO"] = run().countryNO;
  out["levelNO"] = run().levelNO;
  out["coins"] = doc.finalCoins;
  out["hints"] = doc.Hints;
  out["score"] = doc.totalScore;
  out["finalScore"] = doc.finalScore;
  // Stays null when there is no picture or it has no timer field, and the dump then says null
  // instead of an empty text.
  std::shared_ptr<TextField> clock;
  if (auto picture = g.picture()) clock = picture->find<TextField>("timer_txt");
  out["clock"] = clock ? json(clock->text()) : json(nullptr);
  out["found"] = run().lastPlay.found;
  out["withheld"] = run().lastPlay.withheld;
  out["panels"] = doc.panels();
  out["exiting"] = rt.app.exitRequested();
  // Target numbers start at 1; zero, or no level in play, is reported as null.
  const int hint = g.play() ? g.play()->hintTarget : 0;
  out["hint"] = hint > 0 ? json(hint) : json(nullptr);
  zoomState(g.play(), out);
  layoutState(g.play(), *rt.stage, out);
  const auto slide = g.tutorialSlide();
  out["tutorial"] = slide ? json(*slide) : json(nullptr);
  json store = json::object();
  if (doc.saveStore)
    for (const auto& key : DocumentClass::saveKeys())
      if (auto v = doc.saveStore->stored(key)) store[key] = toJson(*v);
  out["store"] = store;
  json events = json::array();
  const auto& calls = services.analytics.calls;
  // The position counts calls of all kinds, though only events are listed. If the last dump ended
  // after 3 calls, this one starts at index 3.
  for (; eventsSeen_ < calls.size(); ++eventsSeen_) {
    const auto& c = calls[eventsSeen_];
    if (c.kind != AnalyticsCall::Kind::Event) continue;
    events.push_back({{"name", c.name}, {"params", c.params}});
  }
  out["events"] = events;
  out["sounds"] = SoundManager::callBack().ids();
  out["muted"] = SoundManager::callBack().muteStatus;
  out["banner"] = ads().bannerShown();
  json links = json::array();
  const auto& opened = services.links.opened;
  for (; linksSeen_ < opened.size(); ++linksSeen_) links.push_back(opened[linksSeen_]);
  out["links"] = links;
  const auto adverts = ads().report();
  out["adverts"] = {
      {"frequency", adverts.frequency ? json(*adverts.frequency) : json(nullptr)},
      {"count", adverts.count},
      {"resultScreens", adverts.resultScreens},
      {"loads", adverts.loadsAsked},
      {"shown", adverts.shown},
      {"missed", adverts.missed},
      {"configured", adverts.configured},
      {"promo",
       {{"image", adverts.promoImage},
        {"link", adverts.promoLink},
        {"campaign", adverts.promoCampaign},
        {"picture", adverts.promoPicture},
        {"shown", promoOnShow()}}},
  };
  auto& push = AndroidPNSHelper::getInstance();
  // Both are optional: null in the dump means nothing is stored, which differs from a stored badge
  // of 0.
  const auto regId = push.storedRegId();
  const auto badge = push.storedBadge();
  out["push"] = {{"regId", regId ? json(*regId) : json(nullptr)},
                 {"badge", badge ? json(*badge) : json(nullptr)},
                 {"reports", push.reportsSent()},
                 {"answered", push.reportOutcomes()}};
  return out;
}

}  // namespace glimmer
