/*
 * Keeps the set of earned achievements in memory and mirrors it to a JSON profile, read once at
 * construction and rewritten whenever a new one is added. Sign-in and sign-out answer through the
 * clock after a delay, while reporting and the list act at once. The list panel is built from the
 * catalogue and the earned set at the moment it is opened.
 */
#include "platform/services/DesktopGamesService.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/display/Stage.h"
#include "platform/log/Diagnostics.h"
#include "platform/net/Json.h"
#include "platform/services/OverlayArt.h"

namespace glimmer {

DesktopGamesService::DesktopGamesService(Clock& clock, const std::filesystem::path& dataDir,
                                         std::shared_ptr<Container> overlay,
                                         std::function<bool()> networkAvailable)
    : clock_(clock),
      file_(dataDir / "games_profile.json"),
      overlay_(std::move(overlay)),
      network_(std::move(networkAvailable)) {
  std::ifstream in(file_);
  // No profile yet is the normal first run and leaves the earned set empty without a message.
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  auto doc = parseJson(text.str());
  const Json* list = doc ? jsonMember(*doc, "earned") : nullptr;
  if (!list || !list->is_array()) {
    diagnostic() << "games service: ignoring unreadable profile " << file_.string() << "\n";
    return;
  }
  for (const auto& id : *list)
    if (id.is_string()) earned_.insert(id.get<std::string>());
}

DesktopGamesService::~DesktopGamesService() {
  // Waiting answers hold a bare pointer to this object, so they must not run after it has gone.
  for (auto id : pending_) clock_.cancel(id);
  if (panel_) panel_->removeFromParent();
}

void DesktopGamesService::setCatalog(std::vector<AchievementInfo> achievements) {
  catalog_ = std::move(achievements);
}

void DesktopGamesService::answerLater(std::function<void()> fn) {
  // The service goes before the clock does, so its answers are cancelled then.
  auto slot = std::make_shared<Clock::Id>(0);
  *slot = clock_.scheduleAfter(msToUs(kAnswerDelayMs), [this, slot, fn = std::move(fn)] {
    // The id is known only once scheduleAfter has returned, so the callback reads it through the
    // shared slot. It is dropped before fn runs, leaving only unanswered ids in pending_.
    std::erase(pending_, *slot);
    fn();
  });
  pending_.push_back(*slot);
}

void DesktopGamesService::signIn() {
  answerLater([this] {
    // The network is asked when the answer falls due, not when signIn() is called; a failed
    // attempt also ends an earlier sign-in.
    signedIn_ = network_ && network_();
    Event e(signedIn_ ? events::kSignInSuccess : events::kSignInFail);
    dispatchEvent(e);
  });
}

void DesktopGamesService::signOut() {
  answerLater([this] {
    signedIn_ = false;
    Event e(events::kSignOutSuccess);
    dispatchEvent(e);
  });
}

void DesktopGamesService::reportAchievement(const std::string& id) {
  // Reporting an id again changes nothing and does not rewrite the file.
  if (earned_.insert(id).second) save();
}

void DesktopGamesService::save() const {
  Json doc{{"earned", Json::array()}};
  for (const auto& id : earned_) doc["earned"].push_back(id);
  // The text goes to a neighbouring file that then replaces the profile by rename, so a write that
  // fails part way leaves the old profile as it was.
  std::filesystem::path tmp = file_.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << toJsonText(doc) << '\n';
    if (!out) {
      diagnostic() << "games service: cannot write " << tmp.string() << "\n";
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file_, ec);
}

void DesktopGamesService::showAchievements() {
  // An open list is left as it stands; achievements earned meanwhile appear when it is next
  // opened.
  if (panel_) return;
  panel_ = std::make_shared<Container>();
  panel_->name = "achievementsList";
  double w = Stage::kDesignWidth, h = Stage::kDesignHeight;
  panel_->addChild(overlay::panel(0, 0, w, h, 0x000000, 0.6));
  panel_->addChild(overlay::panel(183, 40, 700, 720, 0xf7f3e8, 1, 24));
  std::size_t got = 0;
  // Only ids in the catalogue count, so an earned id it does not list cannot push the total past
  // its size.
  for (const auto& a : catalog_) got += earned_.count(a.id);
  panel_->addChild(overlay::label(
      "achievements_title",
      "Achievements  " + std::to_string(got) + " / " + std::to_string(catalog_.size()),
      {213, 56, 640, 40}, 30, 0x1d3557, TextAlign::Center, true));
  // Rows share 540 units: up to 15 keep the full 36, while 50 get 10.8 each and end at 110 + 540 =
  // 650, above the close button at 680.
  double rowH = catalog_.empty() ? 36 : std::min(36.0, 540.0 / catalog_.size());
  for (std::size_t i = 0; i < catalog_.size(); ++i) {
    bool on = earned_.count(catalog_[i].id) != 0;
    double y = 110 + i * rowH;
    auto row = std::make_shared<Container>();
    row->name = "achievement_" + std::to_string(i + 1);
    row->addChild(overlay::panel(213, y + 4, 24, 24, on ? 0x2a9d8f : 0xcccccc, 1, 6));
    row->addChild(overlay::label("title", catalog_[i].title, {250, y, 480, rowH}, 20,
                                 on ? 0x222222 : 0x888888));
    row->addChild(overlay::label("state", on ? "earned" : "locked", {740, y, 110, rowH}, 18,
                                 on ? 0x2a9d8f : 0x888888, TextAlign::Right));
    panel_->addChild(row);
  }
  panel_->addChild(
      overlay::button("close_btn", "Close", w / 2 - 90, 680, 180, 60, [this] { closeList(); }));
  overlay_->addChild(panel_);
}

void DesktopGamesService::closeList() {
  if (!panel_) return;
  auto keep = panel_;  // its close button is still delivering the click
  panel_->removeFromParent();
  panel_.reset();
}

}  // namespace glimmer
