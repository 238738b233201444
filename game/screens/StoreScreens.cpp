/*
 * Runs the store's screens, which share their state through the Document: finalCoins, Hints and
 * the share flags. A tap on a pack opens a confirmation or a no-coins pop-up; buy() runs from the
 * confirmation, takes the coins, adds the hints and saves before the success pop-up shows. A share
 * likewise sets its flag, adds the coins and saves before its pop-up. Pop-ups sit in slots that
 * are cleared before a new one goes in, so repeated taps do not stack copies.
 */
#include "game/screens/StoreScreens.h"

#include "game/rules/Design.h"
#include "game/rules/NumberText.h"
#include "game/rules/Saturating.h"
#include "game/screens/Controls.h"
#include "game/screens/CountrySelectScreen.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/Slots.h"
#include "game/services/AchivementManager.h"
#include "game/services/Links.h"
#include "game/state/Document.h"
#include "game/state/RunState.h"
#include "platform/display/TextField.h"

// The store: the hub, the hint packs, the coins and the free coins. Every
// purchase and reward is saved at once, so it survives the game being closed
// right after it.

namespace glimmer {

namespace {
using design::kCentreX, design::kCentreY;

// Every balance shown by the game's rule: the balance above 0, else "0".
void fillBalance(Container& holder, std::int32_t coins) {
  holder.get<TextField>("coin_txt")->setText(countText(coins));
}
}  // namespace

void BuyScreen::addedtoStage() {
  fillBalance(*this, doc().finalCoins);
  x = kCentreX, y = kCentreY;
  onTap("back_btn", [this] { game().removeBuyScreen(); });
  onTap("hintPack", [this] { game().requestScreen("hintPackScreen"); });
  onTap("coinPack", [this] { game().requestScreen("coinPackScreen"); });
}

// The tap listeners hold references to these rows, so the table has to outlive the screens.
const HintPackScreen::Pack HintPackScreen::kPacks[3] = {
    {"hint_10", 10, 500, 1, "Get 10 Hint Pack", "Buy 10 Hint Pack"},
    {"hint_25", 25, 1250, 2, "Get 25 Hint Pack", "Buy 25 Hint Pack"},
    {"hint_50", 50, 2500, 3, "Get 50 Hint Pack", "Buy 50 Hint Pack"},
};

void HintPackScreen::addedtoStage() {
  x = kCentreX, y = kCentreY;
  fillBalance(*this, doc().finalCoins);
  onTap("back_btn", [this] { removeBuySCreen(); });
  for (const Pack& pack : kPacks) onTap(pack.button, [this, &pack] { packTapped(pack); });
}

// Adds the panel to this screen and fills its balance from finalCoins at that moment, so buy()
// must take the coins before it asks for successPop. The caller keeps the result in a slot, which
// the pop-up's buttons clear.
std::shared_ptr<MovieClip> HintPackScreen::popUp(const char* symbol) {
  auto pop = library().create(symbol);
  pop->name = symbol;
  addChild(pop);
  fillBalance(*pop, doc().finalCoins);
  return pop;
}

void HintPackScreen::packTapped(const Pack& pack) {
  // An exact balance is enough: 500 coins open the confirmation for the 500-coin pack, 499 open
  // the no-coins pop-up.
  if (doc().finalCoins >= pack.price) {
    clearSlot(hintspop);
    hintspop = popUp("hintsPop");
    hintspop->gotoAndStop(pack.frame);
    hintspop->child("confirmBtn")->addEventListener(events::kClick, [this, &pack](Event&) {
      buy(pack);
    });
    hintspop->child("cancelBtn")->addEventListener(events::kClick, [this](Event&) {
      clearSlot(hintspop);
    });
  } else {
    clearSlot(nocoins);
    nocoins = popUp("noCoins");
    nocoins->child("confirmBtn")->addEventListener(events::kClick, [this](Event&) {
      // The hint-pack screen stays beneath the coin screen.
      clearSlot(nocoins);
      game().requestScreen("coinPackScreen");
    });
    nocoins->child("cancelBtn")->addEventListener(events::kClick, [this](Event&) {
      clearSlot(nocoins);
    });
  }
  // Logged whichever pop-up opened; buyEvent marks a completed purchase.
  doc().analytics().logEvent(pack.tapEvent, {});
}

void HintPackScreen::buy(const Pack& pack) {
  auto& d = doc();
  clearSlot(hintspop);
  // Checked again: the balance may have changed since the pop-up opened.
  if (d.finalCoins < pack.price) return;
  d.finalCoins = saturatingAdd(d.finalCoins, -pack.price);
  game().showBalance();
  // Hints stop at one million: 999,990 plus a pack of 25 gives 1,000,000.
  d.Hints = std::min(d.Hints + pack.hints, 1e6);
  d.flushSaveData();
  clearSlot(successpop);
  successpop = popUp("successPop");
  successpop->child("okBtn")->addEventListener(events::kClick,
                                               [this](Event&) { clearSlot(successpop); });
  d.analytics().logEvent(pack.buyEvent, {});
}

void HintPackScreen::removeBuySCreen() {
  game().returnFromHintStore();
}

void CoinPackScreen::addedtoStage() {
  fillBalance(*this, doc().finalCoins);
  x = kCentreX, y = kCentreY;
  onTap("back_btn", [this] { game().removeCoinScreen(); });
  onTap("coin_one", [this] {
    game().requestScreen("freeCoinScreen");
    doc().analytics().logEvent("Get Free Coins", {});
  });
}

struct FreeCoinScreen::Reward {
  const char* button;
  bool Document::*flag;
  Achievement achievement;
  const char* feed;
  const char* event;
};

namespace {
constexpr int kShareCoins = 500;
}  // namespace

void FreeCoinScreen::addedtoStage() {
  // Static because the tap listeners capture `&r` and run after this method has returned.
  static const Reward kRewards[] = {
      {"fshareBtn", &Document::fshareOnce, Achievement::FacebookShare, "FB",
       "Get Free Coins - Facebook share"},
      {"twitterBtn", &Document::twittershareOnce, Achievement::TwitterShare, "Tweet",
       "Get Free Coins - Twitter share"},
  };
  auto& d = doc();
  // This screen's own balance reads " 0 " when there is nothing yet.
  get<TextField>("coin_txt")->setText(d.finalCoins > 0 ? std::to_string(d.finalCoins) : " 0 ");
  x = kCentreX, y = kCentreY;
  for (const Reward& r : kRewards) {
    auto button = part<MovieClip>(r.button);
    // Frame 2 marks a share already paid, here from the saved flag and in share() right after the
    // tap.
    button->gotoAndStop(d.*r.flag ? 2 : 1);
    onTap(r.button, [this, &r] { share(r); });
  }
  onTap("back_btn", [this] { game().removeFreeCoinScreen(); });
}

void FreeCoinScreen::share(const Reward& r) {
  // paid_ stops a repeat tap on this screen before anything is logged. On a screen built later
  // paid_ starts empty and the saved flag does the refusing: nothing is paid, but the event is
  // still logged.
  if (paid_.count(r.button)) return;
  auto& d = doc();
  if (!run().netConnectionAvailable) {
    // An offline tap changes neither the flag nor paid_, so the reward can still be earned later.
    d.showNetConnectionAlert();
  } else if (!(d.*r.flag)) {
    part<MovieClip>(r.button)->gotoAndStop(2);
    // ByCaller leaves the saving to flushSaveData below, after the flag and the coins are set, so
    // one save covers them together.
    Document::unlockAchievements(r.achievement, Document::SaveAfter::ByCaller);
    AchivementManager::send(r.achievement);
    d.*r.flag = true;
    d.finalCoins = saturatingAdd(d.finalCoins, kShareCoins);
    d.flushSaveData();
    game().showBalance();
    clearSlot(freecoinsuccess);
    freecoinsuccess = library().create("freeCoinSuccess");
    freecoinsuccess->name = "freeCoinSuccess";
    addChild(freecoinsuccess);
    fillBalance(*freecoinsuccess, d.finalCoins);
    freecoinsuccess->child("okBtn")->addEventListener(
        events::kClick, [this](Event&) { clearSlot(freecoinsuccess); });
    d.context().services.links.open(Links::share(d.context().settings, r.feed));
    // Paid: this screen's button is done for good.
    paid_.insert(r.button);
  }
  d.analytics().logEvent(r.event, {});
}

}  // namespace glimmer
