#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Button.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace glimmer::overlay {

// The few drawn pieces the desktop services build their own screens from.

// A filled rectangle.
inline std::shared_ptr<Shape> panel(double x, double y, double w, double h, std::uint32_t rgb,
                                    double alpha = 1, double corner = 0) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(rgb, alpha);
  s->graphics().drawRoundRect(x, y, w, h, corner, corner);
  return s;
}

// A one-line text box.
inline std::shared_ptr<TextField> label(const std::string& name, const std::string& text, Rect box,
                                        double size, std::uint32_t color,
                                        TextAlign align = TextAlign::Left, bool bold = false) {
  auto t = std::make_shared<TextField>();
  t->name = name;
  t->box = box;
  TextFormat f;
  f.size = size;
  f.color = color;
  f.align = align;
  f.bold = bold;
  t->setFormat(f);
  t->setText(text);
  return t;
}

// A labelled button at (x, y) whose click runs `onClick`. The listener is
// owned by the button, so it goes with it.
inline std::shared_ptr<Button> button(const std::string& name, const std::string& text, double x,
                                      double y, double w, double h, std::function<void()> onClick) {
  auto b = std::make_shared<Button>();
  b->name = name;
  b->x = x, b->y = y;
  b->addChild(panel(0, 0, w, h, 0xf2b632, 1, 16));
  b->addChild(
      label(name + "_txt", text, {0, h / 2 - 16, w, 32}, 24, 0x222222, TextAlign::Center, true));
  b->addEventListener(events::kClick, [fn = std::move(onClick)](Event&) { fn(); });
  return b;
}

}  // namespace glimmer::overlay
