#pragma once

#include <memory>
#include <set>
#include <string>

#include "game/screens/Screen.h"

namespace glimmer {

// The store hub: the way to the hint packs and the way to the coins.
class BuyScreen : public Screen {
 public:
  explicit BuyScreen(const SymbolLibrary& library) : Screen(library, "buyScreen") {}

 protected:
  void addedtoStage() override;
};

// Hints bought with coins in packs of 10, 25 and 50, at 50 coins a hint.
class HintPackScreen : public Screen {
 public:
  explicit HintPackScreen(const SymbolLibrary& library) : Screen(library, "hintPackScreen") {}

  struct Pack {
    const char* button;
    int hints;
    int price;
    int frame;  // of the confirmation pop-up
    const char* tapEvent;
    const char* buyEvent;
  };
  static const Pack kPacks[3];

  std::shared_ptr<MovieClip> hintspop, successpop, nocoins;

 protected:
  void addedtoStage() override;

 private:
  void packTapped(const Pack& pack);
  void buy(const Pack& pack);
  void removeBuySCreen();
  std::shared_ptr<MovieClip> popUp(const char* symbol);
};

// The coin balance, and the way to the free coins.
class CoinPackScreen : public Screen {
 public:
  explicit CoinPackScreen(const SymbolLibrary& library) : Screen(library, "coinPackScreen") {}

 protected:
  void addedtoStage() override;
};

// Coins for sharing the game: 500 for the Facebook share and 500 for the
// Twitter share, each paid once for the life of the save.
class FreeCoinScreen : public Screen {
 public:
  explicit FreeCoinScreen(const SymbolLibrary& library) : Screen(library, "freeCoinScreen") {}

  std::shared_ptr<MovieClip> freecoinsuccess;

 protected:
  void addedtoStage() override;

 private:
  struct Reward;
  void share(const Reward& reward);
  std::set<std::string> paid_;  // buttons whose reward this screen paid
};

}  // namespace glimmer
