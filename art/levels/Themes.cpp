/*
 * Holds the scenes of both chapters as plain data and hands them out by chapter code. american()
 * and british() each append their themes in level order, and themesFor builds both lists once and
 * returns references to them. The small helpers keep the numbers of a scene in step: sky, back,
 * ground and shelf make backdrop items, while land and the band helpers make the rows where
 * objects may stand and the scale they get there. Spawns then name a kind, its rows, its counts
 * and its palettes. The coordinates assume a picture 533 wide and 800 high, with rows growing
 * downwards.
 */
#include "art/levels/Theme.h"

namespace glimmer::levels {
namespace {

// The picture's width in columns. Sky and the other backdrop layers take it as their width, and
// the column limits written as plain numbers below were chosen against it: wallBand's 14 to 519
// leaves 14 free at either side. A change here does not move those numbers.
constexpr double kW = 533;

// Only the colours and the size are set, so the sky keeps the Item defaults for its position. Its
// height may reach past the horizon: the city street has a sky 560 high although its ground begins
// at row 430, and the later backdrop entries cover that part of the picture.
Item sky(Color top, Color low, double h) {
  Item i{Kind::Sky};
  i.c1 = top, i.c2 = low, i.w = kW, i.h = h;
  return i;
}
// A full-width layer whose y is its reference row. Hills, mesas, mountains, skylines and walls are
// passed a height of 0 here, while surfaces such as sea, road, counter and floor give a real one.
// Those heights have to add up: in the diner the counter runs from 430 for 230 rows to 660, where
// the floor starts and runs 140 more to 800.
Item back(Kind k, double y, double h, Color a, Color b = 0, std::uint32_t seed = 5) {
  Item i{k};
  // No call here passes a seed, so every layer made by this helper carries the default 5. Roads
  // pass 0 as their first colour, and layers with a single colour leave b at 0.
  i.y = y, i.h = h, i.w = kW, i.c1 = a, i.c2 = b, i.seed = seed;
  return i;
}
// The two-argument form makes a painted Item; the three-argument form further down makes a Band
// for objects to stand on. Only the number of arguments tells them apart, and a scene normally
// needs both.
Item ground(double y, Color c) {
  // The height is whatever is left down to row 800, so the layer ends at the picture's foot:
  // ground at row 460 is 340 high. The row has to be less than 800 for a positive height.
  return back(Kind::Ground, y, 800 - y, c);
}
// A shelf on the wall from column x, w wide, its top at row y.
Item shelf(double x, double y, double w, Color c) {
  // The height is left at the Item default. Scenes with a shelf call this twice with the same x, y
  // and w, once for the backdrop and once inside shelfBand, and the two calls must be changed
  // together or the jars no longer stand on the painted board. The shelves here are centred: 60 +
  // 413 = 473, which leaves 60 at the right as well.
  Item i{Kind::Shelf};
  i.x = x, i.y = y, i.w = w, i.c1 = c;
  return i;
}

// The mild perspective of these scenes: an object of size 1 has scale 0.8
// just under the horizon and 1.35 at the picture's foot.
double perspective(double horizon, double y) {
  // Linear in the row. With the horizon at 460, row 590 gives 0.8 + 0.55 * 130 / 340, about 1.01.
  // The horizon must be less than 800, since at 800 the division has a zero below it, and a row
  // above the horizon would come out smaller than 0.8.
  return 0.8 + 0.55 * (y - horizon) / (800 - horizon);
}

// Ground, road or water from row lo to hi under the horizon at row h.
Band land(Surface s, double h, double lo, double hi, int lanes = 0) {
  // The horizon itself is not stored; it only fixes the two depths. A road with horizon 460 and
  // rows 690 to 775 gets scales of about 1.17 and 1.31. The bands of one scene that are made
  // through this helper pass the same horizon, so an object keeps a matching size when it moves
  // from one band to the next. The side flag is set only for a road with more than one lane.
  return Band{.surface = s,
              .rows = {lo, hi},
              .depth = {perspective(h, lo), perspective(h, hi)},
              .lanes = lanes,
              .runsOffSides = s == Surface::Road && lanes > 1};
}
// The same band seen from farther: the far shore of a lake.
Band across(Band b, double factor) {
  // Works on its own copy and shrinks only the scales; the rows stay where they are. The mountain
  // lake uses it with 0.6 for rows 436 to 458, turning scales of about 0.82 and 0.86 into about
  // 0.49 and 0.51, so the pines over the water look far smaller than those on the near shore.
  b.depth = {b.depth.lo * factor, b.depth.hi * factor};
  return b;
}
// A scene may hold several of these, for example the beach at 590 to 668 and the planks at 705 to
// 790. Spawns then state rows inside the one they mean, as the ice-cream stand does with 705 to
// 720.
Band ground(double h, double lo, double hi) {
  return land(Surface::Ground, h, lo, hi);
}
// Two lanes by default, which also lets the band run off the sides. Streets that pass 1 lane lose
// that flag, and their rows are narrow: Maple street gives 772 for both ends, so its car has
// exactly one row and one scale, about 1.3.
Band road(double h, double lo, double hi, int lanes = 2) {
  return land(Surface::Road, h, lo, hi, lanes);
}
// Uses the same scale rule as ground and road, so a boat and a person on the shore beside it
// follow one perspective. The rows are kept inside the painted sea: the harbour's sea starts at
// 420 and the band at 450, which leaves distant water without objects.
Band water(double h, double lo, double hi) {
  return land(Surface::Water, h, lo, hi);
}
// Takes no horizon, so the depth is left at the Band default, and so are the columns. The default
// rows serve the roadside diner alone; the other outdoor scenes give their own limits to suit
// their horizon and whatever rises above it, such as 120 to 240 over the city skyline.
Band skyBand(double lo = 140, double hi = 290) {
  return Band{.surface = Surface::Sky, .rows = {lo, hi}};
}
// Inside, close to the viewer: pictures on the wall, jars on a shelf, food
// on a counter or table, stools on the floor.
Band wallBand(double lo, double hi) {
  // Both ends of the depth are 2.2 because a wall is flat to the viewer: a picture based at row
  // 200 is scaled like one at row 280. The columns leave 14 free at each side of the picture.
  return Band{
      .surface = Surface::Wall, .rows = {lo, hi}, .depth = {2.2, 2.2}, .columns = {14, 519}};
}
// Reads only the place and width of the shelf, which is why callers pass 0 for its colour.
Band shelfBand(const Item& s) {
  // Both row limits are the shelf's top, so there is one possible base row and one scale. The ends
  // are drawn in by 4 columns: a shelf from 60 with width 413 accepts bases from 64 to 469.
  return Band{.surface = Surface::Shelf,
              .rows = {s.y, s.y},
              .depth = {3.2, 3.2},
              .columns = {s.x + 4, s.x + s.w - 4}};
}
// The far scale belongs to row lo and the near one to row hi, so they are given in the order of
// the rows. The defaults suit the indoor counters; tables that stand in front of an outdoor scene
// pass smaller values such as 3.4 and 4.0, and the tea table, which runs from 468 to 712, passes
// the wider 4.0 to 5.6.
Band tableBand(double lo, double hi, double far = 4.2, double near = 4.9) {
  return Band{.surface = Surface::Table, .rows = {lo, hi}, .depth = {far, near}};
}
// There is no separate floor surface: this is a Ground band with indoor scales. The afternoon tea
// and bakery scenes paint a floor but list no such band, so they offer nothing for a stool to
// stand on.
Band floorBand(double lo, double hi) {
  return Band{.surface = Surface::Ground, .rows = {lo, hi}, .depth = {2.6, 3.0}};
}

// Palettes: bright, friendly and far enough apart in lightness to read in grey.
const std::vector<Color> kCars = {0xd84a3a, 0x3a7bd5, 0x4caf6a, 0xf2c230,
                                  0x8e5bd0, 0xf08a3a, 0x39b5b0};
// First colour of houses and of several shops. Scenes that want one known building, such as the
// school or the pub, give their own colour in place of this list, so a change here does not reach
// them.
const std::vector<Color> kWalls = {0xf3e2c0, 0xe8b4a0, 0xbcd8e8, 0xf6d27a, 0xcfe3b0, 0xe9c9e0};
// Second colour of houses. The two snowy scenes pass a near-white roof instead, so adding a colour
// here leaves their snow as it is.
const std::vector<Color> kRoofs = {0xb0483a, 0x5a6b8a, 0x7a4a3a, 0x3f7f6f};
// Third colour of houses, and of the shops on main street, the rainy high street and market day.
// The snowy houses use it too, although their roofs are fixed.
const std::vector<Color> kDoors = {0x3a5f9a, 0x8a3a3a, 0x2f6f4f, 0xd0a030};
// First colour of people. Two scenes pass their own instead: the royal parade dresses everyone in
// red, and the cricket match in off-white.
const std::vector<Color> kShirts = {0xe0503a, 0x3a7bd5, 0x4caf6a, 0xf2c230,
                                    0x8e5bd0, 0xf08aa0, 0x39b5b0};
// Second colour of people, replaced in the same two scenes as the shirts. A new entry therefore
// shows up in the other scenes that have people, in both chapters.
const std::vector<Color> kPants = {0x34406a, 0x5a4a3a, 0x2a2a3a, 0x6a7a8a};
// Third colour of people. Only the royal parade replaces it, with a single dark shade; the
// cricketers keep this list above their off-white clothes.
const std::vector<Color> kHats = {0x2a2a3a, 0xd84a3a, 0xf2c230, 0x8a5a3a, 0x3a7bd5};
// Leaves of round trees, pines and bushes. The snowy scenes pass two colder greens for their
// pines, and the autumn woods use this list for the pines only.
const std::vector<Color> kGreens = {0x5aa15a, 0x4e9a4e, 0x6bb35b, 0x3f8a50};
// Used by the autumn woods alone, for both the round trees and the bushes, so it can be changed
// without touching another level.
const std::vector<Color> kAutumn = {0xe0803a, 0xd05a30, 0xe8b040, 0xb8483a};
// Serves three kinds in two different slots: the petals of flowers as their first colour, and the
// second colour of bushes and vases. A change shows indoors as well as in the gardens.
const std::vector<Color> kBlooms = {0xe8608a, 0xf2c230, 0xe05040, 0x9a6ad8, 0xfbf8f0, 0xf08a3a};
// Second colour of flowers wherever they appear. The yellow is also one of the petal colours in
// kBlooms.
const std::vector<Color> kCentres = {0xf2c230, 0x7a4a2a};
// Clouds in most fair-weather scenes, the sheep, and the second colour of the beach umbrellas.
// Tinting it for the clouds would tint the sheep and umbrellas too.
const std::vector<Color> kWhite = {0xffffff};
// Clouds of the roadside diner and the harbour lighthouse only. The second shade is a little
// darker, so two clouds can differ.
const std::vector<Color> kCloudy = {0xffffff, 0xf2f4f8};
// Duller clouds for the snowy scenes, London by day, the dales and the fells. The rainy high
// street and the night scenes are darker still and give their own values.
const std::vector<Color> kGrey = {0xdfe3ea, 0xcfd5de};
// The one colour list of birds in both chapters, the only slot they fill. Both shades are dark so
// that they stand out on the pale skies.
const std::vector<Color> kBirds = {0x3b3a4a, 0x4a5a7a};
// First colour of the sun in the daytime scenes. The lakeside camp and the standing stones have a
// low sun, at rows 250 to 270, and pass a more orange colour.
const std::vector<Color> kSun = {0xffd54a};
// Second colour of the sun, paired with kSun. The two scenes with a low sun replace both, so the
// pair should be changed together.
const std::vector<Color> kRays = {0xffe58a};
// Second colour of boats in every scene that has them. The off-white is in kHulls as well.
const std::vector<Color> kSails = {0xfbf8f0, 0xf2c230, 0xe05040};
// First colour of boats, paired with kSails throughout. Lakes, harbours, piers and the canal share
// it, so one edit changes the boats of both chapters.
const std::vector<Color> kHulls = {0xd84a3a, 0x3a5f9a, 0x2f6f4f, 0xfbf8f0};
// The coats of dogs in both chapters. The list goes from pale to nearly black, so it has to be
// read against lawns, pavements, snow and a street at night.
const std::vector<Color> kDogs = {0xc88a50, 0x7a5a3a, 0xe8d8b8, 0x3a3a3a};
// Cats appear in two scenes, the city at night and the cottage garden, so a shade has to work on
// dark paving as well as on grass.
const std::vector<Color> kCats = {0xe8a050, 0x4a4a52, 0xd8d0c8};
// The only colour list a cow is given, so whatever else it is painted with does not come from the
// theme. Used on the farm, the ranch and the windmill fields.
const std::vector<Color> kCowSpots = {0x3a3a3a, 0x8a5a3a};
// First colour of horses at the fair, on the ranch and in the royal parade.
const std::vector<Color> kHorses = {0x8a5a3a, 0xc89060, 0x4a3a30};
// Second colour of horses, always given together with kHorses. One entry is darker than all the
// coats and one is paler, so either contrasts with them.
const std::vector<Color> kManes = {0x3a2a20, 0xe8d8b0};
// Shared by every duck, on water or on land: the farm and the village green have no water band,
// and give ducks rows on the grass.
const std::vector<Color> kDucks = {0xfbf8f0, 0xf2d040};
// Signs without a meaning of their own. Scenes that need a certain sign pass its colour directly,
// such as wood brown at the canyon and red at the bus stop.
const std::vector<Color> kSigns = {0x3a7bd5, 0x4caf6a, 0xd84a3a};
// Shared by unlike things: lighthouses and hydrants as their first colour, mailboxes and tents as
// their second. A change for one of them changes them all.
const std::vector<Color> kRed = {0xd8322a};
// The red buses of the British chapter. The value equals kRed, but under its own name it can be
// tuned without recolouring lighthouses or tents. The school bus passes its own yellow.
const std::vector<Color> kBusRed = {0xd8322a};
// Second colour of the jars, indoors and on the market table, and of the fireworks over London. It
// is a list of one because a spawn's colour fields are lists.
const std::vector<Color> kGold = {0xf2c230};
// Lamp posts by day and at dusk. Both shades are dark, so the two city night scenes pass a light
// grey instead, which shows against their dark buildings.
const std::vector<Color> kLampCol = {0x3b3a4a, 0x2f4f3f};
// Given to both colour slots of a flag, so the two colours come from one list. Used in the
// American chapter only.
const std::vector<Color> kFlagsUS = {0xd8322a, 0x3a5f9a, 0xfbf8f0};
// The British counterpart of kFlagsUS, also given to both slots of a flag. It is the second colour
// of castles too, so a change reaches the castle on the hill and the parade.
const std::vector<Color> kFlagsUK = {0x2a4a9a, 0xd8322a, 0xfbf8f0};
// First colour of beach umbrellas and second colour of several shops. The county fair uses it for
// a shop's third colour as well.
const std::vector<Color> kStripes = {0xd8322a, 0x3a7bd5, 0x4caf6a, 0xf2c230};
// All benches, and the fences of the canyon, the ranch and the windmill fields. Painted fences
// elsewhere use kFence.
const std::vector<Color> kWood = {0x9a6a43, 0x7a5232};
// Grey-brown stone for coast and woodland rocks, dry-stone walls, the standing stones and the
// castle on the hill. The parade's castle has its own colour.
const std::vector<Color> kStone = {0xb8b0a0, 0xa8a090, 0xc8c0b0};
// Warmer rocks for the canyon and the desert highway, which stand on orange ground; rocks in other
// scenes use kStone.
const std::vector<Color> kRock = {0xa07050, 0x8a6a5a, 0x9a8a7a};
// Cacti of the canyon, the desert highway and the ranch. The highway lists them twice, for the
// ground on each side of the road, and both entries use this list.
const std::vector<Color> kCactus = {0x5a9a5a, 0x4e8a58};
// The only colour a burger is given, in the diner and at the barbecue. Having one entry, it makes
// all burgers alike.
const std::vector<Color> kBuns = {0xe0a050};
// First colour of shakes, paired with kStraws in the diner, at the barbecue and in the ice-cream
// parlour.
const std::vector<Color> kShakes = {0xf0a0b8, 0xf8e0a0, 0x9a6a43, 0xa0d8c0};
// Second colour of shakes. Both entries are strong shades, while kShakes holds mostly pale ones,
// so a straw stands out from its drink.
const std::vector<Color> kStraws = {0xd8322a, 0x3a7bd5};
// First colour of cups and teapots alike, which lets a tea table look like one set. Also used for
// the cups in the American diner and parlour.
const std::vector<Color> kChina = {0xfbf8f0, 0xa8d0e8, 0xf0c0d0};
// Second colour of cups and teapots, always paired with kChina. The entries are much darker than
// the china so that the decoration shows.
const std::vector<Color> kChinaDeco = {0x3a5f9a, 0xd86a8a, 0x4caf6a};
// First colour of cakes at the tea, the market, the bakery and the garden party. Their second
// colour comes from kJam.
const std::vector<Color> kIcing = {0xf8d0e0, 0xfbf8f0, 0x9a6a43, 0xf8e0a0};
// Works in two slots: the contents of jars as a first colour, and the second colour of cakes.
// Adding a flavour for the jars adds it to the cakes too.
const std::vector<Color> kJam = {0xd8322a, 0xf0a030, 0x8e3a6a};
// Given to both slots of an ice cream, so its two colours come from one list, and to the third
// slot of the kiosks at the beach, the pier and the fair.
const std::vector<Color> kScoops = {0xf8d0e0, 0xfbf0d0, 0x9a6a43, 0xa0d8c0};
// Towers of the city street by day only. The night city and the clock tower scene pass their own,
// so this list affects a single level.
const std::vector<Color> kTowers = {0x8aa0c0, 0xa0b0c8, 0x7088a8, 0xc0a890};
// Lit windows, the second colour of towers in the night city. It is close to kRays in tone and far
// lighter than the walls passed beside it.
const std::vector<Color> kNightWin = {0xffe08a};
// Pale windows for the same slot as kNightWin, used on the daytime city street. Exchanging the two
// would light the windows at noon.
const std::vector<Color> kDayWin = {0xd8eef8};
// One red for every barn: the farm, the ranch and the orchard. It is a shade apart from kRed, so
// the two are not interchangeable.
const std::vector<Color> kBarn = {0xc0392b};
// Second colour of windmills on the farm and in the windmill fields; the body colour is written
// out in both scenes.
const std::vector<Color> kBlades = {0xfbf8f0};
// First colour of pies in the diner, on the market table and in the bakery. The plum shade is the
// same as the darkest one in kJam.
const std::vector<Color> kPies = {0xc0504a, 0x8e3a6a, 0xe8b040};
// Second colour of pies, a single shade, so pies differ only by what kPies gives.
const std::vector<Color> kCrust = {0xe0b070};
// Plates occur only at the afternoon tea. The colour equals the tablecloth's first colour there,
// 0xfbf8f0, so a change to either affects how well a plate shows on the cloth.
const std::vector<Color> kPlates = {0xfbf8f0};
// The one colour list of hot dogs, in the diner and at the barbecue. Nothing else uses it.
const std::vector<Color> kSausage = {0xb8483a};
// Balloons at fairs and parades and over London, and also the first colour of the fireworks in
// London by night. Pale additions would suit the dark sky there better than the daytime ones.
const std::vector<Color> kBalloons = {0xe05040, 0x3a7bd5, 0xf2c230, 0x4caf6a, 0xe8608a};
// Passed to both slots of a kite, at the beach and in the park, so both of its colours come from
// these three.
const std::vector<Color> kKites = {0xe05040, 0x3a7bd5, 0xf2c230};
// Second colour of the wall pictures in all the indoor scenes. Their first colour comes from kArt.
const std::vector<Color> kFrames = {0x9a6a43, 0xd0a030};
// First colour of the wall pictures. The shades are soft and of middling lightness, between the
// pale walls and the darker kFrames.
const std::vector<Color> kArt = {0x8ac0e0, 0xa8d8a0, 0xf0c890};
// First colour of vases; the flowers in them take kBlooms. Used in the parlour, at the tea and in
// the bakery.
const std::vector<Color> kVases = {0x3a7bd5, 0xd86a8a, 0xf2c230};
// Fences of the farm, the barbecue, the orchard and the cottage garden: one off-white and one
// light wood. Bare wooden fences use kWood.
const std::vector<Color> kFence = {0xfbf8f0, 0xc8a070};
const std::vector<Color> kSnow = {0xfbfcff};
// Yellow cabs of the American city, by day and by night. Having one entry keeps taxis apart from
// the mixed colours of kCars.
const std::vector<Color> kTaxi = {0xf2c230};
// The nearly black cab of London by night. It uses the same kind as the American taxi, so the
// colour passed here is what the theme changes between them.
const std::vector<Color> kCab = {0x2a2a32};
// Phone boxes and post boxes both use it, so the two always match. The value equals kBusRed and
// kRed, yet each can be changed alone.
const std::vector<Color> kPhone = {0xd8322a};
// First colour of mailboxes on Maple street and the desert highway; their second colour is kRed.
const std::vector<Color> kMail = {0x2a5aa8};
// Stools of the diner only. The ice-cream parlour writes out its own pair, so an edit here does
// not reach it.
const std::vector<Color> kStools = {0xd8322a, 0x3aa0a0};

// Entry 0 is level 1, so inserting a scene in the middle renumbers all that follow. Each entry
// fills a Theme by position: name, backdrop, bands, spawns. No scene sets a haze, so that stays at
// 0. The backdrop is listed from the sky forward. Bands stop short of painted edges: at the
// roadside diner the road is painted from row 600, the ground band ends at 590 and the road band
// covers 690 to 775. Rows given in a spawn have to lie inside one of that scene's bands.
std::vector<Theme> american() {
  // Each scene is built from braces and its palettes are copied into it. The counts set the range
  // of difficulty: the first scene's spawns add up to 9 objects at the easiest level, and their
  // extras add 12 more, for 21 at the hardest. A spawn that gives only an extra, like the bench
  // there, is missing at the easiest level.
  std::vector<Theme> t;
  // Level 1: a roadside diner on a sunny afternoon.
  t.push_back(
      {"Roadside diner",
       {sky(0x8fd0f0, 0xe0f4fb, 460), back(Kind::Hills, 460, 0, 0x9ccf7a, 0x86c06a),
        ground(460, 0x9ccf7a), back(Kind::Road, 600, 200, 0)},
       {skyBand(), ground(460, 470, 590), road(460, 690, 775)},
       {{.kind = Kind::Sun,
         .rows = {180, 200},
         .count = 1,
         .columns = {380, 480},
         .c1 = kSun,
         .c2 = kRays},
        {.kind = Kind::Cloud, .count = 2, .extra = 1, .c1 = kCloudy},
        {.kind = Kind::Shop,
         .rows = {472, 480},
         .count = 1,
         .extra = 1,
         .c1 = {0xe8f0f4, 0xf6d27a},
         .c2 = {0xd8322a},
         .c3 = {0xd8322a}},
        {.kind = Kind::Car, .count = 1, .extra = 2, .c1 = kCars},
        {.kind = Kind::Sign, .rows = {550, 590}, .count = 1, .extra = 1, .c1 = kSigns},
        {.kind = Kind::Person,
         .rows = {540, 590},
         .count = 1,
         .extra = 2,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::TreeRound, .rows = {470, 500}, .count = 1, .extra = 2, .c1 = kGreens},
        {.kind = Kind::Bench, .rows = {560, 590}, .extra = 1, .c1 = kWood},
        {.kind = Kind::Bird, .count = 1, .extra = 2, .c1 = kBirds}}});
  // Level 2: the canyon.
  t.push_back({"Canyon lookout",
               {sky(0x7cc4ec, 0xfbe3c0, 470), back(Kind::Mesas, 480, 0, 0xd0784a, 0xe89a6a),
                ground(470, 0xe8b07a)},
               {skyBand(130, 320), ground(470, 485, 790)},
               {{.kind = Kind::Sun, .rows = {170, 200}, .count = 1, .c1 = kSun, .c2 = kRays},
                {.kind = Kind::Cloud, .count = 1, .extra = 1, .c1 = kWhite},
                {.kind = Kind::Cactus, .rows = {540, 780}, .count = 2, .extra = 3, .c1 = kCactus},
                {.kind = Kind::Rock, .rows = {520, 780}, .count = 1, .extra = 3, .c1 = kRock},
                {.kind = Kind::Person,
                 .rows = {600, 740},
                 .count = 1,
                 .extra = 1,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},
                {.kind = Kind::Sign, .rows = {620, 700}, .count = 1, .c1 = {0x9a6a43}},
                {.kind = Kind::Fence, .rows = {740, 790}, .count = 1, .c1 = kWood},
                {.kind = Kind::Bird, .count = 2, .extra = 2, .c1 = kBirds}}});
  // Level 3: a harbour with a lighthouse.
  t.push_back({"Harbour lighthouse",
               {sky(0x8ccdf2, 0xdff2fb, 420), back(Kind::Sea, 420, 380, 0x3a8ac8),
                back(Kind::Ground, 640, 160, 0xe8d6a8)},
               {skyBand(130, 320), water(420, 450, 620), ground(420, 660, 790)},
               {{.kind = Kind::Lighthouse,
                 .rows = {660, 668},
                 .count = 1,
                 .columns = {60, 120},
                 .c1 = kRed},
                {.kind = Kind::Boat, .count = 2, .extra = 2, .c1 = kHulls, .c2 = kSails},
                {.kind = Kind::Cloud, .count = 2, .extra = 1, .c1 = kCloudy},
                {.kind = Kind::Bird, .count = 2, .extra = 3, .c1 = kBirds},
                {.kind = Kind::Rock, .rows = {690, 790}, .count = 1, .extra = 2, .c1 = kStone},
                {.kind = Kind::Duck, .extra = 2, .c1 = kDucks},
                {.kind = Kind::Person,
                 .rows = {700, 790},
                 .count = 1,
                 .extra = 1,
                 .columns = {200, 500},
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats}}});
  // Level 4: the farm.
  t.push_back(
      {"Family farm",
       {sky(0x94d2f2, 0xe8f6fb, 430), back(Kind::Hills, 440, 0, 0x8cc46a, 0x7ab45a),
        ground(440, 0x8cc46a)},
       {skyBand(130, 280), ground(440, 455, 790)},
       {{.kind = Kind::Barn, .rows = {458, 470}, .count = 1, .columns = {300, 440}, .c1 = kBarn},
        {.kind = Kind::Windmill,
         .rows = {458, 470},
         .extra = 1,
         .columns = {60, 160},
         .c1 = {0xe8e0d0},
         .c2 = kBlades},
        {.kind = Kind::Cow, .rows = {560, 700}, .count = 1, .extra = 2, .c1 = kCowSpots},
        {.kind = Kind::Sheep, .rows = {560, 720}, .count = 1, .extra = 2, .c1 = kWhite},
        {.kind = Kind::Fence, .rows = {740, 790}, .count = 1, .extra = 1, .c1 = kFence},
        {.kind = Kind::Tractor,
         .rows = {620, 760},
         .count = 1,
         .c1 = {0x3a9a4a, 0xd84a3a},
         .c2 = {0xf2c230}},
        {.kind = Kind::TreeRound, .rows = {460, 500}, .count = 1, .extra = 2, .c1 = kGreens},
        {.kind = Kind::Duck, .rows = {640, 790}, .extra = 2, .c1 = kDucks},
        {.kind = Kind::Cloud, .count = 2, .extra = 1, .c1 = kWhite}}});
  // Level 5: a city street with taxis.
  t.push_back({"City street",
               {sky(0x9cc8ea, 0xe4eef6, 560), back(Kind::Skyline, 430, 0, 0xb8c8da, 0xa8b8cc),
                ground(430, 0xc9c3b6), back(Kind::Road, 640, 160, 0)},
               {skyBand(120, 240), ground(430, 560, 632), road(430, 712, 782)},
               {{.kind = Kind::Tower,
                 .rows = {560, 566},
                 .count = 2,
                 .extra = 1,
                 .c1 = kTowers,
                 .c2 = kDayWin},
                {.kind = Kind::Taxi, .count = 1, .extra = 2, .c1 = kTaxi},
                {.kind = Kind::Hydrant, .rows = {600, 632}, .count = 1, .c1 = kRed},
                {.kind = Kind::Lamp, .rows = {600, 632}, .count = 1, .extra = 1, .c1 = kLampCol},
                {.kind = Kind::Person,
                 .rows = {585, 632},
                 .count = 1,
                 .extra = 3,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},
                {.kind = Kind::Sign, .rows = {600, 632}, .extra = 1, .c1 = kSigns},
                {.kind = Kind::Cloud, .count = 1, .extra = 1, .c1 = kWhite},
                {.kind = Kind::Bird, .count = 1, .extra = 2, .c1 = kBirds}}});
  // Level 6: the beach boardwalk, an ice-cream stand on the planks.
  t.push_back(
      {"Beach boardwalk",
       {sky(0x7cc8f0, 0xd8f2fb, 400), back(Kind::Sea, 400, 160, 0x2f9ad8),
        back(Kind::Ground, 560, 120, 0xf2dca0), back(Kind::Planks, 680, 120, 0xc09060)},
       {skyBand(130, 300), water(400, 430, 540), ground(400, 590, 668), ground(400, 705, 790)},
       {{.kind = Kind::Umbrella,
         .rows = {590, 668},
         .count = 2,
         .extra = 1,
         .c1 = kStripes,
         .c2 = kWhite},
        {.kind = Kind::Kiosk,
         .rows = {705, 720},
         .count = 1,
         .c1 = {0xfbf8f0},
         .c2 = {0xe8608a, 0x3a7bd5},
         .c3 = kScoops},
        {.kind = Kind::Sign, .count = 1, .c1 = kSigns},
        {.kind = Kind::Person,
         .rows = {705, 790},
         .count = 1,
         .extra = 2,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Person,
         .rows = {600, 668},
         .extra = 1,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Kite, .count = 1, .extra = 1, .c1 = kKites, .c2 = kKites},
        {.kind = Kind::Boat, .count = 1, .extra = 1, .c1 = kHulls, .c2 = kSails},
        {.kind = Kind::Bird, .count = 1, .extra = 3, .c1 = kBirds},
        {.kind = Kind::Sun, .rows = {170, 200}, .count = 1, .c1 = kSun, .c2 = kRays}}});
  // Level 7: inside the diner: pictures on the wall, jars on a shelf, food on
  // the counter, stools on the floor.
  t.push_back(
      {"Diner counter",
       {back(Kind::Wall, 430, 0, 0xf4e6c8, 0xf8eed8), shelf(60, 370, 413, 0x9a6a43),
        back(Kind::Counter, 430, 230, 0xd8322a, 0xe8e8ee),
        back(Kind::Floor, 660, 140, 0x3b3a4a, 0xfbf8f0)},
       {wallBand(200, 280), shelfBand(shelf(60, 370, 413, 0)), tableBand(452, 515),
        floorBand(712, 792)},
       {{.kind = Kind::Picture, .count = 2, .extra = 1, .c1 = kArt, .c2 = kFrames},
        {.kind = Kind::Jar, .count = 1, .extra = 2, .c1 = kJam, .c2 = kGold},
        {.kind = Kind::Burger, .count = 1, .extra = 1, .c1 = kBuns},
        {.kind = Kind::Shake, .count = 1, .extra = 1, .c1 = kShakes, .c2 = kStraws},
        {.kind = Kind::Hotdog, .extra = 1, .c1 = kSausage},
        {.kind = Kind::Pie, .count = 1, .c1 = kPies, .c2 = kCrust},
        {.kind = Kind::Cup, .on = Surface::Table, .extra = 2, .c1 = kChina, .c2 = kChinaDeco},
        {.kind = Kind::Stool, .count = 2, .extra = 1, .c1 = kStools}}});
  // Level 8: a suburban street.
  t.push_back(
      {"Maple street",
       {sky(0x9ad4f4, 0xe8f6fb, 470), ground(470, 0x8ccc6a), back(Kind::Road, 690, 110, 0)},
       {skyBand(120, 280), ground(470, 485, 680), road(470, 772, 772, 1)},
       {{.kind = Kind::House,
         .rows = {486, 500},
         .count = 2,
         .extra = 1,
         .c1 = kWalls,
         .c2 = kRoofs,
         .c3 = kDoors},
        {.kind = Kind::TreeRound, .rows = {490, 540}, .count = 1, .extra = 2, .c1 = kGreens},
        {.kind = Kind::Mailbox,
         .rows = {630, 670},
         .count = 1,
         .extra = 1,
         .c1 = kMail,
         .c2 = kRed},
        {.kind = Kind::Dog, .rows = {620, 680}, .count = 1, .c1 = kDogs},
        {.kind = Kind::Bush,
         .rows = {560, 660},
         .count = 1,
         .extra = 2,
         .c1 = kGreens,
         .c2 = kBlooms},
        {.kind = Kind::Flower,
         .rows = {600, 680},
         .count = 2,
         .extra = 3,
         .c1 = kBlooms,
         .c2 = kCentres},
        {.kind = Kind::Car, .count = 1, .c1 = kCars},
        {.kind = Kind::Cloud, .count = 2, .extra = 1, .c1 = kWhite}}});
  // Level 9: a desert highway.
  t.push_back(
      {"Desert highway",
       {sky(0x6cbcea, 0xfbe0b8, 450), back(Kind::Mesas, 460, 0, 0xc8704a, 0xe0906a),
        ground(450, 0xe6b27a), back(Kind::Road, 620, 110, 0)},
       {skyBand(130, 300), ground(450, 470, 608), road(450, 672, 722), ground(450, 748, 792)},
       {{.kind = Kind::Truck, .count = 1, .extra = 1, .c1 = kCars, .c2 = {0x8a8e96, 0xfbf8f0}},
        {.kind = Kind::Cactus, .rows = {500, 608}, .count = 2, .extra = 2, .c1 = kCactus},
        {.kind = Kind::Cactus, .rows = {748, 792}, .extra = 1, .c1 = kCactus},
        {.kind = Kind::Sign,
         .rows = {560, 608},
         .count = 1,
         .extra = 1,
         .c1 = {0xf2c230, 0x4caf6a}},
        {.kind = Kind::Rock, .rows = {520, 608}, .count = 1, .extra = 1, .c1 = kRock},
        {.kind = Kind::Sun, .rows = {160, 190}, .count = 1, .c1 = kSun, .c2 = kRays},
        {.kind = Kind::Bird, .count = 2, .extra = 2, .c1 = kBirds},
        {.kind = Kind::Car, .count = 1, .c1 = kCars},
        {.kind = Kind::Mailbox, .rows = {560, 608}, .count = 1, .c1 = kMail, .c2 = kRed},
        {.kind = Kind::Rock, .rows = {750, 792}, .extra = 1, .c1 = kRock},
        {.kind = Kind::Cloud, .count = 1, .extra = 1, .c1 = kWhite}}});
  // Level 10: a mountain lake.
  t.push_back({"Mountain lake",
               {sky(0x88c8f0, 0xe0f2fb, 420), back(Kind::Mountains, 430, 0, 0x7a8ab0, 0xfbfcff),
                back(Kind::Ground, 420, 40, 0x6aa860), back(Kind::Sea, 460, 180, 0x4a9ad0),
                back(Kind::Ground, 640, 160, 0x7ab868)},
               {skyBand(120, 260), across(ground(420, 436, 458), 0.6), water(420, 490, 630),
                ground(420, 670, 792)},
               {{.kind = Kind::TreePine, .rows = {440, 458}, .count = 2, .extra = 2, .c1 = kGreens},
                {.kind = Kind::TreePine, .rows = {680, 770}, .count = 1, .extra = 2, .c1 = kGreens},
                {.kind = Kind::Boat, .count = 1, .extra = 1, .c1 = kHulls, .c2 = kSails},
                {.kind = Kind::Duck, .count = 1, .extra = 2, .c1 = kDucks},
                {.kind = Kind::Tent,
                 .rows = {690, 740},
                 .extra = 1,
                 .c1 = {0xf08a3a, 0x3a7bd5},
                 .c2 = kRed},
                {.kind = Kind::Sign, .count = 1, .c1 = kSigns},
                {.kind = Kind::Person,
                 .rows = {700, 790},
                 .extra = 1,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},
                {.kind = Kind::Cloud, .count = 1, .extra = 2, .c1 = kWhite},
                {.kind = Kind::Bird, .count = 1, .extra = 2, .c1 = kBirds}}});
  // Level 11: the county fair.
  t.push_back({"County fair",
               {sky(0x8ed0f4, 0xeaf6fb, 470), ground(470, 0x9ed07a)},
               {skyBand(130, 330), ground(470, 485, 790)},
               {{.kind = Kind::Shop,
                 .rows = {486, 500},
                 .count = 1,
                 .extra = 1,
                 .c1 = {0xfbf8f0, 0xf6d27a},
                 .c2 = kStripes,
                 .c3 = kStripes},
                {.kind = Kind::Flag,
                 .rows = {500, 530},
                 .count = 2,
                 .extra = 2,
                 .c1 = kFlagsUS,
                 .c2 = kFlagsUS},
                {.kind = Kind::Balloon, .count = 2, .extra = 2, .c1 = kBalloons},
                {.kind = Kind::Horse, .rows = {640, 720}, .count = 1, .c1 = kHorses, .c2 = kManes},
                {.kind = Kind::Person,
                 .rows = {600, 780},
                 .count = 2,
                 .extra = 3,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},
                {.kind = Kind::Kiosk,
                 .rows = {560, 620},
                 .extra = 1,
                 .c1 = {0xfbf8f0},
                 .c2 = {0xd8322a, 0x3a7bd5},
                 .c3 = kScoops},
                {.kind = Kind::Cloud, .count = 2, .c1 = kWhite}}});
  // Level 12: a picnic in the park.
  t.push_back(
      {"Park picnic",
       {sky(0x98d6f6, 0xecf8fb, 450), back(Kind::Hills, 450, 0, 0x8ec870, 0x7ab860),
        ground(450, 0x8ec870)},
       {skyBand(130, 300), ground(450, 465, 792)},
       {{.kind = Kind::TreeRound, .rows = {470, 520}, .count = 2, .extra = 2, .c1 = kGreens},
        {.kind = Kind::Bench, .rows = {600, 640}, .count = 1, .c1 = kWood},
        {.kind = Kind::Sign, .count = 1, .c1 = kSigns},
        {.kind = Kind::Person,
         .rows = {620, 740},
         .count = 1,
         .extra = 2,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Dog, .rows = {680, 790}, .count = 1, .extra = 1, .c1 = kDogs},
        {.kind = Kind::Kite, .count = 1, .extra = 1, .c1 = kKites, .c2 = kKites},
        {.kind = Kind::Flower,
         .rows = {640, 792},
         .count = 2,
         .extra = 4,
         .c1 = kBlooms,
         .c2 = kCentres},
        {.kind = Kind::Bird, .extra = 2, .c1 = kBirds},
        {.kind = Kind::Cloud, .count = 2, .c1 = kWhite}}});
  // Level 13: a ranch.
  t.push_back({"Cattle ranch",
               {sky(0x84c6ee, 0xfbeccc, 450), back(Kind::Mesas, 460, 0, 0xd89a6a, 0xe8b080),
                ground(450, 0xd8c070)},
               {skyBand(130, 300), ground(450, 465, 792)},
               {{.kind = Kind::Horse,
                 .rows = {560, 700},
                 .count = 1,
                 .extra = 2,
                 .c1 = kHorses,
                 .c2 = kManes},
                {.kind = Kind::Cow, .rows = {560, 680}, .count = 1, .extra = 1, .c1 = kCowSpots},
                {.kind = Kind::Fence, .rows = {740, 790}, .count = 2, .c1 = kWood},
                {.kind = Kind::Barn, .rows = {468, 480}, .count = 1, .c1 = kBarn},
                {.kind = Kind::Person,
                 .rows = {620, 740},
                 .count = 1,
                 .extra = 1,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},
                {.kind = Kind::Cactus, .rows = {500, 600}, .count = 1, .extra = 2, .c1 = kCactus},
                {.kind = Kind::Sun, .rows = {170, 200}, .count = 1, .c1 = kSun, .c2 = kRays},
                {.kind = Kind::Bird, .count = 2, .extra = 2, .c1 = kBirds},
                {.kind = Kind::Cloud, .count = 1, .extra = 1, .c1 = kWhite}}});
  // Level 14: main street on parade day.
  t.push_back({"Main street parade",
               {sky(0x9ad2f4, 0xeaf6fb, 520), ground(520, 0xd8d0c0), back(Kind::Road, 660, 140, 0)},
               {skyBand(130, 280), ground(520, 532, 652), road(520, 735, 785)},
               {{.kind = Kind::Shop,
                 .rows = {534, 545},
                 .count = 2,
                 .extra = 1,
                 .c1 = kWalls,
                 .c2 = kStripes,
                 .c3 = kDoors},
                {.kind = Kind::Flag,
                 .rows = {610, 652},
                 .count = 1,
                 .extra = 2,
                 .c1 = kFlagsUS,
                 .c2 = kFlagsUS},
                {.kind = Kind::Balloon, .count = 1, .extra = 2, .c1 = kBalloons},
                {.kind = Kind::Person,
                 .rows = {590, 652},
                 .count = 2,
                 .extra = 3,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},
                {.kind = Kind::Car, .count = 1, .c1 = kCars},
                {.kind = Kind::Cloud, .count = 2, .c1 = kWhite},
                {.kind = Kind::Bird, .extra = 2, .c1 = kBirds}}});
  // Level 15: a backyard barbecue: the grill on the lawn, food on the table in front.
  t.push_back(
      {"Backyard barbecue",
       {sky(0x96d4f4, 0xeaf6fb, 500), ground(500, 0x8ccc6a),
        back(Kind::Table, 670, 130, 0xfbf8f0, 0xe05040)},
       {skyBand(130, 300), ground(500, 512, 655), tableBand(700, 788, 3.4, 3.9)},
       {{.kind = Kind::House,
         .rows = {515, 530},
         .count = 1,
         .columns = {120, 420},
         .c1 = kWalls,
         .c2 = kRoofs,
         .c3 = kDoors},
        {.kind = Kind::Fence, .rows = {590, 620}, .count = 1, .extra = 2, .c1 = kFence},
        {.kind = Kind::TreeRound, .rows = {530, 560}, .count = 1, .extra = 1, .c1 = kGreens},
        {.kind = Kind::Grill, .rows = {600, 650}, .count = 1, .c1 = {0x3b3a4a, 0xd8322a}},
        {.kind = Kind::Person,
         .rows = {590, 655},
         .count = 1,
         .extra = 1,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Burger, .count = 1, .extra = 1, .c1 = kBuns},
        {.kind = Kind::Hotdog, .count = 1, .extra = 1, .c1 = kSausage},
        {.kind = Kind::Shake, .extra = 1, .c1 = kShakes, .c2 = kStraws},
        {.kind = Kind::Cloud, .count = 2, .c1 = kWhite}}});
  // Level 16: a fishing pier.
  t.push_back(
      {"Fishing pier",
       {sky(0x8ad0f2, 0xe2f4fb, 400), back(Kind::Sea, 400, 400, 0x3a92cc),
        back(Kind::Planks, 640, 70, 0xb88a5a)},
       {skyBand(130, 300), water(400, 430, 615), ground(400, 655, 705), water(400, 752, 792)},
       {{.kind = Kind::Sign, .count = 1, .c1 = kSigns},
        {.kind = Kind::Person,
         .rows = {655, 705},
         .count = 1,
         .extra = 2,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Boat,
         .rows = {430, 615},
         .count = 2,
         .extra = 1,
         .c1 = kHulls,
         .c2 = kSails},
        {.kind = Kind::Lamp, .rows = {655, 705}, .extra = 1, .c1 = kLampCol},
        {.kind = Kind::Duck, .rows = {752, 792}, .count = 1, .extra = 2, .c1 = kDucks},
        {.kind = Kind::Bird, .count = 2, .extra = 3, .c1 = kBirds},
        {.kind = Kind::Cloud, .count = 1, .extra = 1, .c1 = kWhite}}});
  // Level 17: autumn woods.
  t.push_back(
      {"Autumn woods",
       {sky(0xa8d4ec, 0xf6ecd8, 470), back(Kind::Hills, 470, 0, 0xc8b060, 0xb8a050),
        ground(470, 0xc8a860)},
       {skyBand(130, 290), ground(470, 482, 792)},
       {{.kind = Kind::TreeRound, .rows = {482, 620}, .count = 3, .extra = 2, .c1 = kAutumn},
        {.kind = Kind::TreePine, .rows = {482, 560}, .count = 1, .extra = 2, .c1 = kGreens},
        {.kind = Kind::Rock, .rows = {600, 790}, .count = 1, .extra = 1, .c1 = kStone},
        {.kind = Kind::Person,
         .rows = {660, 770},
         .count = 1,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Dog, .rows = {700, 790}, .extra = 1, .c1 = kDogs},
        {.kind = Kind::Bush,
         .rows = {620, 790},
         .count = 1,
         .extra = 2,
         .c1 = kAutumn,
         .c2 = kBlooms},
        {.kind = Kind::Bird, .count = 1, .extra = 2, .c1 = kBirds}}});
  // Level 18: a snowy cabin.
  t.push_back({"Snowy cabin",
               {sky(0xb0d4ec, 0xeef4fa, 450), back(Kind::Mountains, 460, 0, 0x8898b8, 0xfbfcff),
                ground(450, 0xf4f8fc)},
               {skyBand(130, 280), ground(450, 465, 792)},
               {{.kind = Kind::House,
                 .rows = {520, 540},
                 .count = 1,
                 .c1 = {0xa0683a},
                 .c2 = {0xfbfcff},
                 .c3 = kDoors},
                {.kind = Kind::TreePine,
                 .rows = {480, 640},
                 .count = 2,
                 .extra = 3,
                 .c1 = {0x3f8a60, 0x2f7a50}},
                {.kind = Kind::Person,
                 .rows = {640, 770},
                 .count = 1,
                 .extra = 1,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},
                {.kind = Kind::Sign, .rows = {640, 720}, .extra = 1, .c1 = {0x9a6a43}},
                {.kind = Kind::Dog, .rows = {700, 790}, .extra = 1, .c1 = kDogs},
                {.kind = Kind::Cloud, .count = 2, .extra = 1, .c1 = kGrey},
                {.kind = Kind::Bird, .extra = 2, .c1 = kBirds}}});
  // Level 19: a gas station.
  t.push_back(
      {"Gas station",
       {sky(0x90cef2, 0xfbecd0, 480), ground(480, 0xd8c8a0), back(Kind::Road, 650, 150, 0)},
       {skyBand(130, 300), ground(480, 492, 642), road(480, 730, 782)},
       {{.kind = Kind::Shop,
         .rows = {494, 502},
         .count = 1,
         .c1 = {0xfbf8f0},
         .c2 = {0x3a7bd5, 0xd8322a},
         .c3 = {0x3a7bd5}},
        {.kind = Kind::Pump,
         .rows = {590, 640},
         .count = 2,
         .extra = 1,
         .c1 = {0xd8322a, 0x3a7bd5}},
        {.kind = Kind::Truck, .count = 1, .c1 = kCars, .c2 = {0x8a8e96}},
        {.kind = Kind::Car,
         .on = Surface::Ground,
         .rows = {600, 642},
         .count = 1,
         .extra = 1,
         .c1 = kCars},
        {.kind = Kind::Flag, .rows = {500, 540}, .count = 1, .c1 = kFlagsUS, .c2 = kFlagsUS},
        {.kind = Kind::Sign, .rows = {560, 600}, .count = 1, .extra = 1, .c1 = kSigns},
        {.kind = Kind::Lamp, .rows = {580, 640}, .count = 1, .extra = 1, .c1 = kLampCol},
        {.kind = Kind::Person,
         .rows = {600, 642},
         .extra = 2,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Cloud, .count = 2, .c1 = kWhite}}});
  // Level 20: an ice-cream parlour.
  t.push_back(
      {"Ice-cream parlour",
       {back(Kind::Wall, 430, 0, 0xf8dce6, 0xfbe8ee), shelf(50, 360, 433, 0xfbf8f0),
        back(Kind::Counter, 430, 230, 0xa0d8c0, 0xfbf8f0),
        back(Kind::Floor, 660, 140, 0xe8608a, 0xfbf8f0)},
       {wallBand(200, 270), shelfBand(shelf(50, 360, 433, 0)), tableBand(452, 515),
        floorBand(712, 792)},
       {{.kind = Kind::Picture, .count = 1, .extra = 2, .c1 = kArt, .c2 = kFrames},
        {.kind = Kind::IceCream, .count = 2, .extra = 2, .c1 = kScoops, .c2 = kScoops},
        {.kind = Kind::Shake, .count = 1, .extra = 1, .c1 = kShakes, .c2 = kStraws},
        {.kind = Kind::Jar, .count = 1, .extra = 2, .c1 = kJam, .c2 = kGold},
        {.kind = Kind::Cup, .on = Surface::Table, .extra = 1, .c1 = kChina, .c2 = kChinaDeco},
        {.kind = Kind::Vase, .on = Surface::Shelf, .extra = 1, .c1 = kVases, .c2 = kBlooms},
        {.kind = Kind::Stool, .count = 2, .extra = 1, .c1 = {0xd8322a, 0x3a7bd5}}}});
  // Level 21: the city at night.
  t.push_back({"City lights",
               {sky(0x1e2a52, 0x3a4a7a, 560), back(Kind::Skyline, 440, 0, 0x2a3660, 0x34406c),
                ground(440, 0x4a4e5a), back(Kind::Road, 640, 160, 0)},
               {skyBand(120, 240), ground(440, 565, 632), road(440, 712, 782)},
               {{.kind = Kind::Moon, .rows = {170, 190}, .count = 1, .c1 = {0xf4f0d8}},
                {.kind = Kind::Tower,
                 .rows = {565, 570},
                 .count = 2,
                 .extra = 1,
                 .c1 = {0x3a4a7a, 0x4a3a6a},
                 .c2 = kNightWin},
                {.kind = Kind::Taxi, .count = 1, .extra = 2, .c1 = kTaxi},
                {.kind = Kind::Lamp, .rows = {600, 632}, .count = 2, .extra = 1, .c1 = {0x8a8e96}},
                {.kind = Kind::Person,
                 .rows = {590, 632},
                 .count = 1,
                 .extra = 2,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},
                {.kind = Kind::Hydrant, .rows = {600, 632}, .extra = 1, .c1 = kRed},
                {.kind = Kind::Cloud, .count = 2, .extra = 1, .c1 = {0x4a5a8a, 0x56669a}},
                {.kind = Kind::Sign, .rows = {600, 632}, .count = 1, .c1 = kSigns},
                {.kind = Kind::Dog, .rows = {610, 632}, .count = 1, .c1 = kDogs},
                {.kind = Kind::Cat, .rows = {600, 632}, .extra = 1, .c1 = kCats}}});
  // Level 22: an orchard.
  t.push_back(
      {"Apple orchard",
       {sky(0x94d2f2, 0xeaf6fb, 450), back(Kind::Hills, 450, 0, 0x9acc6a, 0x88bc5a),
        ground(450, 0x9acc6a)},
       {skyBand(130, 290), ground(450, 462, 792)},
       {{.kind = Kind::TreeRound, .rows = {480, 640}, .count = 3, .extra = 2, .c1 = kGreens},
        {.kind = Kind::Barn, .rows = {462, 472}, .count = 1, .c1 = kBarn},
        {.kind = Kind::Tractor,
         .rows = {680, 770},
         .count = 1,
         .c1 = {0x3a9a4a, 0xd84a3a},
         .c2 = {0xf2c230}},
        {.kind = Kind::Person,
         .rows = {640, 780},
         .count = 1,
         .extra = 1,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Fence, .rows = {740, 790}, .extra = 1, .c1 = kFence},
        {.kind = Kind::Bird, .count = 1, .extra = 2, .c1 = kBirds},
        {.kind = Kind::Cloud, .count = 2, .c1 = kWhite}}});
  // Level 23: a lakeside campsite.
  t.push_back(
      {"Lakeside camp",
       {sky(0xf0b890, 0xfbe8c8, 430), back(Kind::Mountains, 440, 0, 0x8a7aa0, 0xfbf0e8),
        back(Kind::Sea, 430, 150, 0x5a8ac0), ground(580, 0x7ab060)},
       {skyBand(130, 280), water(430, 458, 568), ground(430, 600, 792)},
       // Pines along the shore behind, the tents and campers in the clear before them.
       {{.kind = Kind::Sun, .rows = {250, 270}, .count = 1, .c1 = {0xffb84a}, .c2 = {0xffd08a}},
        {.kind = Kind::TreePine, .rows = {600, 625}, .count = 2, .extra = 1, .c1 = kGreens},
        {.kind = Kind::Tent,
         .rows = {650, 780},
         .count = 2,
         .extra = 1,
         .c1 = {0xf08a3a, 0x3a7bd5, 0xf2c230},
         .c2 = kRed},
        {.kind = Kind::Boat, .count = 2, .extra = 1, .c1 = kHulls, .c2 = kSails},
        {.kind = Kind::Sign, .count = 1, .c1 = kSigns},
        {.kind = Kind::Person,
         .rows = {660, 790},
         .count = 1,
         .extra = 1,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Duck, .count = 1, .extra = 1, .c1 = kDucks},
        {.kind = Kind::Rock, .rows = {700, 790}, .extra = 1, .c1 = kStone},
        {.kind = Kind::Bird, .count = 1, .extra = 1, .c1 = kBirds}}});
  // Level 24: the school bus stop.
  t.push_back(
      {"School bus stop",
       {sky(0x96d2f4, 0xeaf6fb, 490), ground(490, 0x8ccc6a), back(Kind::Road, 640, 160, 0)},
       {skyBand(130, 300), ground(490, 502, 632), road(490, 760, 780, 1)},
       {{.kind = Kind::House,
         .rows = {504, 512},
         .count = 1,
         .extra = 1,
         .c1 = {0xc0504a},
         .c2 = {0x5a6b8a},
         .c3 = kDoors},
        {.kind = Kind::Flag, .rows = {504, 540}, .count = 1, .c1 = kFlagsUS, .c2 = kFlagsUS},
        {.kind = Kind::Bus, .count = 1, .c1 = {0xf2b820}, .c2 = {0x2a2a32}},
        {.kind = Kind::Person,
         .rows = {590, 632},
         .count = 2,
         .extra = 2,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::TreeRound, .rows = {504, 560}, .count = 1, .extra = 2, .c1 = kGreens},
        {.kind = Kind::Sign, .rows = {600, 632}, .count = 1, .c1 = {0xd8322a}},
        {.kind = Kind::Cloud, .count = 2, .c1 = kWhite},
        {.kind = Kind::Bird, .extra = 2, .c1 = kBirds}}});
  // Level 25: the Fourth of July: fireworks over the street.
  t.push_back({"Fourth of July",
               {sky(0x2a3a6a, 0x5a5a8a, 480), ground(480, 0x5a8a5a)},
               {skyBand(130, 340), ground(480, 492, 792)},
               {{.kind = Kind::Firework,
                 .count = 2,
                 .extra = 2,
                 .c1 = {0xf2c230, 0xe05040, 0xfbf8f0, 0x39c5c0},
                 .c2 = {0xfbf8f0, 0xf2c230}},
                {.kind = Kind::Flag,
                 .rows = {500, 580},
                 .count = 2,
                 .extra = 2,
                 .c1 = kFlagsUS,
                 .c2 = kFlagsUS},
                {.kind = Kind::House,
                 .rows = {494, 505},
                 .count = 1,
                 .extra = 1,
                 .c1 = kWalls,
                 .c2 = kRoofs,
                 .c3 = kDoors},
                {.kind = Kind::Person,
                 .rows = {620, 770},
                 .count = 2,
                 .extra = 3,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},
                {.kind = Kind::Dog, .rows = {700, 790}, .extra = 1, .c1 = kDogs},
                {.kind = Kind::Lamp, .rows = {560, 600}, .count = 1, .c1 = kLampCol},
                {.kind = Kind::Moon, .rows = {170, 190}, .count = 1, .c1 = {0xf4f0d8}}}});
  // The local list leaves by move or is built in place, so no scene is copied here. themesFor then
  // keeps it for the rest of the run.
  return t;
}

// Built like american(), with the same positional fields and level order. In London street the
// road is painted from row 660, the ground band ends at 650 and the single-lane road band covers
// 765 to 782. The scenes with a table in front follow the same pattern: at the garden party guests
// stand no lower than 640, the table is painted from 650 and the china stands from 684 down. The
// clouds over the dales are the one spawn with its own jitter, 0.9 to 1.15.
std::vector<Theme> british() {
  // London street adds up to 12 objects at the easiest level and 20 at the hardest. Where a kind
  // could stand on more than one surface, the spawn names the one it wants with .on: the bakery
  // puts its jars, teapot and vase on the shelf that way, and leaves the counter to the cakes,
  // pies and cups.
  std::vector<Theme> t;
  // Level 1: a London street with a red bus and a phone box.
  t.push_back(
      {"London street",
       {sky(0xa8cce8, 0xe8f0f6, 520), back(Kind::Skyline, 470, 0, 0xb8bcc8, 0xa8aebc),
        ground(470, 0xc9c3b6), back(Kind::Road, 660, 140, 0)},
       {skyBand(130, 300), ground(470, 560, 650), road(470, 765, 782, 1)},
       {{.kind = Kind::Bus, .count = 1, .c1 = kBusRed, .c2 = {0xf2c230}},
        {.kind = Kind::PhoneBox, .rows = {600, 650}, .count = 1, .c1 = kPhone},
        {.kind = Kind::PostBox, .rows = {600, 650}, .count = 1, .c1 = kPhone},
        {.kind = Kind::Lamp, .rows = {600, 650}, .count = 1, .extra = 1, .c1 = kLampCol},
        {.kind = Kind::Person,
         .rows = {590, 650},
         .count = 1,
         .extra = 3,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Cloud, .count = 2, .extra = 1, .c1 = kGrey},
        {.kind = Kind::Bird, .count = 2, .extra = 2, .c1 = kBirds},
        {.kind = Kind::Balloon, .count = 1, .extra = 1, .c1 = kBalloons},
        {.kind = Kind::Dog, .rows = {620, 650}, .count = 1, .c1 = kDogs},
        {.kind = Kind::Flag, .rows = {562, 580}, .count = 1, .c1 = kFlagsUK, .c2 = kFlagsUK}}});
  // Level 2: the clock tower by the river.
  t.push_back(
      {"Clock tower",
       {sky(0x9cc8ea, 0xeaf2f8, 470), ground(470, 0xb8b0a0), back(Kind::Sea, 560, 240, 0x5a8ab0)},
       {skyBand(120, 260), ground(470, 480, 555), water(470, 630, 790)},
       {{.kind = Kind::ClockTower,
         .rows = {482, 492},
         .count = 1,
         .columns = {80, 200},
         .c1 = {0xd8c088},
         .c2 = {0x5a6b8a}},
        {.kind = Kind::Tower,
         .rows = {482, 492},
         .count = 1,
         .extra = 1,
         .columns = {300, 490},
         .c1 = {0xc8b890},
         .c2 = {0x8aa0c0}},
        {.kind = Kind::Boat, .count = 1, .extra = 1, .c1 = kHulls, .c2 = kSails},
        {.kind = Kind::Duck, .extra = 2, .c1 = kDucks},
        {.kind = Kind::Lamp, .rows = {530, 555}, .count = 1, .extra = 1, .c1 = kLampCol},
        {.kind = Kind::Person,
         .rows = {520, 555},
         .extra = 2,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Cloud, .count = 2, .extra = 1, .c1 = kWhite},
        {.kind = Kind::Bird, .count = 1, .extra = 2, .c1 = kBirds}}});
  // Level 3: afternoon tea: pictures on the wall, the cloth laid with china.
  t.push_back(
      {"Afternoon tea",
       {back(Kind::Wall, 440, 0, 0xdde8d0, 0xe8f0dc),
        back(Kind::Table, 440, 300, 0xfbf8f0, 0xf0c8d4),
        back(Kind::Floor, 740, 60, 0x9a6a43, 0x8a5a33)},
       {wallBand(200, 300), tableBand(468, 712, 4.0, 5.6)},
       {{.kind = Kind::Picture, .count = 2, .extra = 1, .c1 = kArt, .c2 = kFrames},
        {.kind = Kind::Teapot, .rows = {470, 560}, .count = 1, .c1 = kChina, .c2 = kChinaDeco},
        {.kind = Kind::Cup, .count = 2, .extra = 2, .c1 = kChina, .c2 = kChinaDeco},
        {.kind = Kind::Cake, .count = 1, .extra = 1, .c1 = kIcing, .c2 = kJam},
        {.kind = Kind::Jar, .extra = 1, .c1 = kJam, .c2 = kGold},
        {.kind = Kind::Vase, .rows = {470, 540}, .extra = 1, .c1 = kVases, .c2 = kBlooms},
        {.kind = Kind::Plate, .count = 1, .extra = 1, .c1 = kPlates}}});
  // Level 4: a cottage garden.
  t.push_back(
      {"Cottage garden",
       {sky(0x9cd0ee, 0xecf6fa, 470), ground(470, 0x8cc46a)},
       {skyBand(130, 300), ground(470, 490, 792)},
       {{.kind = Kind::House,
         .rows = {500, 512},
         .count = 1,
         .columns = {150, 380},
         .c1 = {0xf3e8d0},
         .c2 = {0xc8a060},
         .c3 = kDoors},
        {.kind = Kind::Flower,
         .rows = {560, 792},
         .count = 6,
         .extra = 6,
         .c1 = kBlooms,
         .c2 = kCentres},
        {.kind = Kind::Bush,
         .rows = {520, 700},
         .count = 1,
         .extra = 2,
         .c1 = kGreens,
         .c2 = kBlooms},
        {.kind = Kind::TreeRound, .rows = {500, 560}, .count = 1, .extra = 1, .c1 = kGreens},
        {.kind = Kind::Fence, .rows = {590, 620}, .count = 1, .extra = 1, .c1 = kFence},
        {.kind = Kind::Cat, .rows = {640, 760}, .count = 1, .c1 = kCats},
        {.kind = Kind::Bench, .rows = {660, 700}, .extra = 1, .c1 = kWood},
        {.kind = Kind::Bird, .count = 1, .extra = 2, .c1 = kBirds},
        {.kind = Kind::Cloud, .count = 1, .extra = 1, .c1 = kWhite}}});
  // Level 5: the castle on the hill.
  t.push_back(
      {"Castle on the hill",
       {sky(0x98c8ea, 0xe8f2f8, 470), back(Kind::Hills, 480, 0, 0x7ab860, 0x6aa850),
        ground(470, 0x86c06a)},
       {skyBand(120, 250), ground(470, 490, 792)},
       {{.kind = Kind::Castle,
         .rows = {496, 506},
         .count = 1,
         .columns = {170, 360},
         .c1 = kStone,
         .c2 = kFlagsUK},
        {.kind = Kind::Sheep, .rows = {580, 770}, .count = 2, .extra = 3, .c1 = kWhite},
        {.kind = Kind::TreeRound, .rows = {520, 640}, .count = 1, .extra = 2, .c1 = kGreens},
        {.kind = Kind::StoneWall, .rows = {660, 760}, .extra = 1, .c1 = kStone},
        {.kind = Kind::Person,
         .rows = {660, 790},
         .extra = 1,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Cloud, .count = 2, .extra = 1, .c1 = kWhite},
        {.kind = Kind::Bird, .count = 1, .extra = 2, .c1 = kBirds}}});
  // Level 6: the seaside pier: the promenade behind, the beach in front.
  t.push_back(
      {"Seaside pier",
       {sky(0x8cccee, 0xe6f4fa, 400), back(Kind::Sea, 400, 200, 0x3a92c8),
        back(Kind::Planks, 560, 60, 0xb88a5a), back(Kind::Ground, 620, 180, 0xf2dca0)},
       {skyBand(130, 300), water(400, 430, 530), ground(400, 572, 612), ground(400, 650, 792)},
       {{.kind = Kind::Umbrella,
         .rows = {680, 770},
         .count = 2,
         .extra = 1,
         .c1 = kStripes,
         .c2 = kWhite},
        {.kind = Kind::Person,
         .rows = {572, 612},
         .count = 1,
         .extra = 2,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Person,
         .rows = {700, 792},
         .extra = 1,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Kiosk,
         .rows = {650, 672},
         .count = 1,
         .c1 = {0xfbf8f0},
         .c2 = {0x3a7bd5, 0xe05040},
         .c3 = kScoops},
        {.kind = Kind::Boat, .count = 1, .extra = 1, .c1 = kHulls, .c2 = kSails},
        {.kind = Kind::Flag,
         .rows = {574, 600},
         .count = 1,
         .extra = 1,
         .c1 = kFlagsUK,
         .c2 = kFlagsUK},
        {.kind = Kind::Bird, .count = 2, .extra = 2, .c1 = kBirds}}});
  // Level 7: the village green.
  t.push_back(
      {"Village green",
       {sky(0x9ed2f0, 0xeaf6fa, 470), ground(470, 0x8ec870)},
       {skyBand(130, 300), ground(470, 488, 792)},
       {{.kind = Kind::House,
         .rows = {490, 500},
         .count = 2,
         .extra = 1,
         .c1 = kWalls,
         .c2 = kRoofs,
         .c3 = kDoors},
        {.kind = Kind::TreeRound, .rows = {500, 600}, .count = 1, .extra = 2, .c1 = kGreens},
        {.kind = Kind::Bench, .rows = {640, 700}, .count = 1, .c1 = kWood},
        {.kind = Kind::PostBox, .rows = {600, 640}, .count = 1, .c1 = kPhone},
        {.kind = Kind::Dog, .rows = {680, 790}, .count = 1, .extra = 1, .c1 = kDogs},
        {.kind = Kind::Person,
         .rows = {620, 770},
         .count = 1,
         .extra = 2,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Duck, .rows = {700, 790}, .extra = 2, .c1 = kDucks},
        {.kind = Kind::Cloud, .count = 2, .c1 = kWhite}}});
  // Level 8: sheep in the dales, fields parted by dry-stone walls.
  t.push_back(
      {"Sheep in the dales",
       {sky(0xa4cce8, 0xecf2f6, 440), back(Kind::Hills, 450, 0, 0x6aa858, 0x5a9848),
        ground(440, 0x7ab860)},
       {skyBand(130, 280), ground(440, 470, 792)},
       {{.kind = Kind::StoneWall, .rows = {560, 600}, .count = 1, .extra = 1, .c1 = kStone},
        {.kind = Kind::Sheep, .rows = {600, 790}, .count = 3, .extra = 4, .c1 = kWhite},
        {.kind = Kind::TreeRound, .rows = {480, 560}, .count = 1, .extra = 1, .c1 = kGreens},
        {.kind = Kind::Person,
         .rows = {640, 770},
         .count = 1,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Dog, .rows = {680, 790}, .count = 1, .c1 = kDogs},
        {.kind = Kind::Cloud, .count = 2, .extra = 1, .c1 = kGrey, .jitter = {0.9, 1.15}},
        {.kind = Kind::Bird, .extra = 2, .c1 = kBirds}}});
  // Level 9: a fishing harbour town: cottages on the quay, boats moored below.
  t.push_back(
      {"Harbour town",
       {sky(0x94caec, 0xe8f2f8, 440), ground(440, 0xc8c0b0), back(Kind::Sea, 560, 240, 0x3a86c0)},
       {skyBand(120, 270), ground(440, 478, 552), water(440, 640, 792)},
       {{.kind = Kind::House,
         .rows = {480, 492},
         .count = 2,
         .extra = 1,
         .c1 = kWalls,
         .c2 = kRoofs,
         .c3 = kDoors},
        {.kind = Kind::Lighthouse,
         .rows = {548, 552},
         .count = 1,
         .columns = {420, 500},
         .c1 = {0x2a4a9a}},
        {.kind = Kind::Boat, .count = 2, .extra = 2, .c1 = kHulls, .c2 = kSails},
        {.kind = Kind::Person,
         .rows = {530, 552},
         .extra = 2,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Duck, .extra = 1, .c1 = kDucks},
        {.kind = Kind::Bird, .count = 2, .extra = 2, .c1 = kBirds},
        {.kind = Kind::Cloud, .count = 1, .extra = 1, .c1 = kWhite}}});
  // Level 10: fields with a windmill.
  t.push_back(
      {"Windmill fields",
       {sky(0x9ad0f0, 0xeef6fa, 450), back(Kind::Hills, 460, 0, 0xb8d070, 0xa8c060),
        ground(450, 0x9acc6a)},
       {skyBand(130, 280), ground(450, 496, 792)},
       {{.kind = Kind::Windmill,
         .rows = {498, 510},
         .count = 1,
         .columns = {300, 460},
         .c1 = {0xe8e0d0},
         .c2 = kBlades},
        {.kind = Kind::Cow, .rows = {580, 720}, .count = 1, .extra = 2, .c1 = kCowSpots},
        {.kind = Kind::Flower,
         .rows = {640, 792},
         .count = 2,
         .extra = 4,
         .c1 = kBlooms,
         .c2 = kCentres},
        {.kind = Kind::Fence, .rows = {600, 620}, .count = 1, .extra = 1, .c1 = kWood},
        {.kind = Kind::Tractor, .rows = {700, 780}, .extra = 1, .c1 = {0x3a7bd5}, .c2 = {0xf2c230}},
        {.kind = Kind::Cloud, .count = 2, .extra = 1, .c1 = kWhite},
        {.kind = Kind::Bird, .count = 1, .extra = 2, .c1 = kBirds}}});
  // Level 11: a rainy high street.
  t.push_back({"Rainy high street",
               {sky(0xc4ccd8, 0xe0e6ec, 530), ground(530, 0x6e7480), back(Kind::Road, 680, 120, 0)},
               {skyBand(130, 300), ground(530, 544, 672), road(530, 768, 784, 1)},
               {{.kind = Kind::Bus, .count = 1, .c1 = kBusRed, .c2 = {0xf2c230}},
                {.kind = Kind::Shop,
                 .rows = {546, 556},
                 .count = 2,
                 .extra = 1,
                 .c1 = kWalls,
                 .c2 = kStripes,
                 .c3 = kDoors},
                {.kind = Kind::Person,
                 .rows = {620, 672},
                 .count = 1,
                 .extra = 2,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},

                {.kind = Kind::Lamp, .rows = {610, 672}, .count = 1, .extra = 1, .c1 = kLampCol},
                {.kind = Kind::PhoneBox, .rows = {620, 672}, .extra = 1, .c1 = kPhone},
                {.kind = Kind::Cloud, .count = 3, .extra = 1, .c1 = {0x7a8494, 0x8a94a4}},
                {.kind = Kind::Bird, .count = 2, .extra = 2, .c1 = kBirds},
                {.kind = Kind::Dog, .rows = {640, 672}, .extra = 1, .c1 = kDogs}}});
  // Level 12: the duck pond.
  t.push_back(
      {"Duck pond",
       {sky(0x9ed2f0, 0xecf6fa, 440), ground(440, 0x8ec870), back(Kind::Sea, 560, 140, 0x6aaad8)},
       {skyBand(130, 280), ground(440, 456, 552), water(440, 585, 690), ground(440, 722, 792)},
       {{.kind = Kind::Duck, .count = 2, .extra = 3, .c1 = kDucks},
        {.kind = Kind::TreeRound, .rows = {460, 545}, .count = 2, .extra = 1, .c1 = kGreens},
        {.kind = Kind::Bench, .rows = {730, 780}, .count = 1, .c1 = kWood},
        {.kind = Kind::Person,
         .rows = {730, 792},
         .count = 1,
         .extra = 1,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Flower,
         .rows = {722, 792},
         .count = 1,
         .extra = 3,
         .c1 = kBlooms,
         .c2 = kCentres},
        {.kind = Kind::Bird, .count = 1, .extra = 2, .c1 = kBirds},
        {.kind = Kind::Cloud, .count = 2, .c1 = kWhite}}});
  // Level 13: a royal parade before the palace.
  t.push_back({"Royal parade",
               {sky(0x9ccaec, 0xeaf2f8, 480), ground(480, 0xd8ccb0)},
               {skyBand(120, 250), ground(480, 492, 792)},
               {{.kind = Kind::Castle,
                 .rows = {494, 504},
                 .count = 1,
                 .columns = {160, 370},
                 .c1 = {0xd8c8a8},
                 .c2 = kFlagsUK},
                {.kind = Kind::Horse,
                 .rows = {640, 720},
                 .count = 1,
                 .extra = 1,
                 .c1 = kHorses,
                 .c2 = kManes},
                {.kind = Kind::Flag,
                 .rows = {560, 610},
                 .count = 2,
                 .extra = 1,
                 .c1 = kFlagsUK,
                 .c2 = kFlagsUK},
                {.kind = Kind::Person,
                 .rows = {620, 790},
                 .count = 2,
                 .extra = 3,
                 .c1 = {0xd8322a},
                 .c2 = {0x2a2a3a},
                 .c3 = {0x2a2a3a}},
                {.kind = Kind::Balloon, .extra = 2, .c1 = kBalloons},
                {.kind = Kind::Cloud, .count = 2, .c1 = kWhite},
                {.kind = Kind::Bird, .extra = 2, .c1 = kBirds}}});
  // Level 14: a fish and chip shop.
  t.push_back({"Fish and chips",
               {sky(0x98cae8, 0xe8f2f8, 500), ground(500, 0xc8c4b8), back(Kind::Road, 680, 120, 0)},
               {skyBand(130, 300), ground(500, 512, 672), road(500, 768, 784, 1)},
               {{.kind = Kind::Shop,
                 .rows = {514, 522},
                 .count = 1,
                 .columns = {150, 380},
                 .c1 = {0x3a7bd5},
                 .c2 = {0xfbf8f0},
                 .c3 = {0xf2c230}},
                {.kind = Kind::Bench, .rows = {620, 672}, .count = 1, .c1 = kWood},
                {.kind = Kind::Person,
                 .rows = {600, 672},
                 .count = 1,
                 .extra = 2,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},
                {.kind = Kind::Lamp, .rows = {600, 672}, .count = 1, .c1 = kLampCol},
                {.kind = Kind::Car, .count = 1, .c1 = kCars},
                {.kind = Kind::Bird, .count = 2, .extra = 2, .c1 = kBirds},
                {.kind = Kind::Cloud, .count = 1, .extra = 1, .c1 = kWhite}}});
  // Level 15: a country pub.
  t.push_back(
      {"Country pub",
       {sky(0x9ed0ee, 0xecf4f8, 480), back(Kind::Hills, 490, 0, 0x86c06a, 0x76b05a),
        ground(480, 0x86c06a)},
       {skyBand(130, 300), ground(480, 505, 792)},
       {{.kind = Kind::Shop,
         .rows = {508, 518},
         .count = 1,
         .columns = {150, 380},
         .c1 = {0xf3e8d0},
         .c2 = {0x2f6f4f},
         .c3 = {0x2f6f4f}},
        {.kind = Kind::Bench, .rows = {640, 700}, .count = 1, .extra = 1, .c1 = kWood},
        {.kind = Kind::Dog, .rows = {680, 790}, .count = 1, .c1 = kDogs},
        {.kind = Kind::Sign, .rows = {590, 630}, .count = 1, .c1 = {0x2f6f4f}},
        {.kind = Kind::TreeRound, .rows = {508, 560}, .count = 1, .extra = 1, .c1 = kGreens},
        {.kind = Kind::Car, .rows = {740, 792}, .extra = 1, .c1 = kCars},
        {.kind = Kind::Person,
         .rows = {640, 770},
         .count = 1,
         .extra = 1,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Cloud, .count = 2, .c1 = kWhite}}});
  // Level 16: the lakes and fells.
  t.push_back({"Lakes and fells",
               {sky(0x98c4e4, 0xe4eef6, 420), back(Kind::Mountains, 440, 0, 0x6a8a7a, 0xe8eef0),
                back(Kind::Sea, 430, 180, 0x5a8ab8), ground(610, 0x7ab060)},
               {skyBand(120, 260), water(430, 460, 598), ground(430, 630, 792)},
               {{.kind = Kind::TreePine, .rows = {640, 720}, .count = 2, .extra = 2, .c1 = kGreens},
                {.kind = Kind::Boat, .count = 1, .extra = 2, .c1 = kHulls, .c2 = kSails},
                {.kind = Kind::Sheep, .rows = {680, 790}, .count = 1, .extra = 2, .c1 = kWhite},
                {.kind = Kind::Person,
                 .rows = {680, 790},
                 .extra = 1,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},
                {.kind = Kind::Duck, .count = 1, .extra = 1, .c1 = kDucks},
                {.kind = Kind::Cloud, .count = 2, .extra = 1, .c1 = kGrey},
                {.kind = Kind::Bird, .extra = 2, .c1 = kBirds}}});
  // Level 17: market day: stalls behind, a laden table in front.
  t.push_back({"Market day",
               {sky(0x9ccced, 0xeaf4f8, 500), ground(500, 0xd0c8b8),
                back(Kind::Table, 650, 150, 0xc89a5a, 0xb88a4a)},
               {skyBand(130, 300), ground(500, 512, 640), tableBand(684, 788, 3.4, 4.0)},
               {{.kind = Kind::Shop,
                 .rows = {514, 522},
                 .count = 2,
                 .c1 = kWalls,
                 .c2 = kStripes,
                 .c3 = kDoors},
                {.kind = Kind::Person,
                 .rows = {590, 640},
                 .count = 1,
                 .extra = 2,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},
                {.kind = Kind::Jar, .count = 1, .extra = 2, .c1 = kJam, .c2 = kGold},
                {.kind = Kind::Pie, .count = 1, .extra = 1, .c1 = kPies, .c2 = kCrust},
                {.kind = Kind::Cake, .extra = 1, .c1 = kIcing, .c2 = kJam},
                {.kind = Kind::Flag,
                 .rows = {540, 580},
                 .count = 1,
                 .extra = 1,
                 .c1 = kFlagsUK,
                 .c2 = kFlagsUK},
                {.kind = Kind::Cloud, .count = 2, .c1 = kWhite}}});
  // Level 18: cricket on the green.
  t.push_back(
      {"Cricket on the green",
       {sky(0x9cd2f2, 0xecf6fa, 460), ground(460, 0x86c46a)},
       {skyBand(130, 290), ground(460, 476, 792)},
       {{.kind = Kind::House,
         .rows = {478, 490},
         .count = 1,
         .columns = {300, 470},
         .c1 = {0xfbf8f0},
         .c2 = {0x3f7f6f},
         .c3 = {0x3f7f6f}},
        {.kind = Kind::Person,
         .rows = {560, 770},
         .count = 2,
         .extra = 3,
         .c1 = {0xfbf8f0},
         .c2 = {0xfbf8f0},
         .c3 = kHats},
        {.kind = Kind::TreeRound, .rows = {476, 540}, .count = 1, .extra = 2, .c1 = kGreens},
        {.kind = Kind::Bench, .rows = {740, 790}, .count = 1, .c1 = kWood},
        {.kind = Kind::Flag, .rows = {480, 510}, .count = 1, .c1 = kFlagsUK, .c2 = kFlagsUK},
        {.kind = Kind::Cloud, .count = 2, .extra = 1, .c1 = kWhite},
        {.kind = Kind::Bird, .extra = 2, .c1 = kBirds}}});
  // Level 19: a rocky cove.
  t.push_back({"Rocky cove",
               {sky(0x8ccaee, 0xe6f2fa, 440), back(Kind::Sea, 440, 360, 0x3a8ac4),
                back(Kind::Ground, 700, 100, 0xe8d6a8)},
               {skyBand(120, 300), water(440, 470, 680), ground(440, 718, 792)},
               {{.kind = Kind::Lighthouse,
                 .rows = {722, 730},
                 .count = 1,
                 .columns = {440, 490},
                 .c1 = kRed},
                {.kind = Kind::Boat, .count = 2, .extra = 2, .c1 = kHulls, .c2 = kSails},
                {.kind = Kind::Rock, .rows = {720, 792}, .count = 1, .extra = 2, .c1 = kStone},
                {.kind = Kind::Person,
                 .rows = {730, 792},
                 .count = 1,
                 .extra = 1,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},
                {.kind = Kind::Bird, .count = 2, .extra = 4, .c1 = kBirds},
                {.kind = Kind::Duck, .extra = 1, .c1 = kDucks},
                {.kind = Kind::Cloud, .count = 1, .extra = 1, .c1 = kWhite}}});
  // Level 20: the bakery: pictures and a shelf of jars, cakes on the counter.
  t.push_back(
      {"Bakery window",
       {back(Kind::Wall, 430, 0, 0xf4e0c0, 0xf8ead0), shelf(40, 350, 453, 0x9a6a43),
        back(Kind::Counter, 430, 240, 0xc89a5a, 0xfbf8f0),
        back(Kind::Floor, 670, 130, 0x9a6a43, 0x8a5a33)},
       {wallBand(200, 270), shelfBand(shelf(40, 350, 453, 0)), tableBand(452, 520)},
       {{.kind = Kind::Picture, .count = 1, .extra = 2, .c1 = kArt, .c2 = kFrames},
        {.kind = Kind::Cake, .count = 2, .extra = 1, .c1 = kIcing, .c2 = kJam},
        {.kind = Kind::Pie, .count = 1, .extra = 1, .c1 = kPies, .c2 = kCrust},
        {.kind = Kind::Jar, .on = Surface::Shelf, .count = 1, .extra = 2, .c1 = kJam, .c2 = kGold},
        {.kind = Kind::Teapot, .on = Surface::Shelf, .extra = 1, .c1 = kChina, .c2 = kChinaDeco},
        {.kind = Kind::Cup, .count = 1, .extra = 1, .c1 = kChina, .c2 = kChinaDeco},
        {.kind = Kind::Vase, .on = Surface::Shelf, .count = 1, .c1 = kVases, .c2 = kBlooms}}});
  // Level 21: a snowy village.
  t.push_back({"Snowy village",
               {sky(0xb8d0e4, 0xeef2f8, 470), ground(470, 0xf4f8fc)},
               {skyBand(130, 290), ground(470, 488, 792)},
               {{.kind = Kind::House,
                 .rows = {490, 500},
                 .count = 2,
                 .extra = 1,
                 .c1 = kWalls,
                 .c2 = {0xfbfcff},
                 .c3 = kDoors},
                {.kind = Kind::TreePine,
                 .rows = {500, 640},
                 .count = 2,
                 .extra = 2,
                 .c1 = {0x3f8a60, 0x2f7a50}},
                {.kind = Kind::Lamp, .rows = {600, 640}, .count = 1, .extra = 1, .c1 = kLampCol},
                {.kind = Kind::Person,
                 .rows = {620, 770},
                 .count = 1,
                 .extra = 2,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},
                {.kind = Kind::PostBox, .rows = {620, 660}, .extra = 1, .c1 = kPhone},
                {.kind = Kind::Cloud, .count = 2, .extra = 1, .c1 = kGrey}}});
  // Level 22: boats on the canal.
  t.push_back(
      {"Canal boats",
       {sky(0x9ccced, 0xeaf4f8, 450), ground(450, 0x8ec870), back(Kind::Sea, 600, 130, 0x5a8aa8),
        back(Kind::Ground, 730, 70, 0xc8c0b0)},
       {skyBand(130, 290), ground(450, 468, 592), water(450, 650, 722), ground(450, 760, 792)},
       {{.kind = Kind::House,
         .rows = {470, 482},
         .count = 2,
         .extra = 1,
         .c1 = kWalls,
         .c2 = kRoofs,
         .c3 = kDoors},
        {.kind = Kind::Boat, .count = 2, .extra = 1, .c1 = kHulls, .c2 = kSails},
        {.kind = Kind::Duck, .count = 1, .extra = 2, .c1 = kDucks},
        {.kind = Kind::TreeRound, .rows = {480, 590}, .count = 1, .extra = 2, .c1 = kGreens},
        {.kind = Kind::Bench, .rows = {770, 792}, .extra = 1, .c1 = kWood},
        {.kind = Kind::Bird, .count = 1, .extra = 2, .c1 = kBirds},
        {.kind = Kind::Cloud, .count = 2, .c1 = kWhite}}});
  // Level 23: a stone circle at dawn.
  t.push_back(
      {"Standing stones",
       {sky(0xf4c0a0, 0xfbe4cc, 450), back(Kind::Hills, 460, 0, 0x8ab070, 0x7aa060),
        ground(450, 0x8ab070)},
       {skyBand(130, 300), ground(450, 490, 792)},
       {{.kind = Kind::Sun, .rows = {250, 270}, .count = 1, .c1 = {0xffb84a}, .c2 = {0xffd08a}},
        {.kind = Kind::Stone, .rows = {520, 700}, .count = 3, .extra = 3, .c1 = kStone},
        {.kind = Kind::Sheep, .rows = {600, 790}, .count = 1, .extra = 2, .c1 = kWhite},
        {.kind = Kind::Person,
         .rows = {660, 790},
         .extra = 1,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Bird, .count = 2, .extra = 3, .c1 = kBirds},
        {.kind = Kind::Cloud, .count = 1, .extra = 1, .c1 = kWhite}}});
  // Level 24: a garden party: guests on the lawn, the tea table in front.
  t.push_back(
      {"Garden party",
       {sky(0x9cd2f2, 0xecf6fa, 480), ground(480, 0x8ec870),
        back(Kind::Table, 650, 150, 0xfbf8f0, 0xc8e0f4)},
       {skyBand(130, 300), ground(480, 492, 640), tableBand(684, 788, 3.4, 4.0)},
       {{.kind = Kind::TreeRound, .rows = {492, 540}, .count = 2, .extra = 1, .c1 = kGreens},
        {.kind = Kind::Flag,
         .rows = {520, 570},
         .count = 1,
         .extra = 1,
         .c1 = kFlagsUK,
         .c2 = kFlagsUK},
        {.kind = Kind::Person,
         .rows = {580, 640},
         .count = 1,
         .extra = 2,
         .c1 = kShirts,
         .c2 = kPants,
         .c3 = kHats},
        {.kind = Kind::Teapot, .count = 1, .c1 = kChina, .c2 = kChinaDeco},
        {.kind = Kind::Cup, .count = 1, .extra = 2, .c1 = kChina, .c2 = kChinaDeco},
        {.kind = Kind::Cake, .count = 1, .extra = 1, .c1 = kIcing, .c2 = kJam},
        {.kind = Kind::Cloud, .count = 2, .c1 = kWhite},
        {.kind = Kind::Bird, .extra = 2, .c1 = kBirds}}});
  // Level 25: London by night.
  t.push_back({"London by night",
               {sky(0x1e2a52, 0x3a4a7a, 520), back(Kind::Skyline, 470, 0, 0x2a3660, 0x34406c),
                ground(470, 0x4a4e5a), back(Kind::Road, 660, 140, 0)},
               {skyBand(120, 260), ground(470, 500, 652), road(470, 740, 782)},
               {{.kind = Kind::Moon, .rows = {170, 190}, .count = 1, .c1 = {0xf4f0d8}},
                {.kind = Kind::ClockTower,
                 .rows = {502, 512},
                 .count = 1,
                 .columns = {60, 200},
                 .c1 = {0xb8a070},
                 .c2 = {0x3a4a6a}},
                {.kind = Kind::Bus, .count = 1, .c1 = kBusRed, .c2 = {0xf2c230}},
                {.kind = Kind::Taxi, .count = 1, .extra = 1, .c1 = kCab},
                {.kind = Kind::Lamp, .rows = {610, 652}, .count = 2, .extra = 1, .c1 = {0x8a8e96}},
                {.kind = Kind::PhoneBox, .rows = {610, 652}, .count = 1, .c1 = kPhone},
                {.kind = Kind::Person,
                 .rows = {600, 652},
                 .count = 1,
                 .extra = 2,
                 .c1 = kShirts,
                 .c2 = kPants,
                 .c3 = kHats},
                {.kind = Kind::Cloud, .count = 2, .extra = 1, .c1 = {0x4a5a8a, 0x56669a}},
                {.kind = Kind::Bench, .rows = {620, 652}, .count = 1, .c1 = kWood},
                {.kind = Kind::PostBox, .rows = {610, 652}, .count = 1, .c1 = kPhone},
                {.kind = Kind::Dog, .rows = {620, 652}, .count = 1, .c1 = kDogs},
                {.kind = Kind::Sign, .rows = {600, 640}, .count = 1, .c1 = kSigns},
                {.kind = Kind::Firework, .count = 1, .extra = 1, .c1 = kBalloons, .c2 = kGold}}});
  // Handed over without copying the scenes, as in american(). The result must keep its order,
  // because the position in the list is the level.
  return t;
}

}  // namespace

// Compares the code exactly, so "us" in lower case matches neither chapter. Callers get a
// reference into lists that live until the program ends and that nobody may change through it. An
// unknown code gives an empty list, so the size has to be checked before a level is used as an
// index.
const std::vector<Theme>& themesFor(const std::string& code) {
  // Both chapters are built on the first call, whichever code is asked for; later calls only
  // compare strings. The builders copy the palettes above, which are set up at program start, so
  // this function must not be called from the initializer of a global in another source file,
  // where those lists might still be empty.
  static const std::vector<Theme> us = american();
  static const std::vector<Theme> uk = british();
  // A static empty list, because the function returns a reference: a temporary would be gone by
  // the time the caller looked at it.
  static const std::vector<Theme> none;
  if (code == "US") return us;
  if (code == "UK") return uk;
  return none;
}

}  // namespace glimmer::levels
