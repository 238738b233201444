#include "game/state/SaveData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "game/rules/Achievements.h"
#include "game/state/Document.h"
#include "game/state/RunState.h"
#include "game/state/SaveFormat.h"

namespace glimmer::save {

namespace {

// A saved field, either of the root object or of the run's state.
template <class T>
class Field {
 public:
  Field(T Document::*member) : member_(member) {}  // NOLINT
  Field(T RunState::*inRun) : inRun_(inRun) {}     // NOLINT

  // The field, or null for a root field when there is no root.
  T* in(Document* doc) const {
    if (!member_) return &(run().*inRun_);
    return doc ? &(doc->*member_) : nullptr;
  }
  const T& in(const Document& doc) const { return member_ ? doc.*member_ : run().*inRun_; }
  T& in(Document& doc) const { return member_ ? doc.*member_ : run().*inRun_; }

 private:
  T Document::*member_ = nullptr;
  T RunState::*inRun_ = nullptr;
};

// A row whose field takes `first` on reset and converts through `encode`
// and `decode`; decode gives nothing for a value not of the key's shape and
// sets `mended` when it had to clamp or cut the value to fit.
template <class T, class Encode, class Decode>
SaveKey row(std::string key, Field<T> field, T first, Encode encode, Decode decode) {
  return SaveKey{std::move(key),
                 [field, first](Document* doc) {
                   if (T* f = field.in(doc)) *f = first;
                 },
                 [field, encode](const Document& doc) { return StoreValue(encode(field.in(doc))); },
                 [field, decode](Document& doc, const StoreValue& v) {
                   bool mended = false;
                   std::optional<T> d = decode(v, mended);
                   if (!d) return Read::Unreadable;
                   field.in(doc) = std::move(*d);
                   return mended ? Read::Mended : Read::Whole;
                 }};
}

double clampNumber(double d, double lo, double hi, bool& mended) {
  if (d >= lo && d <= hi) return d;
  mended = true;
  return d < lo ? lo : hi;
}

SaveKey marker() {
  return SaveKey{kMarker, [](Document*) {}, [](const Document&) { return StoreValue(true); },
                 [](Document&, const StoreValue&) { return Read::Whole; }};
}

SaveKey flag(std::string key, Field<bool> field, bool first) {
  return row(
      std::move(key), field, first, [](bool b) { return b; },
      [](const StoreValue& v, bool&) { return v.asBool(); });
}

// A number within [lo, hi]; infinities are clamped, NaN does not read.
SaveKey number(std::string key, Field<double> field, double first, double lo, double hi) {
  return row(
      std::move(key), field, first, [](double d) { return d; },
      [lo, hi](const StoreValue& v, bool& mended) -> std::optional<double> {
        auto d = toNumber(v);
        if (!d || std::isnan(*d)) return std::nullopt;
        return clampNumber(*d, lo, hi, mended);
      });
}

// A 32-bit count from 0; a stored real is cut to its whole part.
SaveKey count(std::string key, Field<std::int32_t> field) {
  return row(
      std::move(key), field, std::int32_t{0}, [](std::int32_t i) { return i; },
      [](const StoreValue& v, bool& mended) -> std::optional<std::int32_t> {
        auto d = toNumber(v);
        if (!d || std::isnan(*d)) return std::nullopt;
        double c = clampNumber(std::trunc(*d), 0, std::numeric_limits<std::int32_t>::max(), mended);
        return static_cast<std::int32_t>(c);
      });
}

// Stored flags laid over `out` from slot 1: a flag that is not a boolean, or
// a list of another length, keeps what `out` holds there. Slot 1 (level 1,
// or chapter 1) is always open.
std::optional<std::vector<bool>> overlayFlags(const StoreValue& v, std::vector<bool> out,
                                              bool& mended) {
  const auto* list = v.asList();
  if (!list) return std::nullopt;
  if (list->size() != out.size()) mended = true;
  for (std::size_t i = 1; i < list->size(); ++i) {
    auto b = (*list)[i].asBool();
    if (!b || i >= out.size()) {
      mended = true;
      continue;
    }
    out[i] = *b;
  }
  if (out.size() > 1 && out[1]) {
    out[1] = false;
    mended = true;
  }
  return out;
}

// A lock list indexed from 1, of the length of `first`.
SaveKey locks(std::string key, Field<std::vector<bool>> field, std::vector<bool> first) {
  return row(std::move(key), field, first, fromFlags,
             [first](const StoreValue& v, bool& mended) { return overlayFlags(v, first, mended); });
}

// The lock list of a chapter without levels: null unless it was ever given
// one, and then of whatever length it was given.
SaveKey noLocks(std::string key, Field<std::optional<std::vector<bool>>> field) {
  using Locks = std::optional<std::vector<bool>>;
  return row(
      std::move(key), field, Locks(),
      [](const Locks& l) { return l ? fromFlags(*l) : StoreValue(); },
      [](const StoreValue& v, bool& mended) -> std::optional<Locks> {
        if (v.isNull()) return Locks();
        const auto* list = v.asList();
        if (!list) return std::nullopt;
        auto f = overlayFlags(v, std::vector<bool>(std::max<std::size_t>(list->size(), 1), true),
                              mended);
        (*f)[0] = false;
        return Locks(std::move(*f));
      });
}

// A list of numbers; entries that `keep` refuses are dropped.
template <class Keep>
SaveKey numbers(std::string key, Field<std::vector<double>> field, Keep keep) {
  return row(std::move(key), field, std::vector<double>(), fromNumbers,
             [keep](const StoreValue& v, bool& mended) -> std::optional<std::vector<double>> {
               const auto* list = v.asList();
               if (!list) return std::nullopt;
               std::vector<double> out;
               for (const auto& e : *list) {
                 auto d = toNumber(e);
                 if (d && keep(*d, out))
                   out.push_back(*d);
                 else
                   mended = true;
               }
               return out;
             });
}

using StarTable = std::vector<std::vector<double>>;

// [0, [26 ratings], [26 ratings]]: each rating within 0..3, rows cut or
// padded with zeros to 26, chapters beyond the two dropped.
std::optional<StarTable> readStars(const StoreValue& v, const StarTable& first, bool& mended) {
  const auto* list = v.asList();
  if (!list) return std::nullopt;
  StarTable out = first;
  if (list->size() != first.size()) mended = true;
  for (std::size_t c = 1; c < first.size() && c < list->size(); ++c) {
    const auto* row = (*list)[c].asList();
    if (!row) {
      mended = true;
      continue;
    }
    if (row->size() != out[c].size()) mended = true;
    for (std::size_t l = 0; l < row->size() && l < out[c].size(); ++l) {
      auto d = toNumber((*row)[l]);
      if (!d || std::isnan(*d)) {
        mended = true;
        continue;
      }
      out[c][l] = clampNumber(*d, 0, 3, mended);
    }
  }
  return out;
}

using Achievements = std::vector<std::pair<std::string, bool>>;

// ["", [key, flag], ...]: the flags of the known keys, found by key; entries
// of another shape or with unknown keys are dropped.
std::optional<Achievements> readAchievements(const StoreValue& v, const Achievements& first,
                                             bool& mended) {
  const auto* list = v.asList();
  if (!list) return std::nullopt;
  Achievements out = first;
  if (list->size() != first.size()) mended = true;
  for (std::size_t i = 1; i < list->size(); ++i) {
    const auto* pair = (*list)[i].asList();
    auto key = pair && pair->size() == 2 ? (*pair)[0].asText() : std::nullopt;
    auto flag = pair && pair->size() == 2 ? (*pair)[1].asBool() : std::nullopt;
    auto slot = std::find_if(out.begin() + 1, out.end(),
                             [&](const auto& a) { return key && a.first == *key; });
    if (!key || !flag || slot == out.end()) {
      mended = true;
      continue;
    }
    if (static_cast<std::size_t>(slot - out.begin()) != i) mended = true;
    slot->second = *flag;
  }
  return out;
}

std::vector<bool> firstLevelOpen() {
  std::vector<bool> locks(26, true);
  locks[0] = false;
  locks[1] = false;
  return locks;
}

std::vector<std::pair<std::string, bool>> noAchievements() {
  std::vector<std::pair<std::string, bool>> table{{"", false}};
  for (const auto& row : kAchievements) table.emplace_back(row.key, false);
  return table;
}

std::vector<SaveKey> buildTable() {
  using D = Document;
  const StarTable noStars{{}, std::vector<double>(26, 0), std::vector<double>(26, 0)};
  const Achievements none = noAchievements();
  // Hints beyond a million are no longer a stock but a broken save.
  constexpr double kMaxHints = 1'000'000;
  auto anyNumber = [](double d, const std::vector<double>&) { return std::isfinite(d); };
  // Won levels: level numbers 1 to 25, each once.
  auto levelNumber = [](double d, const std::vector<double>& kept) {
    return d >= 1 && d <= 25 && std::trunc(d) == d &&
           std::find(kept.begin(), kept.end(), d) == kept.end();
  };
  return {
      marker(),
      flag("movieUnlocked", &D::movieUnlocked, false),
      flag("FirstTime", &D::FirstTime, true),
      flag("IsTutorialComplete", &D::IsTutorialComplete, false),
      number("Hints", &D::Hints, 20, 0, kMaxHints),
      count("finalCoins", &D::finalCoins),
      count("finalScore", &D::finalScore),
      locks("CountriesArraylock", &RunState::CountriesArraylock, {false, false, true}),
      locks("USLevelLockArray", &RunState::USLevelLockArray, firstLevelOpen()),
      locks("UKLevelLockArray", &RunState::UKLevelLockArray, firstLevelOpen()),
      noLocks("FRLevelLockArray", &RunState::FRLevelLockArray),
      noLocks("ITLevelLockArray", &RunState::ITLevelLockArray),
      noLocks("ESLevelLockArray", &RunState::ESLevelLockArray),
      row("starLevelArray", Field(&D::starLevelArray), noStars, fromStarTable,
          [noStars](const StoreValue& v, bool& mended) { return readStars(v, noStars, mended); }),
      numbers("wonLevelsArr", &RunState::wonLevelsArr, levelNumber),
      numbers("loseLevelsArr", &RunState::loseLevelsArr, anyNumber),
      flag("fshareOnce", &D::fshareOnce, false),
      flag("twittershareOnce", &D::twittershareOnce, false),
      flag("rateUsOnce", &D::rateUsOnce, false),
      number("completedKolt", &D::completedKolt, 0, 0, kMaxHints),
      number("completedZUV", &D::completedZUV, 0, 0, kMaxHints),
      row("_achievementArr", Field(&RunState::_achievementArr), none, fromAchievements,
          [none](const StoreValue& v, bool& mended) { return readAchievements(v, none, mended); }),
      flag("maxLevelReached", &D::maxLevelReached, false),
      flag("maxLevelReachedZUV", &D::maxLevelReachedZUV, false),
  };
}

}  // namespace

const std::vector<SaveKey>& table() {
  static const std::vector<SaveKey> rows = buildTable();
  return rows;
}

void setDefaults(Document& doc) {
  for (const auto& k : table()) k.reset(&doc);
}

void resetClassLevel() {
  for (const auto& k : table()) k.reset(nullptr);
}

void writeAll(KeyValueStore& store, const Document& doc, bool withMarker) {
  for (const auto& k : table())
    if (withMarker || k.key != kMarker) store.set(k.key, k.write(doc));
}

ReadReport readAll(const KeyValueStore& store, Document& doc) {
  ReadReport report;
  for (const auto& k : table()) {
    if (k.key == kMarker) continue;
    auto v = store.get(k.key);
    if (!v) {
      // Absent, the default stands; a row that does not decode is named, so
      // a copy is kept before the next flush writes over its bytes.
      if (store.damaged(k.key)) report.unreadable.push_back(k.key);
      continue;
    }
    switch (k.read(doc, *v)) {
      case Read::Whole:
        break;
      case Read::Mended:
        report.mended.push_back(k.key);
        break;
      case Read::Unreadable:
        report.unreadable.push_back(k.key);
        break;
    }
  }
  return report;
}

bool holdsProgress(const KeyValueStore& store) {
  for (const auto& k : table())
    if (k.key != kMarker && (store.get(k.key) || store.damaged(k.key))) return true;
  return false;
}

}  // namespace glimmer::save
