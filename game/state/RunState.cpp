/*
 * Finds a chapter's level-lock list in the shared run state, handing out pointers into it rather
 * than copies.
 */
#include "game/state/RunState.h"

namespace glimmer {

std::vector<bool>* RunState::levelLockArray(const std::string& code) {
  if (code == "US") return &USLevelLockArray;
  if (code == "UK") return &UKLevelLockArray;
  auto pick = [](std::optional<std::vector<bool>>& l) { return l ? &*l : nullptr; };
  if (code == "FR") return pick(FRLevelLockArray);
  if (code == "IT") return pick(ITLevelLockArray);
  if (code == "ES") return pick(ESLevelLockArray);
  return nullptr;
}

std::vector<bool>* RunState::currentLevelLocks() {
  // A negative countryNO becomes a huge index, fails the bound and gives null.
  const auto country = static_cast<std::size_t>(countryNO);
  return country < countryNameArray.size() ? levelLockArray(countryNameArray[country]) : nullptr;
}

}  // namespace glimmer
