/*
 * Animates the spinner by rebuilding it: a timer tick advances one shared angle, and drawSpinner
 * lays all the bars out afresh from it, fading from clear to opaque.
 */
#include "game/app/LoadAnim.h"

#include "platform/display/Shape.h"

namespace glimmer {

namespace {
constexpr double kStepMs = 70;
constexpr int kStepDegrees = 30;
constexpr int kBars = 13;  // the last lies over the first, so twelve positions show
}  // namespace

LoadAnim::LoadAnim(const SymbolLibrary& library, Clock& clock) {
  name = "LoadAnim";
  blckScrn = library.create("blackScreen");
  addChild(blckScrn);
  _anim = std::make_shared<Container>();
  addChild(_anim);
  drawSpinner();
  _animTimer = Timer::create(clock, kStepMs, 0);
  _animTimer->addEventListener(events::kTimer, [this](Event&) {
    _rotate += kStepDegrees;
    if (_rotate >= 360) _rotate = 0;
    drawSpinner();
  });
  _animTimer->start();
}

LoadAnim::~LoadAnim() = default;

void LoadAnim::drawSpinner() {
  if (!_anim) return;
  _anim->removeChildren();
  for (int bar = 0; bar < kBars; ++bar) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0xFFFFFF, 1);
    shape->graphics().drawRoundRect(-2, 30, 12, 40, 25, 25);
    // With _rotate at 60, bar 12 lands at 420 degrees, the same place as bar 0, whose alpha is 0,
    // so the opaque bar shows at 60.
    shape->rotation = bar * kStepDegrees + _rotate;
    shape->alpha = bar / 12.0;
    _anim->addChild(shape);
  }
}

// With _anim gone, a second call removes nothing and drawSpinner returns early.
void LoadAnim::stopAnim() {
  if (_anim) removeChild(*_anim);
  _anim.reset();
  if (_animTimer) _animTimer->stop();
}

}  // namespace glimmer
