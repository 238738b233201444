#pragma once

#include "platform/display/MovieClip.h"

namespace glimmer {

// A clip that acts as a button: taps on its parts are taps on it. A disabled
// button still covers what lies beneath it but sends no click.
class Button : public MovieClip {
 public:
  Button() { mouseChildren = false; }
  bool enabled = true;
  bool useHandCursor = true;  // the pointer becomes a hand over it
  bool pressed = false;       // a touch went down on it and has not left yet
};

// The button a tap on this object is a tap on: the object itself or its
// nearest button ancestor; null when there is none.
inline Button* buttonOf(DisplayObject* o) {
  for (; o; o = o->parent())
    if (auto* b = dynamic_cast<Button*>(o)) return b;
  return nullptr;
}

template <>
struct DisplayTypeName<Button> {
  static constexpr const char* value = "button";
};

}  // namespace glimmer
