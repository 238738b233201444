#include "SeamCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "art/levels/Objects.h"
#include "art/levels/Svg.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

// One picture of a small level built to show a seam: bands meeting between
// pixels, a sloping hill and a car inside the patch, in the right picture's
// coordinates (x 0..533, y -400..400). `car` is the car's colour.
std::string picture(const std::string& car) {
  return "<rect x=\"0\" y=\"-400\" width=\"533\" height=\"800\" fill=\"#ffffff\"/>"
         "<rect x=\"0\" y=\"-400\" width=\"533\" height=\"300.3\" fill=\"#8fd0f0\"/>"
         "<rect x=\"0\" y=\"-99.7\" width=\"533\" height=\"499.7\" fill=\"#9ccf7a\"/>"
         "<path d=\"M0 -99.7 L180 -160.3 L533 -120.1 L533 -99.7 Z\" fill=\"#6fa85a\"/>"
         "<rect x=\"0\" y=\"100.2\" width=\"533\" height=\"60.4\" fill=\"#6f7480\"/>"
         "<circle cx=\"420\" cy=\"-300\" r=\"30.5\" fill=\"#ffd54a\"/>"
         "<circle cx=\"250.3\" cy=\"-60.2\" r=\"18.4\" fill=\"" +
         car + "\"/>";
}

const char* const kHead =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-533 -400 1066 800\">";
const char* const kDivider =
    "<rect x=\"-3\" y=\"-400\" width=\"6\" height=\"800\" fill=\"#3b2570\"/>";

// As levels are written now: each picture with its own origin, the patch cut
// to its area and drawing its shapes whole over the picture's width.
std::string cutLevel(const std::string& cut = "200 -131 101 124") {
  return std::string(kHead) +
         "<g id=\"level1_bg\"><g id=\"picture_left\" transform=\"translate(-533 0)\">" +
         picture("#d8322a") + "</g><g id=\"picture_right\">" + picture("#d8322a") + "</g>" +
         kDivider + "</g><g id=\"difference_1_1\" data-cut=\"" + cut + "\">" + picture("#2a5aa8") +
         "</g></svg>";
}

// As levels were written before: one drawing holding both pictures, and the
// patch's shapes cut to its area by the art itself.
std::string clippedLevel() {
  return std::string(kHead) + "<g id=\"level1_bg\"><g transform=\"translate(-533 0)\">" +
         picture("#d8322a") + "</g>" + picture("#d8322a") + kDivider +
         "</g><g id=\"difference_1_1\">"
         "<rect x=\"200\" y=\"-131\" width=\"101\" height=\"31.3\" fill=\"#8fd0f0\"/>"
         "<rect x=\"200\" y=\"-99.7\" width=\"101\" height=\"92.7\" fill=\"#9ccf7a\"/>"
         "<rect x=\"200\" y=\"-131\" width=\"101\" height=\"31.3\" fill=\"#6fa85a\"/>"
         "<circle cx=\"250.3\" cy=\"-60.2\" r=\"18.4\" fill=\"#2a5aa8\"/></g></svg>";
}

