#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "platform/display/Container.h"
#include "platform/services/GamesService.h"
#include "platform/time/Clock.h"

namespace glimmer {

// A local games service: the earned achievements are kept in a profile file
// in the data directory; sign-in succeeds after a short wait when the
// network is reachable and fails otherwise; the list is an overlay panel of
// the service's own with a row per achievement and a close button.
class DesktopGamesService : public GamesService {
 public:
  static constexpr double kAnswerDelayMs = 400;

  DesktopGamesService(Clock& clock, const std::filesystem::path& dataDir,
                      std::shared_ptr<Container> overlay, std::function<bool()> networkAvailable);
  ~DesktopGamesService() override;

  void setCatalog(std::vector<AchievementInfo> achievements) override;
  void signIn() override;
  void signOut() override;
  bool signedIn() const override { return signedIn_; }
  void reportAchievement(const std::string& id) override;
  void showAchievements() override;

  const std::set<std::string>& earned() const { return earned_; }
  const std::filesystem::path& profileFile() const { return file_; }
  // The list panel while it shows, else null.
  std::shared_ptr<Container> listPanel() const { return panel_; }

 private:
  void answerLater(std::function<void()> fn);
  void save() const;
  void closeList();

  Clock& clock_;
  std::filesystem::path file_;
  std::shared_ptr<Container> overlay_;
  std::function<bool()> network_;
  std::vector<AchievementInfo> catalog_;
  std::set<std::string> earned_;
  bool signedIn_ = false;
  std::shared_ptr<Container> panel_;
  std::vector<Clock::Id> pending_;
};

}  // namespace glimmer
