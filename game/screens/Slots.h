#pragma once

#include <memory>

namespace glimmer {

// Takes what a slot holds out of the display tree, wherever it stands, and
// empties the slot. An empty slot is left as it is.
template <class T>
void clearSlot(std::shared_ptr<T>& slot) {
  if (slot) slot->removeFromParent();
  slot.reset();
}

}  // namespace glimmer
