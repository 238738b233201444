#pragma once

#include <string>

#include "platform/display/MovieClip.h"

namespace glimmer {

class Document;

// What a level play asks of the controller that hosts it: the root, the
// screens a play leads to, the pause and the time-out offer, the end of the
// play, and the layer its picture and effects stand in.
class PlayHost {
 public:
  virtual Document& document() const = 0;
  // Raises a screen-change request.
  virtual void requestScreen(const std::string& id) = 0;
  // The pause button: the pause screen over the play.
  virtual void PauseGame() = 0;
  // The clock has run out: the offer of more time.
  virtual void showTimeOutOffer() = 0;
  // Ends the play: its picture goes, and the play with it.
  virtual void removeLevelPicture() = 0;
  // A whole number drawn uniformly from min to max inclusive.
  virtual int randomRange(int min, int max) = 0;
  // The layer the play's picture, effects and panels stand in.
  virtual MovieClip& playLayer() = 0;

 protected:
  ~PlayHost() = default;
};

}  // namespace glimmer
