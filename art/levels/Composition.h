#pragma once

#include <optional>
#include <string>
#include <vector>

#include "art/levels/Box.h"
#include "art/levels/Item.h"
#include "art/levels/Layout.h"
#include "art/levels/Svg.h"

namespace glimmer::levels {

// The rules of a composed scene, which the generator keeps as it places
// objects and makes changes, and the checker proves on every level:
//  - each object stands on a band of a surface it belongs on (a boat on the
//    water, a cup on a table, a picture on a wall), its base within the
//    band's rows, never floating above or sunk below them;
//  - its scale is what its row gives an object of its kind (farther rows
//    smaller), within a little variety;
//  - it stays inside the picture and clear of the head-up bar, unless its
//    band lets traffic run off the sides;
//  - objects on one row stand side by side, never overlapping, and things
//    on a wall keep a gap;
//  - a nearer object may stand in front of a farther one, but neither hides
//    most of it nor hides where it stands (a flagpole "through" a horse).

// How far an object's scale may stray from what its row gives it.
struct ScaleSlack {
  double lo, hi;
};
inline constexpr ScaleSlack kSceneScale{0.8, 1.25};
// The object a resize difference changed.
inline constexpr ScaleSlack kChangedScale{0.5, 1.9};

// An object with its box and drawn polygons, for testing what it covers.
struct Shape {
  Item item;
  Box box;
  std::vector<Svg::Polygon> polygons;
  std::vector<Box> boxes;  // of each polygon

  // Whether the drawn object covers the point.
  bool covers(double x, double y) const;
};
Shape shapeOf(const Item& it);

// Whether two drawn objects touch anywhere (tested every two design px where
// their boxes meet).
bool touches(const Shape& a, const Shape& b);

// The share (0..1) of the drawn object that the others, drawn over it, cover.
double coveredShare(const Shape& shape, const std::vector<Shape>& over);

// Orders objects back to front: the sun and moon, the sky, the walls, then
// what stands, farther rows first.
double depthKey(const Item& it);

// What is wrong with one object where it stands, or nothing.
std::optional<std::string> placementFault(const std::vector<Band>& bands, const Item& it,
                                          ScaleSlack slack = kSceneScale);
// What is wrong with two objects together, or nothing; either may be the nearer.
std::optional<std::string> pairFault(const Shape& a, const Shape& b,
                                     const std::vector<Band>& bands);

// Every fault of a scene whose items are in drawing order (backdrops are
// skipped), one line each, naming the objects by kind and place. Drawing a
// farther object over a nearer one is a fault too. Item `resized` (a resize
// difference's object) may stray further from its row's scale.
std::vector<std::string> compositionFaults(const std::vector<Band>& bands,
                                           const std::vector<Item>& items, int resized = -1);

// "house at (120, 480)".
std::string describe(const Item& it);

}  // namespace glimmer::levels
