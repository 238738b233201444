#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/screens/Screen.h"
#include "platform/time/Tween.h"

namespace glimmer {

// The level screen: the chapter's 25 levels on a strip of three pages, paged
// by a swipe on the strip or by the arrows in a short slide. Open levels show
// their best stars and start when tapped; locked ones take no taps.
class LevelSelectScreen : public Screen {
 public:
  // The strip's x on entry to pages 0, 1 and 2.
  static constexpr std::array<double, 3> kPageX = {1475, 202, -1086};
  // How far one page move shifts the strip, and how long the slide takes.
  static constexpr double kPageShift = 1280;
  static constexpr double kSlideMs = 200;

  explicit LevelSelectScreen(const SymbolLibrary& library) : Screen(library, "LevelSelectScreen") {}

  // Shows finalCoins in coin_txt ("0" when 0 or less).
  void updateCoins();
  // Whether the strip is sliding; page moves wait for the slide to end.
  bool sliding() const { return tween_ && tween_->isPlaying(); }

  // The page shown: 0, 1 or 2.
  int Counter = 0;
  // The stars of the level being drawn.
  double star = 0;

 protected:
  void addedtoStage() override;

 private:
  void init();
  void showEntryPage();
  void drawLevels();
  void onSwipe(int direction);
  void nextPage();
  void previousPage();
  void slide(double to, int step);
  void slideEnded(int step);
  // Shows the page mark navigator_<n> and hides every other mark.
  void showArrows();
  void showMark(int n, bool hideFourth);
  void chooseLevel(int level);
  void stopPaging();
  std::shared_ptr<MovieClip> clip(const std::string& path) const;

  std::shared_ptr<MovieClip> strip_;
  std::shared_ptr<Tween> tween_;
  ScopedListener swipe_, left_, right_, slideEnd_;
};

}  // namespace glimmer
