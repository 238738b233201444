#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Container.h"
#include "platform/events/EventDispatcher.h"
#include "platform/time/Timer.h"

namespace glimmer {

// Zoom and pan of a level's two pictures, always together: both show the
// same region of their scene, each clipped to its own half, while the
// head-up display stands as it is. It moves the pictures and everything
// that stands on them (the patches, their twins, rings, the hint marker) by
// one transform per half, so a tap lands on what the player sees through
// the ordinary hit testing. Made with the play and gone with it: a new
// level or a retry starts whole.
class PictureZoom {
 public:
  // Enough to tell 3.6 mm apart on a phone; the pictures at 3x already cost
  // nine times their pixels.
  static constexpr double kMaxFactor = 3;

  // `picture` is the level's clip; `left` and `right` its two pictures, and
  // `surfaces` what takes the taps on them (the ground and the patches),
  // which the gestures are heard on.
  PictureZoom(Container& picture, const std::shared_ptr<DisplayObject>& left,
              const std::shared_ptr<DisplayObject>& right);
  ~PictureZoom();
  PictureZoom(const PictureZoom&) = delete;
  PictureZoom& operator=(const PictureZoom&) = delete;

  // Puts an object that stands on one picture, placed as it would stand at
  // 1x, under the zoom: it moves with its picture and is clipped to it.
  void follow(const std::shared_ptr<DisplayObject>& object);
  // The same for an object placed where it is seen now, at `beside`, which
  // the zoom already holds (a ring on a find, the marker on a difference).
  void followBeside(const std::shared_ptr<DisplayObject>& object, const DisplayObject& beside);
  // What stands between the two pictures (the line dividing them, in the
  // picture's coordinates): zoomed content is cut short of it.
  void keepClear(const Rect& between);
  // Gestures on these objects zoom and pan the pictures.
  void listenOn(DisplayObject& surface);

  // Multiplies the zoom about a point of the stage, which keeps showing the
  // same spot of the scene; at 1x or below the whole picture shows again.
  void zoomAbout(Point stagePoint, double factor);
  // Moves what is shown with a drag of (dx, dy) stage px, within the picture.
  void pan(double dx, double dy);
  void reset();

  // While zoomed a tap may be the first of a double tap, which only shows the
  // whole picture again: what a tap on bare ground costs waits until no
  // second tap can come, and a double tap drops it. False at 1x, where
  // nothing waits and the caller counts the miss at once.
  bool holdMiss(std::function<void()> miss);
  // A held miss counts now (another tap came, which is no double tap).
  void settleMiss();

  double factor() const { return factor_; }
  // Where a picture stands whole, in the picture clip's coordinates.
  const Rect& area(bool left) const { return areas_[left ? 0 : 1]; }
  // The middle of the region shown, in px of the left picture at 1x.
  Point centre() const;
  // Where an object the zoom holds stands at 1x, in px of the left picture
  // (an object on the right picture is given as the same spot on the left).
  std::optional<Rect> placeAtOne(const DisplayObject& object) const;

 private:
  struct Held {
    std::weak_ptr<DisplayObject> object;
    bool left = true;
    double x = 0, y = 0, scaleX = 1, scaleY = 1;  // at 1x
    std::optional<Rect> bounds;                   // in the picture's coordinates, at 1x
  };
  // Maps the picture's coordinates at 1x to what shows of one half.
  Matrix view(bool left) const;
  const Held* held(const DisplayObject& object) const;
  void hold(const std::shared_ptr<DisplayObject>& object, bool left, bool asShown);
  // The parent's coordinates to the picture's.
  Matrix parentToPicture(const DisplayObject& object) const;
  void clampCentre();
  void apply();
  void listenWhileZoomed();

  Container& picture_;
  Rect areas_[2];  // the left and the right picture, in the picture's coordinates
  Rect clips_[2];  // what of each a zoomed view shows
  double factor_ = 1;
  Point middle_;  // of the region shown, in the left picture's area (picture coordinates)
  std::vector<Held> held_;
  std::vector<std::weak_ptr<DisplayObject>> surfaces_;
  std::vector<ScopedListener> listeners_, doubleTaps_;
  std::function<void()> heldMiss_;
  std::shared_ptr<Timer> missWait_;
};

}  // namespace glimmer
