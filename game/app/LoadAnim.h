#pragma once

#include <memory>

#include "platform/display/Container.h"
#include "platform/display/MovieClip.h"
#include "platform/symbols/SymbolLibrary.h"
#include "platform/time/Timer.h"

namespace glimmer {

// The busy indicator: a dark backdrop and a spinner of twelve bars whose
// bright bar steps 30 degrees clockwise every 70 ms, one turn in 840 ms.
class LoadAnim : public Container {
 public:
  LoadAnim(const SymbolLibrary& library, Clock& clock);
  ~LoadAnim() override;

  // Takes the spinner away and stops it; the backdrop stays.
  void stopAnim();
  // The angle of the bright bar, 0 to 330 degrees.
  int startAngle() const { return _rotate; }

 private:
  void drawSpinner();

  std::shared_ptr<MovieClip> blckScrn;
  std::shared_ptr<Container> _anim;
  int _rotate = 0;
  std::shared_ptr<Timer> _animTimer;
};

}  // namespace glimmer
