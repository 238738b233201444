/*
 * Runs the chapter screen: wires its buttons and pop-ups, and turns taps into screen requests.
 * init picks the second button's frame and handler by chapterTwoOpen, so a tap goes either to
 * chooseChapter or to lockedChapter. lockedChapter shows one of two pop-ups by the balance;
 * confirming the unlock pays, records the purchase and continues into chooseChapter. Ways out pass
 * through run(), where the back state or the chosen chapter is written before the request.
 */
#include "game/screens/CountrySelectScreen.h"

#include "game/rules/Design.h"
#include "game/rules/Saturating.h"
#include "game/screens/Controls.h"
#include "game/state/Document.h"
#include "game/state/RunState.h"
#include "platform/display/Button.h"

namespace glimmer {

bool CountrySelectScreen::chapterTwoOpen(const Document& doc) {
  // A player who has finished chapter 1 expects chapter 2 to be open as well.
  const auto& locks = run().CountriesArraylock;
  // Slot 2 stands for chapter 2 here; a lock list too short to hold it counts as locked unless the
  // chapter was bought.
  return doc.movieUnlocked || (locks.size() > 2 && !locks[2]);
}

void CountrySelectScreen::addedtoStage() {
  init();
}

void CountrySelectScreen::init() {
  auto& d = doc();
  onTap("settings_btn", [this] {
    doc().analytics().logEvent("Open Options", {{"Source", "Chapter Selection"}});
    openOver(BackState::SETTING_SCREEN_CHAPTER, "SettingScreen");
  });
  onTap("buy_btn", [this] {
    doc().analytics().logEvent("Open Store", {{"Source", "ChapterSelection"}});
    openOver(BackState::BUY_SCREEN_CHAPTER, "BuyScreen1");
  });
  onTap("coinPackBtn", [this] {
    doc().analytics().logEvent("Open Store", {{"Source", "ChapterSelection"}});
    openOver(BackState::COIN_SCREEN_CHAPTER, "coinPackScreen");
  });
  updateCoins();
  // The level screen then opens on its first page.
  run().levelNO = 1;
  x = design::kCentreX, y = design::kCentreY;
  for (const char* name : {"country_1", "country_2"}) part<Button>(name)->useHandCursor = true;
  auto second = part<MovieClip>("country_2");
  onTap("country_1", [this] { chooseChapter("country_1"); });
  if (chapterTwoOpen(d)) {
    second->gotoAndStop(2);
    onTap("country_2", [this] { chooseChapter("country_2"); });
  } else {
    second->gotoAndStop(1);
    onTap("country_2", [this] { lockedChapter(); });
  }
  // The pop-ups are drawn into the screen, hidden; their buttons are wired once.
  onTap("unlockPop/confirmBtn", [this] { unlock(); });
  onTap("unlockPop/cancelBtn", [this] { closePopUp("unlockPop"); });
  onTap("noCoins/confirmBtn", [this] { game().requestScreen("coinPackScreen"); });
  onTap("noCoins/cancelBtn", [this] { closePopUp("noCoins"); });
}

void CountrySelectScreen::updateCoins() {
  showCoins("coin_txt", doc().finalCoins);
}

void CountrySelectScreen::openOver(BackState state, const char* screenId) {
  // Set before the request, because the route runs before requestScreen returns.
  run().AndroidStates = state;
  game().requestScreen(screenId);
}

// Takes one choice per screen object: chosen_ is not reset, so a second tap during the change of
// screens does nothing.
void CountrySelectScreen::chooseChapter(const std::string& buttonName) {
  if (chosen_) return;
  chosen_ = true;
  for (const char* name : {"settings_btn", "buy_btn"}) part<Button>(name)->enabled = false;
  // The number follows the underscore: for "country_2" find gives 7, substr(8) gives "2" and n is
  // 2. A button name without a number would make stoi throw.
  const int n = std::stoi(buttonName.substr(buttonName.find('_') + 1));
  run().countryNO = n;
  doc().analytics().logEvent(n == 1 ? "Open KOLT" : "Open ZUV", {});
  // The route runs before the request returns; this screen goes after it.
  auto& g = game();
  g.requestScreen("LevelSelection");
  g.removeCountrySelect();
}

void CountrySelectScreen::lockedChapter() {
  auto& d = doc();
  // A balance of exactly 5000 is enough and leaves 0 after the purchase.
  if (d.finalCoins >= kUnlockPrice) {
    d.analytics().logEvent("Unlock ZUV Now", {});
    showPopUp("unlockPop");
    run().AndroidStates = BackState::NOCOINS_CHAPTER;
  } else {
    run().AndroidStates = BackState::NOCOINS_CHAPTER;
    showPopUp("noCoins");
  }
}

void CountrySelectScreen::showPopUp(const std::string& name) {
  auto popUp = part(name);
  showCoins(name + "/coin_txt", doc().finalCoins);
  popUp->visible = true;
  addChild(popUp);  // over everything else on the screen
}

void CountrySelectScreen::closePopUp(const std::string& name) {
  // The state stays BackState::NOCOINS_CHAPTER: the back key then rebuilds this screen.
  part(name)->visible = false;
}

// The price and the unlock flag are both set before the flush, so they are written together.
// chooseChapter comes last because it removes this screen.
void CountrySelectScreen::unlock() {
  auto& d = doc();
  closePopUp("unlockPop");
  d.finalCoins = saturatingAdd(d.finalCoins, -kUnlockPrice);
  game().showBalance();
  d.movieUnlocked = true;
  d.flushSaveData();
  chooseChapter("country_2");
}

}  // namespace glimmer
