/*
 * Parses and writes JSON without malformed text raising an exception, and reads members of values
 * whose shape is not known beforehand: the typed readers share one lookup, so a non-object, a
 * missing key and a wrong type all give nothing.
 */
#include "platform/net/Json.h"

namespace glimmer {

std::optional<Json> parseJson(std::string_view text) {
  // With exceptions off, a syntax error comes back as a discarded value.
  Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

const Json* jsonMember(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> jsonText(const Json& object, std::string_view key) {
  const Json* m = jsonMember(object, key);
  if (!m || !m->is_string()) return std::nullopt;
  return m->get<std::string>();
}

std::optional<double> jsonNumber(const Json& object, std::string_view key) {
  const Json* m = jsonMember(object, key);
  if (!m || !m->is_number()) return std::nullopt;
  return m->get<double>();
}

std::string toJsonText(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace glimmer
