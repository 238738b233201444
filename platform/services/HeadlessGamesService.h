#pragma once

#include <string>
#include <vector>

#include "platform/services/GamesService.h"
#include "platform/time/Clock.h"

namespace glimmer {

// The games service for headless runs: calls are logged ("signIn",
// "report <id>", "showAchievements"), and sign-in answers on the next clock
// step (after `answerDelayMs`) with the scripted outcome ("sign-in ok|fail").
class HeadlessGamesService : public GamesService {
 public:
  explicit HeadlessGamesService(Clock& clock) : clock_(clock) {}
  ~HeadlessGamesService() override {
    for (auto id : pending_) clock_.cancel(id);
  }

  void setCatalog(std::vector<AchievementInfo> achievements) override {
    catalog = std::move(achievements);
  }
  void signIn() override {
    log.push_back("signIn");
    later([this] {
      signedIn_ = signInSucceeds;
      Event e(signedIn_ ? events::kSignInSuccess : events::kSignInFail);
      dispatchEvent(e);
    });
  }
  void signOut() override {
    log.push_back("signOut");
    later([this] {
      signedIn_ = false;
      Event e(events::kSignOutSuccess);
      dispatchEvent(e);
    });
  }
  bool signedIn() const override { return signedIn_; }
  void reportAchievement(const std::string& id) override {
    log.push_back("report " + id);
    reported.push_back(id);
  }
  void showAchievements() override {
    log.push_back("showAchievements");
    ++listsShown;
  }

  bool signInSucceeds = true;
  double answerDelayMs = 0;
  std::vector<std::string> log;
  std::vector<std::string> reported;  // achievement ids in report order
  int listsShown = 0;
  std::vector<AchievementInfo> catalog;

 private:
  void later(std::function<void()> fn) {
    auto slot = std::make_shared<Clock::Id>(0);
    *slot = clock_.scheduleAfter(msToUs(answerDelayMs), [this, slot, fn = std::move(fn)] {
      std::erase(pending_, *slot);
      fn();
    });
    pending_.push_back(*slot);
  }
  Clock& clock_;
  bool signedIn_ = false;
  std::vector<Clock::Id> pending_;
};

}  // namespace glimmer
