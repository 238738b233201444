#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace glimmer::test {

// The names of the events in a dump, in the order they were sent.
inline std::vector<std::string> eventNames(const nlohmann::json& dump) {
  std::vector<std::string> names;
  for (const auto& e : dump["events"]) names.push_back(e["name"]);
  return names;
}

}  // namespace glimmer::test
