#include "game/rules/BackState.h"

#include <array>
#include <utility>

namespace glimmer {

namespace {

// One table of every state and its text, in the enumeration's order.
constexpr std::array kStates = {std::pair{BackState::None, std::string_view{}},
#define GLIMMER_BACK_STATE_ROW(name) std::pair{BackState::name, std::string_view{#name}},
                                GLIMMER_BACK_STATES(GLIMMER_BACK_STATE_ROW)
#undef GLIMMER_BACK_STATE_ROW
};

}  // namespace

std::string_view stateText(BackState state) {
  return kStates[static_cast<std::size_t>(state)].second;
}

std::optional<BackState> stateOf(std::string_view text) {
  for (const auto& [state, name] : kStates)
    if (name == text) return state;
  return std::nullopt;
}

}  // namespace glimmer
