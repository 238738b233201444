#pragma once

#include <memory>
#include <string>

#include "platform/display/Button.h"
#include "platform/display/Graphic.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"

namespace glimmer::test {

// A filled rectangle as a named child: the drawn art of test scenes.
inline std::shared_ptr<Shape> box(std::string name, Rect r, std::uint32_t rgb = 0x3366cc) {
  auto s = std::make_shared<Shape>();
  s->name = std::move(name);
  s->graphics().beginFill(rgb);
  s->graphics().drawRect(r.x, r.y, r.width, r.height);
  return s;
}

template <class T = MovieClip>
std::shared_ptr<T> clip(std::string name, double x = 0, double y = 0) {
  auto c = std::make_shared<T>();
  c->name = std::move(name);
  c->x = x, c->y = y;
  return c;
}

// A button of the given size with a background and a label-like part.
inline std::shared_ptr<Button> button(std::string name, double x, double y, double w = 100,
                                      double h = 40) {
  auto b = clip<Button>(std::move(name), x, y);
  b->addChild(box("bg", {0, 0, w, h}));
  b->addChild(box("face", {w / 4, h / 4, w / 2, h / 2}, 0xffffff));
  return b;
}

// A transparent touch area that counts how often hit testing looks at it:
// laid on top of a button, it counts the hit tests that reach the button.
struct CountingArea : HitArea {
  using HitArea::HitArea;
  mutable int looks = 0;
  bool hitsContent(Point local) const override {
    ++looks;
    return HitArea::hitsContent(local);
  }
};

}  // namespace glimmer::test
