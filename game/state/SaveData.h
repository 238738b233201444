#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreValue.h"

namespace glimmer {

class Document;

namespace save {

// The key that marks that save data exists.
inline constexpr const char* kMarker = "previouslyViewed";

// How a stored value came into its field.
enum class Read {
  Whole,       // as it was
  Mended,      // clamped into its bounds or of the wrong length: its good parts kept
  Unreadable,  // not of the key's shape: the field keeps its value
};

// One key of the save data: the field it mirrors, its first-run value, and
// how it is written and read back. Every key is one row of table(), so a key
// that is written is also read and listed, and its bounds live beside it.
struct SaveKey {
  std::string key;
  // Puts the field back to its first-run value; `doc` is null when only the
  // class-level fields are reset.
  std::function<void(Document* doc)> reset;
  std::function<StoreValue(const Document& doc)> write;
  // Takes a stored value into the field, checked like any outside input.
  std::function<Read(Document& doc, const StoreValue& v)> read;
};

// Every key of the save data, in the order they are written; the marker first.
const std::vector<SaveKey>& table();

// Gives every saved field its first-run value.
void setDefaults(Document& doc);
// Gives the class-level saved fields their first-run value.
void resetClassLevel();
// Stages every key from memory; the marker only when `withMarker`.
void writeAll(KeyValueStore& store, const Document& doc, bool withMarker);

// What readAll found.
struct ReadReport {
  std::vector<std::string> mended;      // keys clamped or cut to shape
  std::vector<std::string> unreadable;  // keys present but damaged or of the wrong shape
  bool clean() const { return mended.empty() && unreadable.empty(); }
};
// Takes every key that reads back into memory; the rest keep their values.
[[nodiscard]] ReadReport readAll(const KeyValueStore& store, Document& doc);
// Whether the store holds any key of the save data other than the marker,
// readable or not.
bool holdsProgress(const KeyValueStore& store);

}  // namespace save
}  // namespace glimmer
