/*
 * Turns a `StoreValue` into the bytes of a store row and back. `encodeInto` writes one tag byte
 * followed by that type's payload, calling itself for list items, and `Reader` walks the same
 * layout with a single cursor. `KeyValueStore` encodes at commit and decodes on reading a row, so
 * a change to a tag or payload must be made on both sides and leaves rows already written in the
 * old layout.
 */
#include "platform/store/StoreCodec.h"

#include <cstdint>
#include <cstring>

namespace glimmer {
namespace {

// Tags are printable so a row can be read with the sqlite3 shell.
constexpr char kNull = 'n', kTrue = 't', kFalse = 'f', kInt = 'i', kNumber = 'd', kText = 's',
               kList = 'l';
// Deeper than any save needs, and shallow enough that a crafted row cannot
// exhaust the stack.
constexpr int kMaxDepth = 64;

// Least significant byte first whatever the host's byte order: 258 becomes 02 01 00 00.
void putU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void putU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void encodeInto(std::string& out, const StoreValue& v) {
  switch (v.type()) {
    case StoreValue::Type::Null:
      out.push_back(kNull);
      break;
    case StoreValue::Type::Bool:
      out.push_back(*v.asBool() ? kTrue : kFalse);
      break;
    case StoreValue::Type::Int:
      out.push_back(kInt);
      // The cast keeps the two's complement bits, so -2 is stored as FE FF FF FF and casts back to
      // -2 in the reader.
      putU32(out, static_cast<std::uint32_t>(*v.asInt()));
      break;
    case StoreValue::Type::Number: {
      out.push_back(kNumber);
      double d = *v.asNumber();
      std::uint64_t bits;
      // Copying the bits keeps the double exact, where a decimal text could round it.
      std::memcpy(&bits, &d, sizeof bits);
      putU64(out, bits);
      break;
    }
    case StoreValue::Type::Text: {
      out.push_back(kText);
      auto s = *v.asText();
      // The length counts bytes and no terminator follows: "ab" is `s`, 02 00 00 00, `a`, `b`.
      putU32(out, static_cast<std::uint32_t>(s.size()));
      out += s;
      break;
    }
    case StoreValue::Type::List: {
      out.push_back(kList);
      const auto& l = *v.asList();
      putU32(out, static_cast<std::uint32_t>(l.size()));
      for (const auto& item : l) encodeInto(out, item);
      break;
    }
  }
}

class Reader {
 public:
  explicit Reader(std::string_view b) : b_(b) {}
  bool done() const { return pos_ == b_.size(); }

  std::optional<StoreValue> value(int depth) {
    if (depth > kMaxDepth || pos_ >= b_.size()) return std::nullopt;
    char tag = b_[pos_++];
    switch (tag) {
      case kNull:
        // An engaged optional holding a null value; `nullopt` would tell the caller that decoding
        // failed.
        return std::optional<StoreValue>(std::in_place);
      case kTrue:
        return std::optional<StoreValue>(std::in_place, true);
      case kFalse:
        return std::optional<StoreValue>(std::in_place, false);
      case kInt: {
        auto u = u32();
        if (!u) return std::nullopt;
        return std::optional<StoreValue>(std::in_place, static_cast<std::int32_t>(*u));
      }
      case kNumber: {
        auto u = u64();
        if (!u) return std::nullopt;
        double d;
        std::memcpy(&d, &*u, sizeof d);
        return std::optional<StoreValue>(std::in_place, d);
      }
      case kText: {
        auto n = u32();
        // Comparing with the bytes left avoids the overflow that adding a huge length to `pos_`
        // could cause.
        if (!n || *n > b_.size() - pos_) return std::nullopt;
        std::string s(b_.substr(pos_, *n));
        pos_ += *n;
        return std::optional<StoreValue>(std::in_place, std::move(s));
      }
      case kList: {
        auto n = u32();
        // Every item takes at least one byte, which bounds a lying count.
        if (!n || *n > b_.size() - pos_) return std::nullopt;
        StoreValue::List items;
        items.reserve(*n);
        for (std::uint32_t i = 0; i < *n; ++i) {
          auto item = value(depth + 1);
          // One bad item fails the whole list, so a caller never gets a shortened one.
          if (!item) return std::nullopt;
          items.push_back(std::move(*item));
        }
        return std::optional<StoreValue>(std::in_place, std::move(items));
      }
      default:
        return std::nullopt;
    }
  }

 private:
  std::optional<std::uint32_t> u32() {
    // `pos_` never passes the end, so the subtraction cannot wrap.
    if (b_.size() - pos_ < 4) return std::nullopt;
    std::uint32_t v = 0;
    // Going through `unsigned char` stops a byte such as 0xFE from sign-extending over the higher
    // bytes.
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b_[pos_++])) << (8 * i);
    return v;
  }
  std::optional<std::uint64_t> u64() {
    if (b_.size() - pos_ < 8) return std::nullopt;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
      v |= static_cast<std::uint64_t>(static_cast<unsigned char>(b_[pos_++])) << (8 * i);
    return v;
  }

  std::string_view b_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string encodeStoreValue(const StoreValue& v) {
  std::string out;
  encodeInto(out, v);
  return out;
}

std::optional<StoreValue> decodeStoreValue(std::string_view bytes) {
  Reader r(bytes);
  auto v = r.value(0);
  // Leftover bytes mean damage too: `tt` holds a valid first value but is refused.
  if (!v || !r.done()) return std::nullopt;
  return v;
}

}  // namespace glimmer
