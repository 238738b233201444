#pragma once

#include <utility>

namespace glimmer {

// The size of the very first window, in window units, when nothing is
// remembered: the design stage scaled for the display's density (a stage
// of 1066x800 is a postage stamp on a 192-dpi screen), in quarter steps from
// 96 dpi up, and no larger than nine tenths of the usable area allows (but
// never below the design size). An unknown density (not a number, or 0) or one below 120 dpi keeps
// the design size; an unknown usable area (0) sets no limit.
std::pair<int, int> firstWindowSize(int designW, int designH, double dpi, int usableW, int usableH);

// The density of the display SDL's video driver shows on, in dots per inch:
// SDL's own figure where it has one, else, on X11, the desktop's chosen
// density (the Xft.dpi resource) or the screen's size in millimetres.
// Not a number when nothing tells.
double displayDensity();

}  // namespace glimmer
