#pragma once

#include <memory>

#include "game/screens/Screen.h"

namespace glimmer {

// The settings screen: shares, rate, more games, achievements, sign-in and
// sign-out, help and the disclaimer, with the mute control on top.
class SettingScreen : public Screen {
 public:
  explicit SettingScreen(const SymbolLibrary& library) : Screen(library, "SettingScreen") {}

  std::shared_ptr<MovieClip> disclaimer;  // the disclaimer panel while it shows

 protected:
  void addedtoStage() override;

 private:
  void rateItFunc();
  void openWhatsApp();
  void onSignIn();
  void openHelpScreen();
  void openDisclaimerScreen();
  void closeHandler();
  void removeSettingScreen();

  bool signInLive_ = true;  // the sign-in control answers until its first online tap
};

}  // namespace glimmer
