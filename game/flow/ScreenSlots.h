#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace glimmer {

class DisplayObject;
class Screen;

// The screens the controller holds, each in a slot named where the screen is
// routed ("lvlwin", "BuyScr"): at most one screen a slot, so a screen built
// again replaces the one before. A new screen needs no slot declared: its
// route row names one.
class ScreenSlots {
 public:
  // The slot of a name, empty until a screen is put there.
  std::shared_ptr<Screen>& operator[](std::string_view name) {
    auto it = slots_.find(name);
    if (it == slots_.end()) it = slots_.emplace(std::string(name), nullptr).first;
    return it->second;
  }
  // What a slot holds, or null; looking does not make the slot.
  std::shared_ptr<Screen> held(std::string_view name) const {
    auto it = slots_.find(name);
    return it == slots_.end() ? nullptr : it->second;
  }
  // The name of the slot that holds `object`, or null.
  const std::string* nameOf(const DisplayObject* object) const;

 private:
  std::map<std::string, std::shared_ptr<Screen>, std::less<>> slots_;
};

}  // namespace glimmer