std::vector<std::string> seamsOf(const std::string& name, const std::string& svg) {
  // One folder per process: CTest runs the cases of this file side by side.
  fs::path dir =
      fs::temp_directory_path() / ("glimmerlot-seams-" + name + "-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "SeamFixture.svg", std::ios::binary | std::ios::trunc) << svg;
  SymbolLibrary library({dir});
  PlacedSymbol placed = placeSymbol(library, "SeamFixture");
  auto faults = checkSeams(placed, {"difference_1_1"}, {}, kWindowScales);
  fs::remove_all(dir);
  return faults;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

bool anyHas(const std::vector<std::string>& faults, const std::string& part) {
  for (const auto& f : faults)
    if (f.find(part) != std::string::npos) return true;
  return false;
}

TEST(SeamCheck, ACutPatchOnItsPicturesGridShowsNoSeamAtAnyWindowScale) {
  auto faults = seamsOf("cut", cutLevel());
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The same level written the old way: the checker must see what a player saw.
TEST(SeamCheck, FindsSeamsPicturesApartAndChangesCutOff) {
  struct Case {
    const char* name;
    std::string svg;
    std::vector<const char*> faults;  // parts of faults that must be reported
  } cases[] = {
      {"clipped",
       clippedLevel(),
       {"at scale 1.35, with every patch hidden the pictures differ",
        "difference_1_1 at scale 0.6: ", "along its rectangle"}},
      // The car reaches past the cut's bottom edge.
      {"cut-short", cutLevel("200 -131 101 80"), {"its change reaches the edge of its rectangle"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto faults = seamsOf(c.name, c.svg);
    for (const char* part : c.faults)
      EXPECT_TRUE(anyHas(faults, part)) << part << "\n" << joined(faults);
  }
}

// A white cloud on the sky grown by `by` about its base or about its
// middle, as a level writes it: the grown cloud in the patch.
std::string grownCloud(double s, double by, bool aboutMiddle) {
  auto scene = [](const levels::Item& cloud) {
    levels::Svg svg;
    svg.rect(0, -400, 533, 800, 0xffffff);
    svg.rect(0, -400, 533, 450, 0x84c6ee);
    levels::drawItem(cloud, svg);
    return svg.str();
  };
  levels::Item cloud{levels::Kind::Cloud};
  cloud.x = 264.5, cloud.y = -230.4, cloud.s = s, cloud.c1 = 0xffffff;
  levels::Item grown = cloud;
  grown.s = s * by;
  if (aboutMiddle) {
    levels::Box b = levels::itemBox(cloud);
    double middle = (b.y0 + b.y1) / 2;
    grown.y = middle + (cloud.y - middle) * by;
  }
  levels::Box area = levels::itemBox(grown);
  area.add(levels::itemBox(cloud));
  area = area.grown(8);
  char cut[96];
  std::snprintf(cut, sizeof cut, "%.0f %.0f %.0f %.0f", std::floor(area.x0), std::floor(area.y0),
                std::ceil(area.width()) + 1, std::ceil(area.height()) + 1);
  return std::string(kHead) +
         "<g id=\"level1_bg\"><g id=\"picture_left\" transform=\"translate(-533 0)\">" +
         scene(cloud) + "</g><g id=\"picture_right\">" + scene(cloud) + "</g>" + kDivider +
         "</g><g id=\"difference_1_1\" data-cut=\"" + cut + "\">" + scene(grown) + "</g></svg>";
}

// Grown about its base, the old and the new outline touch along the
// cloud's flat bottom, and at scale 2.7 a pixel there changes that changes
// at none of the checker's reference scales; grown about its middle, as the
// generator grows what floats, the outlines stay apart.
TEST(SeamCheck, ACloudGrownAboutItsMiddleShowsNoStrayPixelAtAnyScale) {
  EXPECT_TRUE(anyHas(seamsOf("cloud-base", grownCloud(0.94, 1.475, false)),
                     "difference_1_1 at scale 2.7: 1 pixels change beyond"));
  for (double by : {1.475, 1 / 1.475}) {
    auto faults = seamsOf("cloud-middle", grownCloud(0.94, by, true));
    EXPECT_TRUE(faults.empty()) << by << "\n" << joined(faults);
  }
}

TEST(SeamCheck, ScaleListsReadAsTheOptionWritesThem) {
  std::vector<double> s;
  EXPECT_TRUE(parseScales("all", s));
  EXPECT_EQ(s, kWindowScales);
  EXPECT_TRUE(parseScales("0.6,1.35,2", s));
  EXPECT_EQ(s, (std::vector<double>{0.6, 1.35, 2}));
  for (const char* bad : {"", "1,,2", "0", "-1", "x", "1.5x", "100"})
    EXPECT_FALSE(parseScales(bad, s)) << bad;
}

}  // namespace
}  // namespace glimmer
