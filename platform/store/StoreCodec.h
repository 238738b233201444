#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store/StoreValue.h"

namespace glimmer {

// The byte form a store keeps a value in: a kind tag, then the payload
// (little-endian integers, the number's IEEE bits, length-prefixed texts and
// lists), so every value comes back of exactly the kind it went in as.
std::string encodeStoreValue(const StoreValue& v);

// The value a byte form holds, or nothing when the bytes are not a whole,
// well-formed value (truncated, unknown tag, trailing bytes, nested too deep).
std::optional<StoreValue> decodeStoreValue(std::string_view bytes);

}  // namespace glimmer
