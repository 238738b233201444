#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace glimmer {

// One value of a key-value store: null, a boolean, a 32-bit integer, a number,
// a text or a list of such values. Each kind is distinct: an integer 1, a
// number 1.0 and a boolean true are three different values.
class StoreValue {
 public:
  using List = std::vector<StoreValue>;
  enum class Type { Null, Bool, Int, Number, Text, List };

  // The null value.
  StoreValue() = default;
  // Implicit on purpose, so values read as literals: store.set("Hints", 20).
  // A list is written as StoreValue::List{...}.
  StoreValue(std::nullptr_t) {}                      // NOLINT
  StoreValue(bool b) : v_(b) {}                      // NOLINT
  StoreValue(std::int32_t i) : v_(i) {}              // NOLINT
  StoreValue(double d) : v_(d) {}                    // NOLINT
  StoreValue(std::string s) : v_(std::move(s)) {}    // NOLINT
  StoreValue(const char* s) : v_(std::string(s)) {}  // NOLINT
  StoreValue(List l) : v_(std::move(l)) {}           // NOLINT

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isNull() const { return type() == Type::Null; }

  // Each accessor gives the value only when it is of exactly that kind.
  std::optional<bool> asBool() const;
  std::optional<std::int32_t> asInt() const;
  std::optional<double> asNumber() const;
  std::optional<std::string> asText() const;
  // The list itself, or null when the value is not a list; valid while this value lives.
  const List* asList() const { return std::get_if<List>(&v_); }

  // Same kind and same content; numbers compare by bit pattern, so NaN equals itself.
  bool operator==(const StoreValue& o) const;

 private:
  std::variant<std::monostate, bool, std::int32_t, double, std::string, List> v_;
};

// The name of a kind, for messages.
const char* typeName(StoreValue::Type t);

}  // namespace glimmer
