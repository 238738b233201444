#include <map>

#include "art/levels/Theme.h"

namespace glimmer::levels {
namespace {

constexpr double kW = 533;

Item sky(Color top, Color low, double h) {
  Item i{Kind::Sky};
  i.c1 = top, i.c2 = low, i.w = kW, i.h = h;
  return i;
}
Item back(Kind k, double y, double h, Color a, Color b = 0, std::uint32_t seed = 5) {
  Item i{k};
  i.y = y, i.h = h, i.w = kW, i.c1 = a, i.c2 = b, i.seed = seed;
  return i;
}
Item ground(double y, Color c) {
  return back(Kind::Ground, y, 800 - y, c);
}

Spawn at(Kind k, double v0, double v1, int count, int extra, double s0, double s1,
         std::vector<Color> c1, std::vector<Color> c2 = {}, std::vector<Color> c3 = {},
         double u0 = 30, double u1 = 503) {
  return Spawn{k,  v0, v1, count, extra, s0, s1, std::move(c1), std::move(c2), std::move(c3),
               u0, u1};
}

// Palettes: bright, friendly and far enough apart in lightness to read in grey.
const std::vector<Color> kCars = {0xd84a3a, 0x3a7bd5, 0x4caf6a, 0xf2c230,
                                  0x8e5bd0, 0xf08a3a, 0x39b5b0};
const std::vector<Color> kWalls = {0xf3e2c0, 0xe8b4a0, 0xbcd8e8, 0xf6d27a, 0xcfe3b0, 0xe9c9e0};
const std::vector<Color> kRoofs = {0xb0483a, 0x5a6b8a, 0x7a4a3a, 0x3f7f6f};
const std::vector<Color> kDoors = {0x3a5f9a, 0x8a3a3a, 0x2f6f4f, 0xd0a030};
const std::vector<Color> kShirts = {0xe0503a, 0x3a7bd5, 0x4caf6a, 0xf2c230,
                                    0x8e5bd0, 0xf08aa0, 0x39b5b0};
const std::vector<Color> kPants = {0x34406a, 0x5a4a3a, 0x2a2a3a, 0x6a7a8a};
const std::vector<Color> kHats = {0x2a2a3a, 0xd84a3a, 0xf2c230, 0x8a5a3a, 0x3a7bd5};
const std::vector<Color> kGreens = {0x5aa15a, 0x4e9a4e, 0x6bb35b, 0x3f8a50};
const std::vector<Color> kAutumn = {0xe0803a, 0xd05a30, 0xe8b040, 0xb8483a};
const std::vector<Color> kBlooms = {0xe8608a, 0xf2c230, 0xe05040, 0x9a6ad8, 0xfbf8f0, 0xf08a3a};
const std::vector<Color> kCentres = {0xf2c230, 0x7a4a2a};
const std::vector<Color> kWhite = {0xffffff};
const std::vector<Color> kCloudy = {0xffffff, 0xf2f4f8};
const std::vector<Color> kGrey = {0xdfe3ea, 0xcfd5de};
const std::vector<Color> kBirds = {0x3b3a4a, 0x4a5a7a};
const std::vector<Color> kSun = {0xffd54a};
const std::vector<Color> kRays = {0xffe58a};
const std::vector<Color> kSails = {0xfbf8f0, 0xf2c230, 0xe05040};
const std::vector<Color> kHulls = {0xd84a3a, 0x3a5f9a, 0x2f6f4f, 0xfbf8f0};
const std::vector<Color> kDogs = {0xc88a50, 0x7a5a3a, 0xe8d8b8, 0x3a3a3a};
const std::vector<Color> kCats = {0xe8a050, 0x4a4a52, 0xd8d0c8};
const std::vector<Color> kCowSpots = {0x3a3a3a, 0x8a5a3a};
const std::vector<Color> kHorses = {0x8a5a3a, 0xc89060, 0x4a3a30};
const std::vector<Color> kManes = {0x3a2a20, 0xe8d8b0};
const std::vector<Color> kDucks = {0xfbf8f0, 0xf2d040};
const std::vector<Color> kSigns = {0x3a7bd5, 0x4caf6a, 0xd84a3a};
const std::vector<Color> kRed = {0xd8322a};
const std::vector<Color> kBusRed = {0xd8322a};
const std::vector<Color> kGold = {0xf2c230};
const std::vector<Color> kLampCol = {0x3b3a4a, 0x2f4f3f};
const std::vector<Color> kFlagsUS = {0xd8322a, 0x3a5f9a, 0xfbf8f0};
const std::vector<Color> kFlagsUK = {0x2a4a9a, 0xd8322a, 0xfbf8f0};
const std::vector<Color> kStripes = {0xd8322a, 0x3a7bd5, 0x4caf6a, 0xf2c230};
const std::vector<Color> kWood = {0x9a6a43, 0x7a5232};
const std::vector<Color> kStone = {0xb8b0a0, 0xa8a090, 0xc8c0b0};
const std::vector<Color> kRock = {0xa07050, 0x8a6a5a, 0x9a8a7a};
const std::vector<Color> kCactus = {0x5a9a5a, 0x4e8a58};
const std::vector<Color> kBuns = {0xe0a050};
const std::vector<Color> kShakes = {0xf0a0b8, 0xf8e0a0, 0x9a6a43, 0xa0d8c0};
const std::vector<Color> kStraws = {0xd8322a, 0x3a7bd5};
const std::vector<Color> kChina = {0xfbf8f0, 0xa8d0e8, 0xf0c0d0};
const std::vector<Color> kChinaDeco = {0x3a5f9a, 0xd86a8a, 0x4caf6a};
const std::vector<Color> kIcing = {0xf8d0e0, 0xfbf8f0, 0x9a6a43, 0xf8e0a0};
const std::vector<Color> kJam = {0xd8322a, 0xf0a030, 0x8e3a6a};
const std::vector<Color> kScoops = {0xf8d0e0, 0xfbf0d0, 0x9a6a43, 0xa0d8c0};
const std::vector<Color> kTowers = {0x8aa0c0, 0xa0b0c8, 0x7088a8, 0xc0a890};
const std::vector<Color> kNightWin = {0xffe08a};
const std::vector<Color> kDayWin = {0xd8eef8};
const std::vector<Color> kBarn = {0xc0392b};
const std::vector<Color> kBlades = {0xfbf8f0};
const std::vector<Color> kPies = {0xc0504a, 0x8e3a6a, 0xe8b040};
const std::vector<Color> kCrust = {0xe0b070};
const std::vector<Color> kPlates = {0xfbf8f0};
const std::vector<Color> kSausage = {0xb8483a};
const std::vector<Color> kBalloons = {0xe05040, 0x3a7bd5, 0xf2c230, 0x4caf6a, 0xe8608a};
const std::vector<Color> kKites = {0xe05040, 0x3a7bd5, 0xf2c230};
const std::vector<Color> kFrames = {0x9a6a43, 0xd0a030};
const std::vector<Color> kArt = {0x8ac0e0, 0xa8d8a0, 0xf0c890};
const std::vector<Color> kVases = {0x3a7bd5, 0xd86a8a, 0xf2c230};
const std::vector<Color> kFence = {0xfbf8f0, 0xc8a070};
const std::vector<Color> kSnow = {0xfbfcff};
const std::vector<Color> kTaxi = {0xf2c230};
const std::vector<Color> kCab = {0x2a2a32};
const std::vector<Color> kPhone = {0xd8322a};
const std::vector<Color> kMail = {0x2a5aa8};
const std::vector<Color> kStools = {0xd8322a, 0x3aa0a0};

std::vector<Theme> american() {
  std::vector<Theme> t;
  // 1: a roadside diner on a sunny afternoon.
  t.push_back(
      {"Roadside diner",
       {sky(0x8fd0f0, 0xe0f4fb, 460), back(Kind::Hills, 460, 0, 0x9ccf7a, 0x86c06a),
        ground(460, 0x9ccf7a), back(Kind::Road, 600, 200, 0)},
       {at(Kind::Sun, 180, 200, 1, 0, 1, 1, kSun, kRays, {}, 380, 480),
        at(Kind::Cloud, 150, 260, 2, 1, 0.9, 1.2, kCloudy),
        at(Kind::Shop, 470, 480, 1, 1, 1.3, 1.4, {0xe8f0f4, 0xf6d27a}, {0xd8322a}, {0xd8322a}),
        at(Kind::Car, 680, 760, 1, 2, 1.1, 1.3, kCars),
        at(Kind::Sign, 560, 590, 1, 1, 1, 1.1, kSigns),
        at(Kind::Person, 560, 590, 1, 2, 1, 1.1, kShirts, kPants, kHats),
        at(Kind::TreeRound, 470, 490, 1, 2, 1, 1.2, kGreens),
        at(Kind::Bird, 120, 280, 1, 2, 1, 1.2, kBirds)}});
  // 2: the canyon.
  t.push_back({"Canyon lookout",
               {sky(0x7cc4ec, 0xfbe3c0, 470), back(Kind::Mesas, 480, 0, 0xd0784a, 0xe89a6a),
                ground(470, 0xe8b07a)},
               {at(Kind::Sun, 170, 200, 1, 0, 1, 1, kSun, kRays),
                at(Kind::Cloud, 140, 250, 1, 1, 0.9, 1.1, kWhite),
                at(Kind::Cactus, 560, 760, 2, 3, 1, 1.6, kCactus),
                at(Kind::Rock, 520, 760, 1, 3, 1, 1.6, kRock),
                at(Kind::Person, 600, 720, 1, 1, 1.2, 1.4, kShirts, kPants, kHats),
                at(Kind::Sign, 620, 700, 1, 0, 1.1, 1.2, {0x9a6a43}),
                at(Kind::Bird, 120, 300, 2, 2, 1, 1.3, kBirds),
                at(Kind::Balloon, 200, 330, 0, 2, 1, 1.3, kBalloons)}});
  // 3: a harbour with a lighthouse.
  t.push_back({"Harbour lighthouse",
               {sky(0x8ccdf2, 0xdff2fb, 420), back(Kind::Sea, 420, 380, 0x3a8ac8),
                back(Kind::Ground, 640, 160, 0xe8d6a8)},
               {at(Kind::Lighthouse, 640, 650, 1, 0, 1.5, 1.6, kRed, {}, {}, 60, 140),
                at(Kind::Boat, 470, 600, 2, 2, 0.9, 1.3, kHulls, kSails),
                at(Kind::Cloud, 140, 260, 2, 1, 0.8, 1.1, kCloudy),
                at(Kind::Bird, 120, 320, 2, 3, 1, 1.3, kBirds),
                at(Kind::Rock, 680, 760, 1, 2, 1, 1.4, kStone),
                at(Kind::Duck, 450, 600, 0, 2, 1.1, 1.3, kDucks),
                at(Kind::Person, 700, 770, 1, 1, 1.1, 1.3, kShirts, kPants, kHats, 200, 500)}});
  // 4: the farm.
  t.push_back({"Family farm",
               {sky(0x94d2f2, 0xe8f6fb, 430), back(Kind::Hills, 440, 0, 0x8cc46a, 0x7ab45a),
                ground(440, 0x8cc46a)},
               {at(Kind::Barn, 480, 490, 1, 0, 1.2, 1.3, kBarn, {}, {}, 300, 460),
                at(Kind::Windmill, 470, 480, 0, 1, 1, 1.1, {0xe8e0d0}, kBlades, {}, 40, 160),
                at(Kind::Cow, 560, 700, 1, 2, 1, 1.3, kCowSpots),
                at(Kind::Sheep, 560, 720, 1, 2, 1, 1.3, kWhite),
                at(Kind::Fence, 740, 770, 1, 1, 1.2, 1.3, kFence),
                at(Kind::Tractor, 620, 760, 1, 0, 1.1, 1.3, {0x3a9a4a, 0xd84a3a}, {0xf2c230}),
                at(Kind::TreeRound, 470, 500, 1, 2, 1, 1.3, kGreens),
                at(Kind::Duck, 640, 780, 0, 2, 1, 1.2, kDucks),
                at(Kind::Cloud, 140, 260, 2, 1, 0.8, 1.1, kWhite)}});
  // 5: a city street with taxis.
  t.push_back({"City street",
               {sky(0x9cc8ea, 0xe4eef6, 560), back(Kind::Skyline, 430, 0, 0xb8c8da, 0xa8b8cc),
                ground(430, 0xc9c3b6), back(Kind::Road, 640, 160, 0)},
               {at(Kind::Tower, 560, 570, 2, 1, 1, 1.15, kTowers, kDayWin),
                at(Kind::Taxi, 700, 770, 1, 2, 1.1, 1.3, kTaxi),
                at(Kind::Hydrant, 600, 630, 1, 0, 1.1, 1.2, kRed),
                at(Kind::Lamp, 600, 630, 1, 1, 1, 1.1, kLampCol),
                at(Kind::Person, 590, 630, 1, 3, 1, 1.15, kShirts, kPants, kHats),
                at(Kind::Sign, 600, 630, 0, 1, 1, 1.1, kSigns),
                at(Kind::Cloud, 140, 240, 1, 1, 0.8, 1, kWhite),
                at(Kind::Bird, 120, 300, 1, 2, 1, 1.2, kBirds)}});
  // 6: the beach boardwalk.
  t.push_back({"Beach boardwalk",
               {sky(0x7cc8f0, 0xd8f2fb, 400), back(Kind::Sea, 400, 160, 0x2f9ad8),
                back(Kind::Ground, 560, 120, 0xf2dca0), back(Kind::Planks, 680, 120, 0xc09060)},
               {at(Kind::Umbrella, 600, 660, 2, 1, 1, 1.2, kStripes, kWhite),
                at(Kind::Person, 720, 780, 1, 2, 1.1, 1.3, kShirts, kPants, kHats),
                at(Kind::IceCream, 740, 780, 0, 1, 1.2, 1.4, kScoops, kScoops),
                at(Kind::Balloon, 640, 700, 0, 2, 1.1, 1.3, kBalloons),
                at(Kind::Kite, 230, 330, 1, 1, 1, 1.2, kKites, kKites),
                at(Kind::Boat, 440, 520, 1, 1, 0.8, 1, kHulls, kSails),
                at(Kind::Bird, 120, 300, 1, 3, 1, 1.2, kBirds),
                at(Kind::Sun, 170, 200, 1, 0, 1, 1, kSun, kRays)}});
  // 7: inside the diner.
  t.push_back({"Diner counter",
               {back(Kind::Wall, 520, 0, 0xf4e6c8, 0xf8eed8),
                back(Kind::Counter, 520, 280, 0x39b5b0, 0xe8e8ee)},
               {at(Kind::Picture, 200, 230, 2, 0, 1.1, 1.3, kArt, kFrames),
                at(Kind::Burger, 530, 650, 1, 1, 1.3, 1.5, kBuns),
                at(Kind::Shake, 530, 650, 1, 1, 1.1, 1.3, kShakes, kStraws),
                at(Kind::Hotdog, 530, 650, 0, 1, 1.1, 1.3, kSausage),
                at(Kind::Pie, 530, 650, 1, 0, 1.2, 1.3, kPies, kCrust),
                at(Kind::Cup, 530, 650, 0, 2, 1.2, 1.3, kChina, kChinaDeco),
                at(Kind::Stool, 760, 790, 2, 1, 1.4, 1.6, kStools),
                at(Kind::Jar, 530, 650, 0, 1, 1.1, 1.2, kJam, kGold)}});
  // 8: a suburban street.
  t.push_back({"Maple street",
               {sky(0x9ad4f4, 0xe8f6fb, 470), ground(470, 0x8ccc6a), back(Kind::Road, 690, 110, 0)},
               {at(Kind::House, 500, 520, 2, 1, 1.1, 1.3, kWalls, kRoofs, kDoors),
                at(Kind::TreeRound, 500, 540, 1, 2, 1, 1.3, kGreens),
                at(Kind::Mailbox, 640, 670, 1, 1, 1, 1.2, kMail, kRed),
                at(Kind::Dog, 620, 680, 1, 0, 1.2, 1.4, kDogs),
                at(Kind::Bush, 560, 660, 1, 2, 1, 1.4, kGreens, kBlooms),
                at(Kind::Flower, 600, 680, 2, 3, 1.1, 1.4, kBlooms, kCentres),
                at(Kind::Car, 750, 785, 1, 0, 1.1, 1.2, kCars),
                at(Kind::Cloud, 140, 260, 2, 1, 0.8, 1.1, kWhite)}});
  // 9: a desert highway.
  t.push_back({"Desert highway",
               {sky(0x6cbcea, 0xfbe0b8, 450), back(Kind::Mesas, 460, 0, 0xc8704a, 0xe0906a),
                ground(450, 0xe6b27a), back(Kind::Road, 620, 110, 0)},
               {at(Kind::Truck, 700, 720, 1, 1, 1.1, 1.3, kCars, {0x8a8e96, 0xfbf8f0}),
                at(Kind::Cactus, 520, 600, 2, 2, 0.9, 1.3, kCactus),
                at(Kind::Cactus, 760, 790, 0, 1, 1.3, 1.5, kCactus),
                at(Kind::Sign, 560, 600, 1, 1, 1, 1.1, {0xf2c230, 0x4caf6a}),
                at(Kind::Rock, 520, 600, 1, 1, 0.8, 1.2, kRock),
                at(Kind::Sun, 160, 190, 1, 0, 1.1, 1.1, kSun, kRays),
                at(Kind::Bird, 120, 300, 2, 2, 1, 1.3, kBirds),
                at(Kind::Car, 740, 790, 1, 0, 1.1, 1.2, kCars),
                at(Kind::Mailbox, 560, 600, 1, 0, 1, 1.1, kMail, kRed),
                at(Kind::Cloud, 140, 260, 1, 1, 0.8, 1, kWhite),
                at(Kind::Person, 570, 600, 0, 1, 1, 1.1, kShirts, kPants, kHats)}});
  // 10: a mountain lake.
  t.push_back({"Mountain lake",
               {sky(0x88c8f0, 0xe0f2fb, 420), back(Kind::Mountains, 430, 0, 0x7a8ab0, 0xfbfcff),
                back(Kind::Ground, 420, 40, 0x6aa860), back(Kind::Sea, 460, 180, 0x4a9ad0),
                back(Kind::Ground, 640, 160, 0x7ab868)},
               {at(Kind::TreePine, 460, 470, 2, 2, 0.9, 1.1, kGreens),
                at(Kind::TreePine, 680, 760, 1, 2, 1.2, 1.5, kGreens),
                at(Kind::Boat, 520, 610, 1, 1, 0.9, 1.1, kHulls, kSails),
                at(Kind::Duck, 500, 620, 1, 2, 1, 1.2, kDucks),
                at(Kind::Person, 700, 780, 0, 1, 1.2, 1.3, kShirts, kPants, kHats),
                at(Kind::Cloud, 140, 260, 1, 2, 0.8, 1.1, kWhite),
                at(Kind::Bird, 120, 300, 1, 2, 1, 1.2, kBirds)}});
  // 11: the county fair.
  t.push_back({"County fair",
               {sky(0x8ed0f4, 0xeaf6fb, 470), ground(470, 0x9ed07a)},
               {at(Kind::Shop, 480, 500, 1, 1, 1.1, 1.2, {0xfbf8f0, 0xf6d27a}, kStripes, kStripes),
                at(Kind::Flag, 490, 520, 2, 2, 0.9, 1.1, kFlagsUS, kFlagsUS),
                at(Kind::Balloon, 560, 640, 2, 2, 1, 1.3, kBalloons),
                at(Kind::Horse, 640, 720, 1, 0, 1.1, 1.2, kHorses, kManes),
                at(Kind::Person, 620, 760, 2, 3, 1.1, 1.4, kShirts, kPants, kHats),
                at(Kind::IceCream, 700, 780, 0, 1, 1.2, 1.4, kScoops, kScoops),
                at(Kind::Cloud, 140, 260, 2, 0, 0.8, 1.1, kWhite)}});
  // 12: a picnic in the park.
  t.push_back({"Park picnic",
               {sky(0x98d6f6, 0xecf8fb, 450), back(Kind::Hills, 450, 0, 0x8ec870, 0x7ab860),
                ground(450, 0x8ec870)},
               {at(Kind::TreeRound, 470, 520, 2, 2, 1.1, 1.4, kGreens),
                at(Kind::Bench, 600, 640, 1, 0, 1.3, 1.4, kWood),
                at(Kind::Person, 620, 740, 1, 2, 1.1, 1.3, kShirts, kPants, kHats),
                at(Kind::Dog, 680, 780, 1, 1, 1.2, 1.4, kDogs),
                at(Kind::Kite, 200, 320, 1, 1, 1, 1.3, kKites, kKites),
                at(Kind::Flower, 640, 790, 2, 4, 1.1, 1.4, kBlooms, kCentres),
                at(Kind::Bird, 120, 300, 0, 2, 1, 1.2, kBirds),
                at(Kind::Cloud, 140, 260, 2, 0, 0.9, 1.1, kWhite)}});
  // 13: a ranch.
  t.push_back({"Cattle ranch",
               {sky(0x84c6ee, 0xfbeccc, 450), back(Kind::Mesas, 460, 0, 0xd89a6a, 0xe8b080),
                ground(450, 0xd8c070)},
               {at(Kind::Horse, 560, 700, 1, 2, 1.1, 1.4, kHorses, kManes),
                at(Kind::Cow, 560, 680, 1, 1, 1, 1.2, kCowSpots),
                at(Kind::Fence, 740, 780, 2, 0, 1.2, 1.3, kWood),
                at(Kind::Barn, 470, 480, 1, 0, 1, 1.1, kBarn),
                at(Kind::Person, 620, 740, 1, 1, 1.2, 1.3, kShirts, kPants, kHats),
                at(Kind::Cactus, 500, 600, 1, 2, 0.8, 1.1, kCactus),
                at(Kind::Sun, 170, 200, 1, 0, 1, 1, kSun, kRays),
                at(Kind::Bird, 120, 300, 2, 2, 1.1, 1.3, kBirds),
                at(Kind::Cloud, 140, 260, 1, 1, 0.8, 1, kWhite)}});
  // 14: main street on parade day.
  t.push_back({"Main street parade",
               {sky(0x9ad2f4, 0xeaf6fb, 520), ground(520, 0xd8d0c0), back(Kind::Road, 660, 140, 0)},
               {at(Kind::Shop, 530, 540, 2, 1, 1.05, 1.15, kWalls, kStripes, kDoors),
                at(Kind::Flag, 620, 650, 1, 2, 1, 1.2, kFlagsUS, kFlagsUS),
                at(Kind::Balloon, 620, 660, 1, 2, 1, 1.2, kBalloons),
                at(Kind::Person, 600, 650, 2, 3, 1, 1.2, kShirts, kPants, kHats),
                at(Kind::Car, 740, 790, 1, 0, 1.2, 1.3, kCars),
                at(Kind::Cloud, 140, 260, 2, 0, 0.8, 1, kWhite),
                at(Kind::Bird, 120, 300, 0, 2, 1, 1.2, kBirds)}});
  // 15: a backyard barbecue.
  t.push_back({"Backyard barbecue",
               {sky(0x96d4f4, 0xeaf6fb, 500), ground(500, 0x8ccc6a),
                back(Kind::Table, 660, 140, 0xfbf8f0, 0xe05040)},
               {at(Kind::House, 520, 530, 1, 0, 1.3, 1.4, kWalls, kRoofs, kDoors, 120, 420),
                at(Kind::Fence, 600, 620, 1, 2, 1.1, 1.2, kFence),
                at(Kind::TreeRound, 540, 560, 1, 1, 1.1, 1.3, kGreens),
                at(Kind::Burger, 700, 760, 1, 1, 1.4, 1.6, kBuns),
                at(Kind::Hotdog, 700, 760, 1, 1, 1.2, 1.4, kSausage),
                at(Kind::Shake, 700, 760, 0, 1, 1.2, 1.3, kShakes, kStraws),
                at(Kind::Dog, 620, 650, 0, 1, 1.1, 1.2, kDogs),
                at(Kind::Cloud, 140, 260, 2, 0, 0.8, 1.1, kWhite)}});
  // 16: a fishing pier.
  t.push_back({"Fishing pier",
               {sky(0x8ad0f2, 0xe2f4fb, 400), back(Kind::Sea, 400, 400, 0x3a92cc),
                back(Kind::Planks, 640, 70, 0xb88a5a)},
               {at(Kind::Person, 630, 640, 1, 2, 1.1, 1.3, kShirts, kPants, kHats),
                at(Kind::Boat, 470, 600, 2, 1, 0.9, 1.2, kHulls, kSails),
                at(Kind::Lighthouse, 420, 430, 1, 0, 0.8, 0.9, kRed, {}, {}, 420, 500),
                at(Kind::Duck, 740, 790, 1, 2, 1.2, 1.4, kDucks),
                at(Kind::Bird, 120, 320, 2, 3, 1, 1.3, kBirds),
                at(Kind::Cloud, 140, 260, 1, 1, 0.9, 1.1, kWhite)}});
  // 17: autumn woods.
  t.push_back({"Autumn woods",
               {sky(0xa8d4ec, 0xf6ecd8, 470), back(Kind::Hills, 470, 0, 0xc8b060, 0xb8a050),
                ground(470, 0xc8a860)},
               {at(Kind::TreeRound, 480, 620, 3, 2, 1, 1.4, kAutumn),
                at(Kind::TreePine, 480, 560, 1, 2, 0.9, 1.2, kGreens),
                at(Kind::Rock, 600, 780, 1, 1, 1, 1.3, kStone),
                at(Kind::Person, 660, 760, 1, 0, 1.2, 1.3, kShirts, kPants, kHats),
                at(Kind::Dog, 700, 780, 0, 1, 1.2, 1.3, kDogs),
                at(Kind::Bush, 620, 780, 1, 2, 1, 1.3, kAutumn, kBlooms),
                at(Kind::Bird, 120, 300, 1, 2, 1, 1.2, kBirds)}});
  // 18: a snowy cabin.
  t.push_back({"Snowy cabin",
               {sky(0xb0d4ec, 0xeef4fa, 450), back(Kind::Mountains, 460, 0, 0x8898b8, 0xfbfcff),
                ground(450, 0xf4f8fc)},
               {at(Kind::House, 520, 540, 1, 0, 1.3, 1.4, {0xa0683a}, {0xfbfcff}, kDoors),
                at(Kind::TreePine, 480, 620, 2, 3, 0.9, 1.4, {0x3f8a60, 0x2f7a50}),
                at(Kind::Person, 640, 760, 1, 1, 1.2, 1.3, kShirts, kPants, kHats),
                at(Kind::Sign, 640, 720, 0, 1, 1, 1.1, {0x9a6a43}),
                at(Kind::Dog, 700, 780, 0, 1, 1.2, 1.3, kDogs),
                at(Kind::Cloud, 140, 260, 2, 1, 0.8, 1.1, kGrey),
                at(Kind::Bird, 120, 300, 0, 2, 1, 1.2, kBirds)}});
  // 19: a gas station.
  t.push_back(
      {"Gas station",
       {sky(0x90cef2, 0xfbecd0, 480), ground(480, 0xd8c8a0), back(Kind::Road, 650, 150, 0)},
       {at(Kind::Shop, 490, 500, 1, 0, 1.3, 1.4, {0xfbf8f0}, {0x3a7bd5, 0xd8322a}, {0x3a7bd5}),
        at(Kind::Truck, 720, 760, 1, 0, 1.2, 1.3, kCars, {0x8a8e96}),
        at(Kind::Car, 600, 630, 1, 1, 1, 1.1, kCars),
        at(Kind::Flag, 500, 520, 1, 0, 1.1, 1.2, kFlagsUS, kFlagsUS),
        at(Kind::Sign, 560, 600, 1, 1, 1.1, 1.2, kSigns),
        at(Kind::Lamp, 580, 620, 1, 1, 1, 1.1, kLampCol),
        at(Kind::Person, 600, 640, 0, 2, 1, 1.1, kShirts, kPants, kHats),
        at(Kind::Cloud, 140, 260, 2, 0, 0.8, 1, kWhite)}});
  // 20: an ice-cream parlour.
  t.push_back({"Ice-cream parlour",
               {back(Kind::Wall, 500, 0, 0xf8dce6, 0xfbe8ee),
                back(Kind::Counter, 500, 300, 0xfbf8f0, 0xa0d8c0)},
               {at(Kind::Picture, 200, 230, 1, 1, 1.1, 1.3, kArt, kFrames),
                at(Kind::IceCream, 510, 650, 2, 2, 1.2, 1.5, kScoops, kScoops),
                at(Kind::Shake, 510, 650, 1, 1, 1.1, 1.3, kShakes, kStraws),
                at(Kind::Jar, 510, 650, 1, 1, 1.1, 1.3, kJam, kGold),
                at(Kind::Cup, 510, 650, 0, 1, 1.2, 1.3, kChina, kChinaDeco),
                at(Kind::Vase, 510, 650, 0, 1, 1.1, 1.2, kVases, kBlooms),
                at(Kind::Stool, 760, 790, 2, 1, 1.4, 1.6, kStools)}});
  // 21: the city at night.
  t.push_back({"City lights",
               {sky(0x1e2a52, 0x3a4a7a, 560), back(Kind::Skyline, 440, 0, 0x2a3660, 0x34406c),
                ground(440, 0x4a4e5a), back(Kind::Road, 640, 160, 0)},
               {at(Kind::Sun, 170, 190, 1, 0, 0.9, 0.9, {0xf4f0d8}, {0x1e2a52}),
                at(Kind::Tower, 560, 570, 2, 1, 1, 1.15, {0x3a4a7a, 0x4a3a6a}, kNightWin),
                at(Kind::Taxi, 700, 770, 1, 2, 1.1, 1.3, kTaxi),
                at(Kind::Lamp, 600, 630, 2, 1, 1, 1.1, {0x8a8e96}),
                at(Kind::Person, 590, 630, 1, 2, 1, 1.1, kShirts, kPants, kHats),
                at(Kind::Hydrant, 600, 630, 0, 1, 1.1, 1.2, kRed),
                at(Kind::Cloud, 150, 300, 2, 1, 0.8, 1.1, {0x4a5a8a, 0x56669a}),
                at(Kind::Sign, 600, 640, 1, 0, 1, 1.1, kSigns),
                at(Kind::Dog, 620, 650, 1, 0, 1.1, 1.2, kDogs),
                at(Kind::Cat, 600, 640, 0, 1, 1.1, 1.2, kCats)}});
  // 22: an orchard.
  t.push_back({"Apple orchard",
               {sky(0x94d2f2, 0xeaf6fb, 450), back(Kind::Hills, 450, 0, 0x9acc6a, 0x88bc5a),
                ground(450, 0x9acc6a)},
               {at(Kind::TreeRound, 480, 640, 3, 2, 1, 1.4, kGreens),
                at(Kind::Barn, 460, 470, 1, 0, 0.9, 1, kBarn),
                at(Kind::Tractor, 680, 770, 1, 0, 1.1, 1.3, {0x3a9a4a, 0xd84a3a}, {0xf2c230}),
                at(Kind::Person, 640, 780, 1, 1, 1.2, 1.3, kShirts, kPants, kHats),
                at(Kind::Fence, 740, 780, 0, 1, 1.1, 1.2, kFence),
                at(Kind::Bird, 120, 300, 1, 2, 1, 1.2, kBirds),
                at(Kind::Cloud, 140, 260, 2, 0, 0.8, 1.1, kWhite)}});
  // 23: a lakeside campsite.
  t.push_back({"Lakeside camp",
               {sky(0xf0b890, 0xfbe8c8, 430), back(Kind::Mountains, 440, 0, 0x8a7aa0, 0xfbf0e8),
                back(Kind::Sea, 430, 150, 0x5a8ac0), ground(580, 0x7ab060)},
               {at(Kind::Sun, 250, 270, 1, 0, 1.1, 1.1, {0xffb84a}, {0xffd08a}),
                at(Kind::TreePine, 600, 700, 2, 3, 1, 1.4, kGreens),
                at(Kind::Boat, 470, 560, 1, 1, 0.8, 1, kHulls, kSails),
                at(Kind::Person, 660, 780, 1, 1, 1.2, 1.3, kShirts, kPants, kHats),
                at(Kind::Duck, 480, 570, 1, 1, 1, 1.2, kDucks),
                at(Kind::Rock, 620, 780, 0, 2, 1, 1.3, kStone),
                at(Kind::Bird, 120, 300, 1, 2, 1, 1.2, kBirds)}});
  // 24: the school bus stop.
  t.push_back({"School bus stop",
               {sky(0x96d2f4, 0xeaf6fb, 490), ground(490, 0x8ccc6a), back(Kind::Road, 640, 160, 0)},
               {at(Kind::House, 500, 510, 1, 1, 1.2, 1.3, {0xc0504a}, {0x5a6b8a}, kDoors),
                at(Kind::Flag, 500, 520, 1, 0, 1.1, 1.2, kFlagsUS, kFlagsUS),
                at(Kind::Bus, 740, 770, 1, 0, 1.1, 1.1, {0xf2b820}, {0x2a2a32}),
                at(Kind::Person, 600, 640, 2, 2, 1, 1.15, kShirts, kPants, kHats),
                at(Kind::TreeRound, 500, 560, 1, 2, 1.1, 1.3, kGreens),
                at(Kind::Sign, 600, 630, 1, 0, 1.1, 1.1, {0xd8322a}),
                at(Kind::Cloud, 140, 260, 2, 0, 0.8, 1.1, kWhite),
                at(Kind::Bird, 120, 300, 0, 2, 1, 1.2, kBirds)}});
  // 25: the Fourth of July.
  t.push_back({"Fourth of July",
               {sky(0x2a3a6a, 0x5a5a8a, 480), ground(480, 0x5a8a5a)},
               {at(Kind::Balloon, 180, 330, 1, 2, 1, 1.3, kBalloons),
                at(Kind::Flag, 500, 560, 2, 2, 1, 1.2, kFlagsUS, kFlagsUS),
                at(Kind::House, 490, 500, 1, 1, 1.1, 1.2, kWalls, kRoofs, kDoors),
                at(Kind::Person, 620, 760, 2, 3, 1.1, 1.3, kShirts, kPants, kHats),
                at(Kind::Dog, 700, 790, 0, 1, 1.2, 1.3, kDogs),
                at(Kind::Lamp, 560, 600, 1, 0, 1, 1.1, kLampCol),
                at(Kind::Sun, 170, 190, 1, 0, 0.8, 0.8, {0xf4f0d8}, {0x2a3a6a})}});
  return t;
}

std::vector<Theme> british() {
  std::vector<Theme> t;
  // 1: a London street with a red bus and a phone box.
  t.push_back({"London street",
               {sky(0xa8cce8, 0xe8f0f6, 520), back(Kind::Skyline, 470, 0, 0xb8bcc8, 0xa8aebc),
                ground(470, 0xc9c3b6), back(Kind::Road, 660, 140, 0)},
               {at(Kind::Bus, 760, 780, 1, 0, 1.2, 1.25, kBusRed, {0xf2c230}),
                at(Kind::PhoneBox, 620, 640, 1, 0, 1.2, 1.3, kPhone),
                at(Kind::PostBox, 620, 640, 1, 0, 1.2, 1.3, kPhone),
                at(Kind::Lamp, 620, 640, 1, 1, 1.1, 1.2, kLampCol),
                at(Kind::Person, 610, 645, 1, 3, 1.05, 1.2, kShirts, kPants, kHats),
                at(Kind::Cloud, 140, 260, 2, 1, 0.9, 1.1, kGrey),
                at(Kind::Bird, 120, 300, 2, 2, 1, 1.3, kBirds),
                at(Kind::Balloon, 200, 360, 1, 1, 1, 1.2, kBalloons),
                at(Kind::Dog, 630, 650, 1, 0, 1.1, 1.2, kDogs),
                at(Kind::Flag, 460, 480, 1, 0, 1, 1.1, kFlagsUK, kFlagsUK)}});
  // 2: the clock tower by the river.
  t.push_back(
      {"Clock tower",
       {sky(0x9cc8ea, 0xeaf2f8, 470), ground(470, 0xb8b0a0), back(Kind::Sea, 560, 240, 0x5a8ab0)},
       {at(Kind::ClockTower, 480, 490, 1, 0, 1.2, 1.25, {0xd8c088}, {0x5a6b8a}, {}, 80, 200),
        at(Kind::Tower, 480, 490, 1, 1, 0.8, 0.9, {0xc8b890}, {0x8aa0c0}, {}, 300, 500),
        at(Kind::Boat, 640, 760, 1, 1, 1, 1.3, kHulls, kSails),
        at(Kind::Duck, 600, 780, 0, 2, 1.1, 1.3, kDucks),
        at(Kind::Lamp, 540, 560, 1, 1, 0.9, 1, kLampCol),
        at(Kind::Cloud, 140, 260, 2, 1, 0.8, 1.1, kWhite),
        at(Kind::Bird, 120, 300, 1, 2, 1, 1.2, kBirds)}});
  // 3: afternoon tea.
  t.push_back({"Afternoon tea",
               {back(Kind::Wall, 470, 0, 0xdde8d0, 0xe8f0dc),
                back(Kind::Table, 470, 330, 0xfbf8f0, 0xf0c8d4)},
               {at(Kind::Picture, 220, 260, 2, 0, 1.2, 1.4, kArt, kFrames),
                at(Kind::Teapot, 560, 600, 1, 0, 1.5, 1.6, kChina, kChinaDeco),
                at(Kind::Cup, 560, 720, 2, 2, 1.3, 1.5, kChina, kChinaDeco),
                at(Kind::Cake, 620, 720, 1, 1, 1.3, 1.5, kIcing, kJam),
                at(Kind::Jar, 620, 760, 0, 1, 1.2, 1.4, kJam, kGold),
                at(Kind::Vase, 540, 580, 0, 1, 1.3, 1.4, kVases, kBlooms),
                at(Kind::Plate, 700, 780, 1, 1, 1.2, 1.4, kPlates)}});
  // 4: a cottage garden.
  t.push_back({"Cottage garden",
               {sky(0x9cd0ee, 0xecf6fa, 470), ground(470, 0x8cc46a)},
               {at(Kind::House, 500, 510, 1, 0, 1.4, 1.5, {0xf3e8d0}, {0xc8a060}, kDoors, 150, 380),
                at(Kind::Flower, 560, 790, 4, 5, 1.2, 1.6, kBlooms, kCentres),
                at(Kind::Bush, 520, 700, 1, 2, 1.1, 1.4, kGreens, kBlooms),
                at(Kind::Fence, 600, 620, 1, 1, 1.1, 1.2, kFence),
                at(Kind::Cat, 640, 760, 1, 0, 1.3, 1.4, kCats),
                at(Kind::Bench, 660, 700, 0, 1, 1.2, 1.3, kWood),
                at(Kind::Bird, 120, 300, 1, 2, 1, 1.2, kBirds),
                at(Kind::Cloud, 140, 260, 1, 1, 0.8, 1.1, kWhite)}});
  // 5: the castle on the hill.
  t.push_back({"Castle on the hill",
               {sky(0x98c8ea, 0xe8f2f8, 470), back(Kind::Hills, 480, 0, 0x7ab860, 0x6aa850),
                ground(470, 0x86c06a)},
               {at(Kind::Wallpiece, 490, 500, 1, 0, 1.2, 1.2, kStone, {}, {}, 230, 300),
                at(Kind::CastleTower, 500, 510, 2, 0, 1.1, 1.3, kStone, kFlagsUK),
                at(Kind::Sheep, 580, 760, 2, 3, 1, 1.3, kWhite),
                at(Kind::TreeRound, 520, 640, 1, 2, 1, 1.3, kGreens),
                at(Kind::Person, 660, 780, 0, 1, 1.2, 1.3, kShirts, kPants, kHats),
                at(Kind::Cloud, 140, 260, 2, 1, 0.8, 1.1, kWhite),
                at(Kind::Bird, 120, 300, 1, 2, 1, 1.2, kBirds)}});
  // 6: the seaside pier.
  t.push_back({"Seaside pier",
               {sky(0x8cccee, 0xe6f4fa, 400), back(Kind::Sea, 400, 200, 0x3a92c8),
                back(Kind::Planks, 560, 60, 0xb88a5a), back(Kind::Ground, 620, 180, 0xf2dca0)},
               {at(Kind::Umbrella, 680, 760, 2, 1, 1, 1.2, kStripes, kWhite),
                at(Kind::Person, 560, 570, 1, 2, 0.9, 1, kShirts, kPants, kHats),
                at(Kind::Person, 700, 790, 0, 1, 1.2, 1.3, kShirts, kPants, kHats),
                at(Kind::IceCream, 720, 790, 1, 1, 1.3, 1.5, kScoops, kScoops),
                at(Kind::Boat, 440, 520, 1, 1, 0.8, 1, kHulls, kSails),
                at(Kind::Flag, 555, 560, 1, 1, 0.8, 0.9, kFlagsUK, kFlagsUK),
                at(Kind::Bird, 120, 320, 2, 2, 1, 1.3, kBirds)}});
  // 7: the village green.
  t.push_back({"Village green",
               {sky(0x9ed2f0, 0xeaf6fa, 470), ground(470, 0x8ec870)},
               {at(Kind::House, 490, 500, 2, 1, 1, 1.15, kWalls, kRoofs, kDoors),
                at(Kind::TreeRound, 500, 600, 1, 2, 1, 1.3, kGreens),
                at(Kind::Bench, 640, 700, 1, 0, 1.2, 1.3, kWood),
                at(Kind::PostBox, 600, 640, 1, 0, 1.1, 1.2, kPhone),
                at(Kind::Dog, 680, 780, 1, 1, 1.2, 1.4, kDogs),
                at(Kind::Person, 620, 760, 1, 2, 1.1, 1.3, kShirts, kPants, kHats),
                at(Kind::Duck, 700, 790, 0, 2, 1.1, 1.3, kDucks),
                at(Kind::Cloud, 140, 260, 2, 0, 0.8, 1.1, kWhite)}});
  // 8: sheep in the dales.
  t.push_back({"Sheep in the dales",
               {sky(0xa4cce8, 0xecf2f6, 440), back(Kind::Hills, 450, 0, 0x6aa858, 0x5a9848),
                ground(440, 0x7ab860)},
               {at(Kind::Wallpiece, 560, 580, 1, 1, 0.9, 1, kStone),
                at(Kind::Sheep, 600, 780, 3, 4, 1, 1.4, kWhite),
                at(Kind::TreeRound, 480, 560, 1, 1, 0.9, 1.1, kGreens),
                at(Kind::Person, 640, 760, 1, 0, 1.2, 1.3, kShirts, kPants, kHats),
                at(Kind::Dog, 680, 780, 1, 0, 1.2, 1.3, kDogs),
                at(Kind::Cloud, 140, 260, 2, 1, 0.9, 1.2, kGrey),
                at(Kind::Bird, 120, 300, 0, 2, 1, 1.2, kBirds)}});
  // 9: a fishing harbour town.
  t.push_back(
      {"Harbour town",
       {sky(0x94caec, 0xe8f2f8, 440), ground(440, 0xc8c0b0), back(Kind::Sea, 560, 240, 0x3a86c0)},
       {at(Kind::House, 480, 490, 2, 2, 0.9, 1.05, kWalls, kRoofs, kDoors),
        at(Kind::Lighthouse, 550, 560, 1, 0, 1.2, 1.3, {0x2a4a9a}, {}, {}, 400, 500),
        at(Kind::Boat, 640, 780, 2, 2, 1, 1.4, kHulls, kSails),
        at(Kind::Duck, 620, 790, 0, 1, 1.1, 1.3, kDucks),
        at(Kind::Bird, 120, 320, 2, 2, 1, 1.3, kBirds),
        at(Kind::Cloud, 140, 260, 1, 1, 0.8, 1.1, kWhite)}});
  // 10: fields with a windmill.
  t.push_back({"Windmill fields",
               {sky(0x9ad0f0, 0xeef6fa, 450), back(Kind::Hills, 460, 0, 0xb8d070, 0xa8c060),
                ground(450, 0x9acc6a)},
               {at(Kind::Windmill, 500, 510, 1, 0, 1.4, 1.5, {0xe8e0d0}, kBlades, {}, 300, 460),
                at(Kind::Cow, 580, 720, 1, 2, 1, 1.3, kCowSpots),
                at(Kind::Flower, 640, 790, 2, 4, 1.2, 1.5, kBlooms, kCentres),
                at(Kind::Fence, 600, 620, 1, 1, 1.1, 1.2, kWood),
                at(Kind::Tractor, 700, 780, 0, 1, 1.1, 1.2, {0x3a7bd5}, {0xf2c230}),
                at(Kind::Cloud, 140, 260, 2, 1, 0.8, 1.1, kWhite),
                at(Kind::Bird, 120, 300, 1, 2, 1, 1.2, kBirds)}});
  // 11: a rainy high street.
  t.push_back({"Rainy high street",
               {sky(0xc4ccd8, 0xe0e6ec, 530), ground(530, 0x6e7480), back(Kind::Road, 680, 120, 0)},
               {at(Kind::Shop, 540, 550, 2, 1, 1.05, 1.15, kWalls, kStripes, kDoors),
                at(Kind::Umbrella, 640, 660, 1, 2, 0.7, 0.8, kStripes, kWhite),
                at(Kind::Person, 640, 670, 1, 2, 1, 1.15, kShirts, kPants, kHats),
                at(Kind::Bus, 770, 790, 1, 0, 1.1, 1.1, kBusRed, {0xf2c230}),
                at(Kind::Lamp, 620, 660, 1, 1, 1, 1.1, kLampCol),
                at(Kind::PhoneBox, 640, 660, 0, 1, 1.1, 1.2, kPhone),
                at(Kind::Cloud, 140, 280, 3, 1, 0.9, 1.2, {0x7a8494, 0x8a94a4}),
                at(Kind::Bird, 120, 320, 2, 2, 1.1, 1.4, kBirds),
                at(Kind::Dog, 650, 670, 0, 1, 1.1, 1.2, kDogs)}});
  // 12: the duck pond.
  t.push_back(
      {"Duck pond",
       {sky(0x9ed2f0, 0xecf6fa, 440), ground(440, 0x8ec870), back(Kind::Sea, 560, 140, 0x6aaad8)},
       {at(Kind::Duck, 600, 690, 2, 3, 1.2, 1.5, kDucks),
        at(Kind::TreeRound, 460, 540, 2, 1, 1, 1.3, kGreens),
        at(Kind::Bench, 740, 780, 1, 0, 1.3, 1.4, kWood),
        at(Kind::Person, 740, 790, 1, 1, 1.2, 1.3, kShirts, kPants, kHats),
        at(Kind::Flower, 720, 790, 1, 3, 1.2, 1.4, kBlooms, kCentres),
        at(Kind::Bird, 120, 300, 1, 2, 1, 1.2, kBirds),
        at(Kind::Cloud, 140, 260, 2, 0, 0.8, 1.1, kWhite)}});
  // 13: a royal parade.
  t.push_back({"Royal parade",
               {sky(0x9ccaec, 0xeaf2f8, 480), ground(480, 0xd8ccb0)},
               {at(Kind::CastleTower, 490, 500, 1, 1, 1.1, 1.2, {0xd8c8a8}, kFlagsUK),
                at(Kind::Horse, 640, 720, 1, 1, 1.1, 1.3, kHorses, kManes),
                at(Kind::Flag, 560, 600, 2, 1, 1, 1.1, kFlagsUK, kFlagsUK),
                at(Kind::Person, 620, 780, 2, 3, 1.1, 1.3, {0xd8322a}, {0x2a2a3a}, {0x2a2a3a}),
                at(Kind::Balloon, 560, 640, 0, 2, 1, 1.2, kBalloons),
                at(Kind::Cloud, 140, 260, 2, 0, 0.8, 1.1, kWhite),
                at(Kind::Bird, 120, 300, 0, 2, 1, 1.2, kBirds)}});
  // 14: a fish and chip shop.
  t.push_back(
      {"Fish and chips",
       {sky(0x98cae8, 0xe8f2f8, 500), ground(500, 0xc8c4b8), back(Kind::Road, 680, 120, 0)},
       {at(Kind::Shop, 510, 520, 1, 0, 1.4, 1.5, {0x3a7bd5}, {0xfbf8f0}, {0xf2c230}, 150, 380),
        at(Kind::Bench, 620, 650, 1, 0, 1.1, 1.2, kWood),
        at(Kind::Person, 610, 660, 1, 2, 1.05, 1.2, kShirts, kPants, kHats),
        at(Kind::Lamp, 600, 640, 1, 0, 1, 1.1, kLampCol),
        at(Kind::Car, 750, 790, 1, 0, 1.1, 1.2, kCars),
        at(Kind::Bird, 120, 320, 2, 2, 1, 1.3, kBirds),
        at(Kind::Cloud, 140, 260, 1, 1, 0.8, 1.1, kWhite)}});
  // 15: a country pub.
  t.push_back(
      {"Country pub",
       {sky(0x9ed0ee, 0xecf4f8, 480), back(Kind::Hills, 490, 0, 0x86c06a, 0x76b05a),
        ground(480, 0x86c06a)},
       {at(Kind::Shop, 510, 520, 1, 0, 1.4, 1.5, {0xf3e8d0}, {0x2f6f4f}, {0x2f6f4f}, 150, 380),
        at(Kind::Bench, 640, 700, 1, 1, 1.2, 1.3, kWood),
        at(Kind::Dog, 680, 780, 1, 0, 1.2, 1.3, kDogs),
        at(Kind::Sign, 600, 630, 1, 0, 1.1, 1.2, {0x2f6f4f}),
        at(Kind::TreeRound, 500, 560, 1, 1, 1.1, 1.3, kGreens),
        at(Kind::Car, 740, 790, 0, 1, 1.1, 1.2, kCars),
        at(Kind::Person, 640, 760, 1, 1, 1.1, 1.3, kShirts, kPants, kHats),
        at(Kind::Cloud, 140, 260, 2, 0, 0.8, 1.1, kWhite)}});
  // 16: the lakes and fells.
  t.push_back({"Lakes and fells",
               {sky(0x98c4e4, 0xe4eef6, 420), back(Kind::Mountains, 440, 0, 0x6a8a7a, 0xe8eef0),
                back(Kind::Sea, 430, 180, 0x5a8ab8), ground(610, 0x7ab060)},
               {at(Kind::TreePine, 640, 720, 2, 2, 1, 1.3, kGreens),
                at(Kind::Boat, 480, 590, 1, 2, 0.9, 1.1, kHulls, kSails),
                at(Kind::Sheep, 680, 790, 1, 2, 1.1, 1.3, kWhite),
                at(Kind::Person, 680, 780, 0, 1, 1.2, 1.3, kShirts, kPants, kHats),
                at(Kind::Duck, 470, 600, 1, 1, 1, 1.2, kDucks),
                at(Kind::Cloud, 140, 260, 2, 1, 0.8, 1.1, kGrey),
                at(Kind::Bird, 120, 300, 0, 2, 1, 1.2, kBirds)}});
  // 17: market day.
  t.push_back({"Market day",
               {sky(0x9ccced, 0xeaf4f8, 500), ground(500, 0xd0c8b8),
                back(Kind::Table, 640, 160, 0xc89a5a, 0xb88a4a)},
               {at(Kind::Shop, 510, 520, 2, 0, 1, 1.1, kWalls, kStripes, kDoors),
                at(Kind::Person, 600, 640, 1, 2, 1, 1.15, kShirts, kPants, kHats),
                at(Kind::Jar, 680, 780, 1, 2, 1.2, 1.4, kJam, kGold),
                at(Kind::Pie, 680, 780, 1, 1, 1.2, 1.4, kPies, kCrust),
                at(Kind::Cake, 680, 780, 0, 1, 1.1, 1.3, kIcing, kJam),
                at(Kind::Flag, 540, 560, 1, 1, 0.9, 1, kFlagsUK, kFlagsUK),
                at(Kind::Cloud, 140, 260, 2, 0, 0.8, 1.1, kWhite)}});
  // 18: cricket on the green.
  t.push_back(
      {"Cricket on the green",
       {sky(0x9cd2f2, 0xecf6fa, 460), ground(460, 0x86c46a)},
       {at(Kind::House, 480, 490, 1, 0, 1.2, 1.3, {0xfbf8f0}, {0x3f7f6f}, {0x3f7f6f}, 300, 480),
        at(Kind::Person, 560, 760, 2, 3, 1.1, 1.4, {0xfbf8f0}, {0xfbf8f0}, kHats),
        at(Kind::TreeRound, 470, 540, 1, 2, 1, 1.3, kGreens),
        at(Kind::Bench, 740, 780, 1, 0, 1.2, 1.3, kWood),
        at(Kind::Flag, 480, 500, 1, 0, 1, 1.1, kFlagsUK, kFlagsUK),
        at(Kind::Cloud, 140, 260, 2, 1, 0.8, 1.1, kWhite),
        at(Kind::Bird, 120, 300, 0, 2, 1, 1.2, kBirds)}});
  // 19: a rocky cove.
  t.push_back({"Rocky cove",
               {sky(0x8ccaee, 0xe6f2fa, 440), back(Kind::Sea, 440, 360, 0x3a8ac4),
                back(Kind::Ground, 700, 100, 0xe8d6a8)},
               {at(Kind::Lighthouse, 720, 730, 1, 0, 1.4, 1.5, kRed, {}, {}, 430, 490),
                at(Kind::Boat, 480, 690, 2, 2, 0.9, 1.3, kHulls, kSails),
                at(Kind::Rock, 720, 790, 1, 2, 1.1, 1.5, kStone),
                at(Kind::Person, 740, 790, 1, 1, 1.1, 1.3, kShirts, kPants, kHats),
                at(Kind::Bird, 120, 360, 2, 4, 1, 1.4, kBirds),
                at(Kind::Duck, 500, 690, 0, 1, 1.2, 1.3, kDucks),
                at(Kind::Cloud, 140, 260, 1, 1, 0.8, 1.1, kWhite)}});
  // 20: the bakery window.
  t.push_back({"Bakery window",
               {back(Kind::Wall, 480, 0, 0xf4e0c0, 0xf8ead0),
                back(Kind::Counter, 480, 320, 0xc89a5a, 0xfbf8f0)},
               {at(Kind::Picture, 200, 240, 1, 1, 1.1, 1.3, kArt, kFrames),
                at(Kind::Cake, 490, 650, 2, 1, 1.3, 1.5, kIcing, kJam),
                at(Kind::Pie, 490, 650, 1, 1, 1.2, 1.4, kPies, kCrust),
                at(Kind::Jar, 490, 650, 1, 1, 1.1, 1.3, kJam, kGold),
                at(Kind::Teapot, 490, 650, 0, 1, 1.1, 1.2, kChina, kChinaDeco),
                at(Kind::Cup, 490, 650, 1, 1, 1.1, 1.2, kChina, kChinaDeco),
                at(Kind::Picture, 200, 300, 1, 0, 0.9, 1, kArt, kFrames),
                at(Kind::Vase, 490, 650, 1, 0, 1.1, 1.2, kVases, kBlooms)}});
  // 21: a snowy village.
  t.push_back({"Snowy village",
               {sky(0xb8d0e4, 0xeef2f8, 470), ground(470, 0xf4f8fc)},
               {at(Kind::House, 490, 500, 2, 1, 1, 1.15, kWalls, {0xfbfcff}, kDoors),
                at(Kind::TreePine, 500, 640, 2, 2, 1, 1.3, {0x3f8a60, 0x2f7a50}),
                at(Kind::Lamp, 600, 640, 1, 1, 1, 1.1, kLampCol),
                at(Kind::Person, 620, 760, 1, 2, 1.1, 1.3, kShirts, kPants, kHats),
                at(Kind::PostBox, 620, 660, 0, 1, 1.1, 1.2, kPhone),
                at(Kind::Cloud, 140, 260, 2, 1, 0.8, 1.1, kGrey)}});
  // 22: narrowboats on the canal.
  t.push_back({"Canal boats",
               {sky(0x9ccced, 0xeaf4f8, 450), ground(450, 0x8ec870),
                back(Kind::Sea, 600, 130, 0x5a8aa8), back(Kind::Ground, 730, 70, 0xc8c0b0)},
               {at(Kind::House, 470, 480, 2, 1, 0.9, 1.05, kWalls, kRoofs, kDoors),
                at(Kind::Boat, 660, 720, 2, 1, 1, 1.2, kHulls, kSails),
                at(Kind::Duck, 620, 720, 1, 2, 1.1, 1.3, kDucks),
                at(Kind::TreeRound, 480, 580, 1, 2, 1, 1.2, kGreens),
                at(Kind::Bench, 770, 790, 0, 1, 1.1, 1.2, kWood),
                at(Kind::Bird, 120, 300, 1, 2, 1, 1.2, kBirds),
                at(Kind::Cloud, 140, 260, 2, 0, 0.8, 1.1, kWhite)}});
  // 23: a stone circle at dawn.
  t.push_back({"Standing stones",
               {sky(0xf4c0a0, 0xfbe4cc, 450), back(Kind::Hills, 460, 0, 0x8ab070, 0x7aa060),
                ground(450, 0x8ab070)},
               {at(Kind::Sun, 250, 270, 1, 0, 1.1, 1.1, {0xffb84a}, {0xffd08a}),
                at(Kind::Rock, 520, 700, 3, 3, 1.2, 1.7, kStone),
                at(Kind::Sheep, 600, 780, 1, 2, 1, 1.3, kWhite),
                at(Kind::Person, 660, 780, 0, 1, 1.2, 1.3, kShirts, kPants, kHats),
                at(Kind::Bird, 120, 340, 2, 3, 1, 1.3, kBirds),
                at(Kind::Cloud, 140, 260, 1, 1, 0.8, 1.1, kWhite)}});
  // 24: a garden party.
  t.push_back({"Garden party",
               {sky(0x9cd2f2, 0xecf6fa, 480), ground(480, 0x8ec870),
                back(Kind::Table, 650, 150, 0xfbf8f0, 0xc8e0f4)},
               {at(Kind::TreeRound, 490, 540, 2, 1, 1.1, 1.3, kGreens),
                at(Kind::Flag, 520, 560, 1, 1, 0.9, 1, kFlagsUK, kFlagsUK),
                at(Kind::Person, 580, 640, 1, 2, 1, 1.15, kShirts, kPants, kHats),
                at(Kind::Teapot, 690, 760, 1, 0, 1.3, 1.4, kChina, kChinaDeco),
                at(Kind::Cup, 690, 780, 1, 2, 1.2, 1.4, kChina, kChinaDeco),
                at(Kind::Cake, 690, 780, 1, 1, 1.2, 1.4, kIcing, kJam),
                at(Kind::Cloud, 140, 260, 2, 0, 0.8, 1.1, kWhite),
                at(Kind::Bird, 120, 300, 0, 2, 1, 1.2, kBirds)}});
  // 25: London by night.
  t.push_back({"London by night",
               {sky(0x1e2a52, 0x3a4a7a, 520), back(Kind::Skyline, 470, 0, 0x2a3660, 0x34406c),
                ground(470, 0x4a4e5a), back(Kind::Road, 660, 140, 0)},
               {at(Kind::Sun, 170, 190, 1, 0, 0.9, 0.9, {0xf4f0d8}, {0x1e2a52}),
                at(Kind::ClockTower, 500, 510, 1, 0, 1.1, 1.2, {0xb8a070}, {0x3a4a6a}, {}, 60, 200),
                at(Kind::Bus, 760, 780, 1, 0, 1.2, 1.25, kBusRed, {0xf2c230}),
                at(Kind::Taxi, 740, 780, 0, 1, 1.1, 1.2, kCab),
                at(Kind::Lamp, 620, 650, 2, 1, 1, 1.1, {0x8a8e96}),
                at(Kind::PhoneBox, 620, 650, 1, 0, 1.1, 1.2, kPhone),
                at(Kind::Person, 610, 650, 1, 2, 1, 1.15, kShirts, kPants, kHats),
                at(Kind::Cloud, 150, 280, 2, 1, 0.8, 1, {0x4a5a8a, 0x56669a}),
                at(Kind::Bench, 630, 650, 1, 0, 1.1, 1.2, kWood),
                at(Kind::PostBox, 620, 650, 0, 1, 1.1, 1.2, kPhone)}});
  return t;
}

}  // namespace

const std::vector<Theme>& themesFor(const std::string& code) {
  static const std::vector<Theme> us = american();
  static const std::vector<Theme> uk = british();
  static const std::vector<Theme> none;
  if (code == "US") return us;
  if (code == "UK") return uk;
  return none;
}

}  // namespace glimmer::levels
