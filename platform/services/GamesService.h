#pragma once

#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace glimmer {

namespace events {
inline constexpr const char* kSignInSuccess = "signInSuccess";
inline constexpr const char* kSignOutSuccess = "signOutSuccess";
inline constexpr const char* kSignInFail = "signInFail";
}  // namespace events

// An achievement as the service's list shows it.
struct AchievementInfo {
  std::string id;
  std::string title;
};

// A games service: sign-in, achievement reports and the service's own list
// of achievements. Sign-in and sign-out answer later with a notice.
class GamesService : public EventDispatcher {
 public:
  // The achievements the list shows, in order. A hosted service knows them
  // already; a local one learns them here.
  virtual void setCatalog(std::vector<AchievementInfo> achievements) = 0;
  virtual void signIn() = 0;
  virtual void signOut() = 0;
  virtual bool signedIn() const = 0;
  virtual void reportAchievement(const std::string& id) = 0;
  // Opens the service's standard achievements list.
  virtual void showAchievements() = 0;
};

}  // namespace glimmer
