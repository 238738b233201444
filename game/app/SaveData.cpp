/*
 * Maps the saved progress onto one table of rows, where a row knows how to reset, write and read
 * the field behind its key. Setting defaults, writing and reading are loops over that table, so a
 * row added there takes part in all of them. Defaults must be in place before readAll runs,
 * because a key that is missing or refused leaves its field as it stands. Values move only between
 * the fields and the store here; committing the store is left to the caller.
 */
#include "game/app/SaveData.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "game/app/DocumentClass.h"
#include "game/app/SaveFormat.h"

namespace glimmer::save {

namespace {

// The order fixes the slot numbers: COMPLETE_TUTORIAL is slot 1 and COINS_ACHIEVED slot 15, so
// moving a key changes which achievement a slot stands for.
const char* const kAchievementKeys[] = {
    "COMPLETE_TUTORIAL",        "WIN_3_LEVELS",            "LOSE_3_LEVELS",
    "COMPLETED_10_LEVELS_KOLT", "COMPLETED_20_LEVELS_KOLT", "COMPLETED_25_LEVELS_KOLT",
    "COMPLETED_10_LEVELS_ZUV",  "COMPLETED_20_LEVELS_ZUV",  "COMPLETED_25_LEVELS_ZUV",
    "USE_HINTS",                "GAME_COMPLETE",            "FACEBOOK_SHARE",
    "TWITTER_SHARE",            "RATEUS_SHARE",             "COINS_ACHIEVED"};

// A saved field, either of the root object or class-level.
template <class T>
class Field {
 public:
  // The conversion is implicit so that a row can pass `&D::Hints` as it is: a pointer to member
  // picks this constructor, the plain pointer of a static member the next one.
  Field(T DocumentClass::*member) : member_(member) {}  // NOLINT
  Field(T* classLevel) : classLevel_(classLevel) {}     // NOLINT

  // The field, or null for a root field when there is no root.
  T* in(DocumentClass* doc) const {
    // A null member_ marks a class-level field, which can be reached without a root.
    if (!member_) return classLevel_;
    return doc ? &(doc->*member_) : nullptr;
  }
  const T& in(const DocumentClass& doc) const { return member_ ? doc.*member_ : *classLevel_; }
  T& in(DocumentClass& doc) const { return member_ ? doc.*member_ : *classLevel_; }

