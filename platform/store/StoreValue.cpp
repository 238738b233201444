/*
 * Reads a stored value back only as the kind it holds, with no conversion, and compares values and
 * names kinds.
 */
#include "platform/store/StoreValue.h"

#include <cstring>

namespace glimmer {

std::optional<bool> StoreValue::asBool() const {
  if (auto* p = std::get_if<bool>(&v_)) return *p;
  return std::nullopt;
}

std::optional<std::int32_t> StoreValue::asInt() const {
  if (auto* p = std::get_if<std::int32_t>(&v_)) return *p;
  return std::nullopt;
}

std::optional<double> StoreValue::asNumber() const {
  if (auto* p = std::get_if<double>(&v_)) return *p;
  return std::nullopt;
}

std::optional<std::string> StoreValue::asText() const {
  if (auto* p = std::get_if<std::string>(&v_)) return *p;
  return std::nullopt;
}

bool StoreValue::operator==(const StoreValue& o) const {
  // Kinds are settled first, so std::get on the other value below cannot throw.
  if (v_.index() != o.v_.index()) return false;
  if (auto* d = std::get_if<double>(&v_)) {
    double e = std::get<double>(o.v_);
    // Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to the same NaN. Numbers inside
    // lists get it too, as the list comparison below uses this operator for its elements.
    return std::memcmp(d, &e, sizeof e) == 0;
  }
  return v_ == o.v_;
}

const char* typeName(StoreValue::Type t) {
  switch (t) {
    case StoreValue::Type::Null:
      return "null";
    case StoreValue::Type::Bool:
      return "boolean";
    case StoreValue::Type::Int:
      return "integer";
    case StoreValue::Type::Number:
      return "number";
    case StoreValue::Type::Text:
      return "text";
    case StoreValue::Type::List:
      return "list";
  }
  return "?";
}

}  // namespace glimmer
