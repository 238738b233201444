#include "game/flow/GameClass.h"
#include "game/rules/NumberText.h"
#include "game/screens/Screen.h"
#include "game/state/Document.h"
#include "platform/display/TextField.h"

// Every coin balance on show, the dimmed screens beneath a store included,
// reads the same number: a purchase or a reward rewrites them all at once.

namespace glimmer {

namespace {

void rewrite(Container& holder, const std::string& text) {
  for (const auto& child : holder.children()) {
    if (child->name == "coin_txt")
      if (auto* field = dynamic_cast<TextField*>(child.get())) field->setText(text);
    if (auto* inner = dynamic_cast<Container*>(child.get())) rewrite(*inner, text);
  }
}

}  // namespace

void GameClass::showBalance() {
  const auto coins = document().finalCoins;
  const std::string text = countText(coins);
  for (const auto& screen : children())
    if (auto* holder = dynamic_cast<Container*>(screen.get())) rewrite(*holder, text);
  // The free-coin screen writes an empty balance its own way.
  if (slot("freeCoinScr") && coins <= 0)
    if (auto field = slot("freeCoinScr")->find<TextField>("coin_txt")) field->setText(" 0 ");
}

}  // namespace glimmer
