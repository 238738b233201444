#include "HeadlessGame.h"

#include "game/assets/SoundManager.h"
#include "game/play/GameClass.h"
#include "game/services/AdHelper.h"
#include "game/services/AndroidPNSHelper.h"

namespace glimmer {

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

HeadlessGame::HeadlessGame(Options o)
    : options(std::move(o)), services(rt, options.dataDir), library(options.artDirs) {
  services.device.width = options.screenWidth;
  services.device.height = options.screenHeight;
  services.device.density = options.screenDpi;
  SoundManager::install(services.audio, options.soundDir);
  ctx_ = std::make_unique<GameContext>(GameContext{rt.clock, rt.stage, rt.app, rt.touch, library,
                                                   services.services(), options.settings,
                                                   options.seed});
  root_ = std::make_shared<DocumentClass>(*ctx_);
}

HeadlessGame::~HeadlessGame() {
  if (root_ && root_->parent()) rt.stage->removeChild(*root_);
  root_.reset();
  SoundManager::uninstall();
  AdHelper::uninstall();
  AndroidPNSHelper::uninstall();
}

void HeadlessGame::start() { rt.stage->addChild(root_); }

void HeadlessGame::wait(double ms) {
  rt.advance(ms);
  services.http.poll();
}

GameClass& HeadlessGame::game() { return *root_->game_mc; }

nlohmann::json HeadlessGame::dump() {
  using nlohmann::json;
  auto& doc = *root_;
  auto& g = game();
  json out;
  out["state"] = DocumentClass::AndroidStates;
  out["screens"] = g.liveScreens();
  out["countryNO"] = GameClass::countryNO;
  out["levelNO"] = GameClass::levelNO;
  out["coins"] = doc.finalCoins;
  out["hints"] = doc.Hints;
  out["score"] = doc.totalScore;
  out["finalScore"] = doc.finalScore;
  std::shared_ptr<TextField> clock;
  if (g.bg) clock = g.bg->find<TextField>("timer_txt");
  out["clock"] = clock ? json(clock->text()) : json(nullptr);
  out["found"] = g.differenceCOunter;
  out["withheld"] = g.withheld;
  out["panels"] = doc.panels();
  out["hint"] = g.hintTarget > 0 ? json(g.hintTarget) : json(nullptr);
  const auto slide = g.tutorialSlide();
  out["tutorial"] = slide ? json(*slide) : json(nullptr);
  json store = json::object();
  if (doc.saveStore)
    for (const auto& key : DocumentClass::saveKeys())
      if (auto v = doc.saveStore->get(key)) store[key] = toJson(*v);
  out["store"] = store;
  json events = json::array();
  const auto& calls = services.analytics.calls;
  for (; eventsSeen_ < calls.size(); ++eventsSeen_) {
    const auto& c = calls[eventsSeen_];
    if (c.kind != AnalyticsCall::Kind::Event) continue;
    events.push_back({{"name", c.name}, {"params", c.params}});
  }
  out["events"] = events;
  out["sounds"] = SoundManager::callBack().ids();
  out["muted"] = SoundManager::muteStatus;
  out["banner"] = AdHelper::bannerShown();
  json links = json::array();
  const auto& opened = services.links.opened;
  for (; linksSeen_ < opened.size(); ++linksSeen_) links.push_back(opened[linksSeen_]);
  out["links"] = links;
  return out;
}

}  // namespace glimmer
