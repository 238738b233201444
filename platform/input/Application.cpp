#include "platform/input/Application.h"

namespace glimmer {

void Application::keyDown(unsigned keyCode) {
  KeyboardEvent e(events::kKeyDown, keyCode);
  bool proceed = dispatchEvent(e);
  if (proceed && keyCode == keys::kBack) exit();
}

void Application::activate() {
  if (active_) return;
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
