/*
 * Finds which slot holds an object by comparing addresses; a null object never matches an empty
 * slot.
 */
#include "game/flow/ScreenSlots.h"

#include "game/screens/Screen.h"

namespace glimmer {

const std::string* ScreenSlots::nameOf(const DisplayObject* object) const {
  if (!object) return nullptr;
  for (const auto& [name, screen] : slots_)
    if (screen.get() == object) return &name;
  return nullptr;
}

}  // namespace glimmer
