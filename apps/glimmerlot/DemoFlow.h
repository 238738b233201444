#pragma once

#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/symbols/SymbolLibrary.h"

namespace glimmer {

// The opening of the program until the game takes over: the teaser for five
// seconds, then the intro; its start button leads to a preview of the level
// screen (the head-up display with the 3-2-1 count), which stands in for the
// chapter screen until the game exists.
class DemoFlow {
 public:
  DemoFlow(std::shared_ptr<Stage> stage, const SymbolLibrary& library);
  ~DemoFlow();

  // Shows the teaser and schedules the intro. Throws SymbolError when the art is broken.
  void start();
  // The screen on show: "Teaser", "introScreen" or "levelPreview".
  const std::string& current() const { return current_; }

 private:
  void show(std::shared_ptr<MovieClip> screen, std::string name);
  void showIntro();
  void showPreview();

  std::shared_ptr<Stage> stage_;
  const SymbolLibrary& library_;
  std::shared_ptr<MovieClip> screen_;
  std::string current_;
  Clock::Id teaserTimer_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glimmer
