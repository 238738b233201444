#pragma once

#include <string>

#include "game/rules/BackState.h"
#include "game/screens/Screen.h"

namespace glimmer {

// The chapter screen: two chapter buttons, the coin balance and the ways to
// the coin screen, the store hub and the settings. Chapter 2 opens for good
// once bought for kUnlockPrice coins; with fewer coins the not-enough-coins
// pop-up offers the coin screen.
class CountrySelectScreen : public Screen {
 public:
  // Coins that open chapter 2; the balance must reach it.
  static constexpr int kUnlockPrice = 5000;

  explicit CountrySelectScreen(const SymbolLibrary& library)
      : Screen(library, "CountrySelectScreen") {}

  // Shows finalCoins in coin_txt ("0" when 0 or less).
  void updateCoins();

  // Whether chapter 2 is open: bought with coins, or earned by winning the
  // last level of chapter 1.
  static bool chapterTwoOpen(const Document& doc);

 protected:
  void addedtoStage() override;

 private:
  void init();
  // A tap on an open chapter button, named country_<n>.
  void chooseChapter(const std::string& buttonName);
  // A tap on chapter 2 while it is locked.
  void lockedChapter();
  void showPopUp(const std::string& name);
  void closePopUp(const std::string& name);
  // Confirm on the unlock pop-up.
  void unlock();
  void openOver(BackState state, const char* screenId);

  bool chosen_ = false;
};

}  // namespace glimmer
