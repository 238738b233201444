/*
 * Runs the opening as a chain of three screens, each replacing the one before on the stage. A
 * timer leads from the first to the second, and a click on the second's button to the third. Both
 * callbacks hold a weak reference to a flag the flow owns, so they do nothing once the flow is
 * gone.
 */
#include "DemoFlow.h"

#include "platform/display/Button.h"
#include "platform/events/Event.h"

namespace glimmer {

DemoFlow::DemoFlow(std::shared_ptr<Stage> stage, const SymbolLibrary& library)
    : stage_(std::move(stage)), library_(library) {}

DemoFlow::~DemoFlow() {
  stage_->clock().cancel(teaserTimer_);
}

void DemoFlow::show(std::shared_ptr<MovieClip> screen, std::string name) {
  if (screen_) screen_->removeFromParent();
  screen_ = std::move(screen);
  screen_->x = Stage::kDesignWidth / 2;
  screen_->y = Stage::kDesignHeight / 2;
  stage_->addChild(screen_);
  current_ = std::move(name);
}

void DemoFlow::start() {
  show(library_.create("Teaser"), "Teaser");
  std::weak_ptr<bool> alive = alive_;
  // The clock counts in microseconds, so this is five seconds. The teaser is already up by now:
  // had its art thrown, no timer would be left behind.
  teaserTimer_ = stage_->clock().scheduleAfter(5'000'000, [this, alive] {
    if (alive.lock()) showIntro();
  });
}

void DemoFlow::showIntro() {
  auto intro = library_.create("introScreen");
  auto start = intro->get<Button>("start_btn");
  std::weak_ptr<bool> alive = alive_;
  // The listener belongs to the button; it reaches the flow only while the flow lives.
  start->addEventListener(events::kClick, [this, alive](Event&) {
    if (alive.lock()) showPreview();
  });
  show(intro, "introScreen");
}

void DemoFlow::showPreview() {
  auto preview = library_.create("sceneBackdrop");
  auto hud = library_.create("levelHud");
  hud->get<MovieClip>("counterMc")->addChild(library_.create("countDown"));
  preview->addChild(hud);
  show(preview, "levelPreview");
}

}  // namespace glimmer
