#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"

namespace glimmer {

// One child that the timeline shows on frames first..last. It is created when
// one of those frames is shown and kept while the clip moves between them.
struct Placement {
  std::string name;
  int firstFrame = 1;
  int lastFrame = 1;
  std::function<std::shared_ptr<DisplayObject>()> make;
};

// A container with numbered frames from 1. Only the children of the frame
// being shown exist, so a clip may carry many heavy frames of which one is
// alive. Children added by code stay across frames, above the timeline's.
// A clip is stopped until play() or gotoAndPlay(); a playing clip advances one
// frame per stage frame (30 a second) and loops to frame 1 after the last.
class MovieClip : public Container {
 public:
  MovieClip() = default;

  // Sets the frames and their children, then shows frame 1.
  void setTimeline(int totalFrames, std::vector<Placement> placements);

  int currentFrame() const { return current_; }
  int totalFrames() const { return total_; }
  bool isPlaying() const { return playing_; }

  void play();
  void stop() { playing_ = false; }
  // Frames outside 1..totalFrames are clamped.
  void gotoAndStop(int frame);
  void gotoAndPlay(int frame);
  void nextFrame();
  void prevFrame();

  // Runs `action` each time the clip arrives on `frame`, after its children
  // exist. Added for the frame the clip stands on, it runs at the next goto
  // to that frame (gotoAndPlay(1) on a new clip runs frame 1's scripts).
  void addFrameScript(int frame, std::function<void()> action);

  // One timeline step; the stage calls it for every playing clip on it.
  void advanceTimeline();

 private:
  void showFrame(int frame);
  // Runs the scripts of the frame shown that have not run since it arrived.
  void runScripts(int frame);
  int insertionIndex(std::size_t placement) const;

  int total_ = 1;
  int current_ = 1;
  std::size_t scriptsRun_ = 0;  // scripts of the current frame run since it arrived
  bool playing_ = false;
  std::vector<Placement> placements_;
  std::map<std::size_t, std::shared_ptr<DisplayObject>> live_;  // placement index -> child
  std::map<int, std::vector<std::function<void()>>> scripts_;
};

template <>
struct DisplayTypeName<MovieClip> {
  static constexpr const char* value = "clip";
};

}  // namespace glimmer
