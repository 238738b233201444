#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/display/Container.h"
#include "platform/time/Clock.h"

namespace glimmer {

enum class DisplayState { Normal, FullScreenInteractive };

// Where the design stage lands in an output of some pixel size: uniformly
// scaled to fit, centred, bars on the two free sides.
struct Letterbox {
  double scale = 1, offsetX = 0, offsetY = 0;
  Point toDesign(Point px) const { return {(px.x - offsetX) / scale, (px.y - offsetY) / scale}; }
  Point toOutput(Point d) const { return {d.x * scale + offsetX, d.y * scale + offsetY}; }
};

// The root of the display tree: a 1066x800 design space shown letterboxed in
// whatever output the backend has. It runs the timelines at 30 frames a
// second on the clock and sends enterFrame to everything on it.
class Stage : public Container {
 public:
  static constexpr double kDesignWidth = 1066;
  static constexpr double kDesignHeight = 800;
  static constexpr int kFrameRate = 30;

  static std::shared_ptr<Stage> create(Clock& clock);
  ~Stage() override;

  Clock& clock() const { return clock_; }

  void setOutputSize(int widthPx, int heightPx);
  int outputWidth() const { return outputW_; }
  int outputHeight() const { return outputH_; }
  Letterbox letterbox() const { return letterbox_; }
  // The whole output in design coordinates: the stage and, on an output of
  // another shape, the margins beside it, at the stage's scale.
  Rect outputArea() const;

  // Whether the margins show what stands there on the display tree, drawn
  // and tapped like the stage (a screen laid out for the output's width),
  // instead of the margin art. Off, only the stage is shown, and a tap
  // beyond it reaches nothing.
  void setShowsMargins(bool on) { showsMargins_ = on; }
  bool showsMargins() const { return showsMargins_; }
  // The design region shown and taken taps in: the stage, or the output area.
  Rect shownArea() const;

  DisplayState displayState = DisplayState::Normal;

  // What fills the output beyond the stage when their shapes differ: still
  // art (a backdrop, never anything that moves or is found), which a window
  // draws scaled to cover the whole output, softened and dimmed, behind the
  // stage. Null leaves the margins black. It stays off the display tree.
  void setMarginArt(std::shared_ptr<const DisplayObject> art) { marginArt_ = std::move(art); }
  const std::shared_ptr<const DisplayObject>& marginArt() const { return marginArt_; }

  // The object that would take a tap at a design-stage point: the top-most
  // visible, mouse-enabled one; the stage itself when nothing else is there
  // or the point lies outside the shown area.
  std::shared_ptr<DisplayObject> hitTest(Point design);

  // One timeline step: playing clips advance, then enterFrame goes out.
  void tickFrame();
  // The timeline rests while nothing on the stage plays or listens for
  // enterFrame, so a still screen leaves the clock with nothing due. A clip
  // that starts playing, a child joining the stage or an enterFrame listener
  // wakes it, on the same 30 fps grid it would have ticked on.
  void wake();
  bool resting() const { return resting_; }

  // Announces an object about to be shown: not yet on the stage, standing
  // under `parentOnStage` (its future parent's place on the stage) as it
  // will stand. A backend with time to spare makes its pixels ahead, so the
  // frame that shows it is not the frame that draws it. The stage holds the
  // object weakly: the announcement lapses when its owner lets it go.
  void announce(std::weak_ptr<const DisplayObject> object, Matrix parentOnStage = {});
  // The announced objects still held by their owners, oldest first.
  std::vector<std::pair<std::shared_ptr<const DisplayObject>, Matrix>> announced() const;
  // Timeline steps since the stage began, counted on the 30 fps grid
  // whether or not the timeline rested through some of them.
  long frameCount() const { return gridIndex(clock_.now()); }

 private:
  explicit Stage(Clock& clock);
  void scheduleNextFrame();
  bool needsTicks() const;
  // The last grid step at or before `t`: step k falls at k/30 s exactly.
  static long gridIndex(TimeUs t);
  static TimeUs gridTime(long k) { return static_cast<TimeUs>(k) * 1'000'000 / kFrameRate; }

  Clock& clock_;
  Clock::Id frameTimer_ = 0;
  long frames_ = 0;
  bool resting_ = false;
  std::vector<std::pair<std::weak_ptr<const DisplayObject>, Matrix>> announced_;
  int outputW_ = static_cast<int>(kDesignWidth), outputH_ = static_cast<int>(kDesignHeight);
  Letterbox letterbox_;
  std::shared_ptr<const DisplayObject> marginArt_;
  bool showsMargins_ = false;
};

// The letterbox of the design stage in an output of the given pixel size.
Letterbox fitDesign(int widthPx, int heightPx);

}  // namespace glimmer