 private:
  T DocumentClass::*member_ = nullptr;
  T* classLevel_ = nullptr;
};

// A row whose field takes `first` on reset and converts through `encode`
// and `decode` (which gives nothing for a value of the wrong shape).
template <class T, class Encode, class Decode>
SaveKey row(std::string key, Field<T> field, T first, Encode encode, Decode decode) {
  return SaveKey{
      std::move(key),
      [field, first](DocumentClass* doc) {
        if (T* f = field.in(doc)) *f = first;
      },
      [field, encode](const DocumentClass& doc) { return StoreValue(encode(field.in(doc))); },
      [field, decode](DocumentClass& doc, const StoreValue& v) {
        // Decoding ends before the field is touched, so a refused value leaves the old one whole.
        std::optional<T> d = decode(v);
        if (!d) return false;
        field.in(doc) = std::move(*d);
        return true;
      }};
}

// No field stands behind the marker: reset does nothing, write gives true and read accepts
// whatever it is handed. initSaveData looks the key up in the store itself to tell a first run
// from a later one.
SaveKey marker() {
  return SaveKey{
      kMarker, [](DocumentClass*) {}, [](const DocumentClass&) { return StoreValue(true); },
      [](DocumentClass&, const StoreValue&) { return true; }};
}

SaveKey flag(std::string key, Field<bool> field, bool first) {
  return row(std::move(key), field, first, [](bool b) { return b; },
             [](const StoreValue& v) { return v.asBool(); });
}

SaveKey number(std::string key, Field<double> field, double first) {
  return row(std::move(key), field, first, [](double d) { return d; }, toNumber);
}

// A 32-bit count; a stored real is cut to its whole part.
SaveKey whole(std::string key, Field<std::int32_t> field, std::int32_t first) {
  return row(std::move(key), field, first, [](std::int32_t i) { return i; },
             [](const StoreValue& v) -> std::optional<std::int32_t> {
               auto d = toNumber(v);
               // The bound is 2 to the power 31, beyond which the cast would be undefined; NaN
               // needs the isfinite test because it compares false with the bound. So 12.9 becomes
               // 12 and -3.7 becomes -3, while -2147483648 is refused along with everything below
               // it.
               if (!d || !std::isfinite(*d) || std::fabs(*d) >= 2147483648.0) return std::nullopt;
               return static_cast<std::int32_t>(std::trunc(*d));
             });
}

// A lock list indexed from 1, of the length of `first`.
SaveKey locks(std::string key, Field<std::vector<bool>> field, std::vector<bool> first) {
  // Taken before `first` is moved from: the arguments of row are evaluated in no fixed order, so
  // the lambda could otherwise capture the length of an emptied list.
  const std::size_t size = first.size();
  return row(std::move(key), field, std::move(first), fromFlags,
             [size](const StoreValue& v) -> std::optional<std::vector<bool>> {
               auto f = toFlags(v);
               // A list of another length is refused whole, so 20 stored locks do not replace a
               // list of 26.
               if (!f || f->size() != size) return std::nullopt;
               return f;
             });
}

// The lock list of a chapter without levels: null unless it was ever given one.
SaveKey noLocks(std::string key, Field<std::optional<std::vector<bool>>> field) {
  using Locks = std::optional<std::vector<bool>>;
  return row(std::move(key), field, Locks(),
             [](const Locks& l) { return l ? fromFlags(*l) : StoreValue(); },
             [](const StoreValue& v) -> std::optional<Locks> {
               // A stored null is a good value here and gives a filled outer optional around an
               // empty list; only nullopt means the wrong shape. Unlike in locks, the length is
               // not checked.
               if (v.isNull()) return Locks();
               if (auto f = toFlags(v)) return Locks(std::move(*f));
               return std::nullopt;
             });
}

SaveKey numbers(std::string key, Field<std::vector<double>> field) {
  return row(std::move(key), field, std::vector<double>(), fromNumbers, toNumbers);
}

std::vector<bool> firstLevelOpen() {
  // True means locked: index 0 is a filler, level 1 starts open and levels 2 to 25 start locked.
  std::vector<bool> locks(26, true);
  locks[0] = false;
  locks[1] = false;
  return locks;
}

std::vector<std::pair<std::string, bool>> noAchievements() {
  // The blank entry at slot 0 makes the achievements count from 1, as checkOffline_Send expects
  // when it starts its loop there; the 15 keys give 16 entries.
  std::vector<std::pair<std::string, bool>> table{{"", false}};
  for (const char* key : kAchievementKeys) table.emplace_back(key, false);
  return table;
}

std::vector<SaveKey> buildTable() {
  using D = DocumentClass;
  // Indexed by chapter from 1, then by level: entry 0 is an empty filler, and chapters 1 and 2
  // hold 26 zeros each.
  const std::vector<std::vector<double>> noStars{{}, std::vector<double>(26, 0),
                                                 std::vector<double>(26, 0)};
  return {
      marker(),
      flag("movieUnlocked", &D::movieUnlocked, false),
      flag("FirstTime", &D::FirstTime, true),
      flag("IsTutorialComplete", &D::IsTutorialComplete, false),
      number("Hints", &D::Hints, 20),
      whole("finalCoins", &D::finalCoins, 0),
      whole("finalScore", &D::finalScore, 0),
      locks("CountriesArraylock", &D::CountriesArraylock, {false, false, true}),
      locks("USLevelLockArray", &D::USLevelLockArray, firstLevelOpen()),
      locks("UKLevelLockArray", &D::UKLevelLockArray, firstLevelOpen()),
      noLocks("FRLevelLockArray", &D::FRLevelLockArray),
      noLocks("ITLevelLockArray", &D::ITLevelLockArray),
      noLocks("ESLevelLockArray", &D::ESLevelLockArray),
      row("starLevelArray", Field(&D::starLevelArray), noStars, fromStarTable, toStarTable),
      numbers("wonLevelsArr", &D::wonLevelsArr),
      numbers("loseLevelsArr", &D::loseLevelsArr),
      flag("fshareOnce", &D::fshareOnce, false),
      flag("twittershareOnce", &D::twittershareOnce, false),
      flag("rateUsOnce", &D::rateUsOnce, false),
      number("completedKolt", &D::completedKolt, 0),
      number("completedZUV", &D::completedZUV, 0),
      row("_achievementArr", Field(&D::_achievementArr), noAchievements(), fromAchievements,
          toAchievements),
      flag("maxLevelReached", &D::maxLevelReached, false),
      flag("maxLevelReachedZUV", &D::maxLevelReachedZUV, false),
  };
}

}  // namespace

const std::vector<SaveKey>& table() {
  // Built on the first call and shared from then on; the row order is also the order in which
  // writeAll sets the keys.
  static const std::vector<SaveKey> rows = buildTable();
  return rows;
}

void setDefaults(DocumentClass& doc) {
  for (const auto& k : table()) k.reset(&doc);
}

void resetClassLevel() {
  // Without a root, the rows of root fields find no field and skip themselves, so only the
  // class-level ones take their first values.
  for (const auto& k : table()) k.reset(nullptr);
}

void writeAll(KeyValueStore& store, const DocumentClass& doc, bool withMarker) {
  // Without withMarker, the marker in the store is left as it is, present or not.
  for (const auto& k : table())
    if (withMarker || k.key != kMarker) store.set(k.key, k.write(doc));
}

void readAll(const KeyValueStore& store, DocumentClass& doc) {
  for (const auto& k : table()) {
    if (k.key == kMarker) continue;
    // The result of read is dropped: a damaged value costs its own key alone, and the loop goes on
    // to the next.
    if (auto v = store.get(k.key)) k.read(doc, *v);
  }
}

}  // namespace glimmer::save
