#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer {

using Json = nlohmann::json;

// The document a text holds, or nothing when it is not JSON (empty text included).
[[nodiscard]] std::optional<Json> parseJson(std::string_view text);

// The member of an object under a key, or null when the value is not an
// object or has no such member.
const Json* jsonMember(const Json& object, std::string_view key);

// A member that is a string, or nothing.
std::optional<std::string> jsonText(const Json& object, std::string_view key);

// A member that is a number (integer or not), or nothing.
std::optional<double> jsonNumber(const Json& object, std::string_view key);

// One-line JSON text of a value; text that is not valid UTF-8 is written
// with replacement characters rather than failing.
std::string toJsonText(const Json& value);

}  // namespace glimmer
