/*
 * Turns platform input into events and keeps the little state that decides whether one is sent:
 * who holds the back key, whether the application is active and whether exit was requested. exit()
 * only records the request and sends a notice, once.
 */
#include "platform/input/Application.h"

namespace glimmer {

void Application::keyDown(unsigned keyCode) {
  if (keyCode == keys::kBack && !backTakers_.empty()) {
    auto onBack = backTakers_.back().second;  // it may let go while it runs
    onBack();
    return;
  }
  KeyboardEvent e(events::kKeyDown, keyCode);
  bool proceed = dispatchEvent(e);
  if (proceed && keyCode == keys::kBack) exit();
}

void Application::takeBackKey(const void* owner, std::function<void()> onBack) {
  // One entry per owner: taking the key again replaces the old callback and makes this owner the
  // newest.
  releaseBackKey(owner);
  backTakers_.emplace_back(owner, std::move(onBack));
}

void Application::releaseBackKey(const void* owner) {
  std::erase_if(backTakers_, [owner](const auto& t) { return t.first == owner; });
}

void Application::focusLost() {
  Event e(events::kFocusLost);
  dispatchEvent(e);
}

void Application::activate() {
  if (active_) return;
  // Set before the event goes out, so listeners read the new state and a repeated call from one of
  // them does nothing.
  active_ = true;
  Event e(events::kActivate);
  dispatchEvent(e);
}

void Application::deactivate() {
  if (!active_) return;
  active_ = false;
  Event e(events::kDeactivate);
  dispatchEvent(e);
}

void Application::invoke(std::string reason, std::vector<std::string> arguments) {
  InvokeEvent e(std::move(reason), std::move(arguments));
  dispatchEvent(e);
}

void Application::exit() {
  if (exitRequested_) return;
  exitRequested_ = true;
  Event e(events::kExiting);
  dispatchEvent(e);
}

}  // namespace glimmer
