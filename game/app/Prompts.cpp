#include "game/app/DocumentClass.h"
#include "game/app/LoadAnim.h"
#include "game/app/SaveWatch.h"
#include "game/rules/Design.h"
#include "game/screens/Slots.h"
#include "platform/display/Stage.h"

// The small panels every screen shares: the exit question, the no-network
// alert, the busy indicator; and the reachability flag and the daily reminder.

namespace glimmer {

namespace {
using design::kCentreX, design::kCentreY;
constexpr double kBusyX = 400, kBusyY = 600, kBusyScale = 0.8;

// Lays a panel over everything at the stage's centre; `onTap` runs when the
// named button is tapped.
std::shared_ptr<MovieClip> layPanel(DocumentClass& root, const char* symbol, const char* button,
                                    std::function<void()> onTap) {
  auto panel = root.library().create(symbol);
  panel->name = symbol;
  panel->x = kCentreX, panel->y = kCentreY;
  root.addChild(panel);
  panel->child(button)->addEventListener(events::kClick,
                                         [onTap = std::move(onTap)](Event&) { onTap(); });
  return panel;
}
}  // namespace

void DocumentClass::showBackAlert() {
  clearSlot(exitpopup);
  run().AndroidStates = BackState::BACK_ALERT;
  exitpopup = layPanel(*this, "exitPopUp", "yesBtn", [this] { yesFunc(); });
  exitpopup->child("noBtn")->addEventListener(events::kClick, [this](Event&) { noFunc(); });
}

void DocumentClass::yesFunc() {
  clearSlot(exitpopup);
  // The program closes the stores cleanly once its loop has ended.
  app().exit();
}

void DocumentClass::noFunc() {
  // The state before the question is not restored: the intro is what shows.
  run().AndroidStates = BackState::None;
  clearSlot(exitpopup);
}

void DocumentClass::showNetConnectionAlert() {
  auto panel = std::make_shared<std::weak_ptr<MovieClip>>();
  // Each alert's button takes away that alert, not whichever came last.
  netalert = layPanel(*this, "netAlert", "okBtn", [this, panel] {
    if (auto p = panel->lock()) OkFunc(p);
  });
  *panel = netalert;
}

void DocumentClass::OkFunc(const std::shared_ptr<MovieClip>& panel) {
  panel->removeFromParent();
  if (netalert == panel) netalert.reset();
}

void DocumentClass::showAnim() {
  if (loadingAnimation) return;
  loadingAnimation = std::make_shared<LoadAnim>(library(), ctx_.clock);
  loadingAnimation->x = kBusyX, loadingAnimation->y = kBusyY;
  loadingAnimation->scaleX = loadingAnimation->scaleY = kBusyScale;
  addChild(loadingAnimation);
}

void DocumentClass::awaitGamesService() {
  showAnim();
  serviceWait_ = Timer::create(ctx_.clock, kServiceWaitMs, 1);
  serviceWait_->addEventListener(events::kTimerComplete, [this](Event&) { hideAnimation(); });
  serviceWait_->start();
}

void DocumentClass::hideAnimation() {
  serviceWait_.reset();
  if (!loadingAnimation) return;
  loadingAnimation->stopAnim();
  clearSlot(loadingAnimation);
}

std::vector<std::string> DocumentClass::panels() const {
  std::vector<std::string> out;
  for (const auto& child : children()) {
    if (exitpopup && child == exitpopup) out.emplace_back("exit");
    if (child->name == "netAlert") out.emplace_back("no-network");
    if (loadingAnimation && child == loadingAnimation) out.emplace_back("busy");
    if (saveWatch && saveWatch->owns(*child))
      if (const char* name = saveWatch->panelName()) out.emplace_back(name);
  }
  return out;
}

void DocumentClass::checkNetConnection() {
  auto& r = ctx_.services.reachability;
  appListeners_.emplace_back(
      r.addEventListener(events::kStatus, [this](Event&) { announceStatus(); }));
  r.start();
}

void DocumentClass::announceStatus() {
  run().netConnectionAvailable = false;
  run().netConnectionAvailable = ctx_.services.reachability.available();
}

void DocumentClass::setLocalPns(int LocalPNSId, double Time, double coreFormat,
                                const std::string& PNSText, const std::string& PNSType) {
  LocalNotification n;
  n.id = LocalPNSId;
  n.secondsFromNow = coreFormat * Time;
  n.title = "Glimmerlot";
  n.message = PNSText;
  n.actionLabel = "Play now";
  n.extra = Json{{"coins", 0}, {"name", "GL"}, {"type", PNSType}};
  ctx_.services.notifications.schedule(n);
}

}  // namespace glimmer
