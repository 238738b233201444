#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <system_error>

#include "platform/log/Diagnostics.h"
#include "platform/store/StoreCodec.h"

namespace glimmer {
namespace {

bool isCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string utcStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Runs one statement and collects the first column of its first row.
int execFirst(sqlite3* db, const char* sql, std::string* first = nullptr) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW && first) {
    auto* text = sqlite3_column_text(st, 0);
    *first = text ? reinterpret_cast<const char*>(text) : "";
  }
  while (rc == SQLITE_ROW) rc = sqlite3_step(st);
  int fin = sqlite3_finalize(st);
  return rc == SQLITE_DONE ? fin : rc;
}

}  // namespace

bool KeyValueStore::validName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& dir,
                                                   std::string_view name) {
  if (!validName(name)) {
    // A bad name never reaches the file system: the store lives in memory only.
    std::unique_ptr<KeyValueStore> s(new KeyValueStore({}, std::string(name)));
    s->openError_ = "invalid store name (allowed: A-Z a-z 0-9 _ -)";
    diagnostic() << "store: refused an invalid store name\n";
    return s;
  }
  std::unique_ptr<KeyValueStore> s(
      new KeyValueStore(dir / (std::string(name) + ".db"), std::string(name)));
  s->attach();
  return s;
}

void KeyValueStore::attach() {
  std::error_code ec;
  std::filesystem::create_directories(path_.parent_path(), ec);
  if (!openFile()) {
    diagnostic() << "store '" << name_ << "': " << openError_
                 << "; keeping values in memory only\n";
    return;
  }
  noteIdentity();
  if (!readOnly_) {
    std::string error;
    writer_ = StoreWriter::start(path_, name_, error);
    if (!writer_) readOnly_ = true, openError_ = "read only (" + error + ")";
  }
  if (readOnly_)
    diagnostic() << "store '" << name_ << "': " << openError_ << "; commits will fail\n";
}

void KeyValueStore::noteIdentity() {
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) device_ = st.st_dev, inode_ = st.st_ino;
}

bool KeyValueStore::fileInPlace() const {
  if (!db_) return false;
  struct stat st {};
  return ::stat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_ &&
         st.st_nlink > 0;
}

bool KeyValueStore::reopen() {
  if (path_.empty()) return false;  // an invalid name never had a file
  if (writer_) {
    writer_->waitForAll();
    settle();
    // Closing the last connection takes the write-ahead log at the path with
    // it, so a file put in our file's place never replays our log.
    writer_.reset();
  }
  closeFile();
  attach();
  return writable();
}

KeyValueStore::KeyValueStore(std::filesystem::path path, std::string name)
    : path_(std::move(path)), name_(std::move(name)) {}

KeyValueStore::~KeyValueStore() {
  if (writer_) {
    writer_->waitForAll();
    if (std::string e = settle(); !e.empty())
      diagnostic() << "store '" << name_ << "': the last commits were not written: " << e << "\n";
    writer_.reset();
  }
  closeFile();
}

bool KeyValueStore::openFile() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string step = "open";
    std::string check;
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db_, 1);
      // The header is only read by the first statement, so a file that is not
      // a database shows here rather than at open.
      step = "journal mode";
      rc = execFirst(db_, "PRAGMA journal_mode=WAL", &check);
      if (rc == SQLITE_OK && check != "wal") {
        openError_ = "cannot use write-ahead logging";
        closeFile();
        return false;
      }
    }
    if (rc == SQLITE_OK) step = "synchronous", rc = execFirst(db_, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) {
      step = "integrity check";
      rc = execFirst(db_, "PRAGMA quick_check", &check);
      if (rc == SQLITE_OK && check != "ok") rc = SQLITE_CORRUPT;
    }
    if (rc == SQLITE_OK) {
      step = "schema";
      recoverEntries();
      rc = execFirst(db_,
                     "CREATE TABLE IF NOT EXISTS entries("
                     "key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID");
    }
    // A database made by something else, with a table of that name but other columns.
    if (rc == SQLITE_OK && !prepare()) rc = SQLITE_NOTADB;
    if (rc == SQLITE_OK) {
      openError_.clear();
      return true;
    }
    openError_ = step + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    closeFile();
    if (!isCorruption(rc)) return openReadOnly();
    if (attempt > 0) return false;
    moveAsideCorrupt();
  }
  return false;
}

bool KeyValueStore::openReadOnly() {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return false;
  // On a read-only disk the write-ahead log cannot be set up, but the last
  // commit can still be read: better than starting over with defaults.
  std::string uri = "file:" + path_.string() + "?immutable=1";
  std::string writeError = openError_;
  if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
          SQLITE_OK &&
      sqlite3_prepare_v3(db_, "SELECT value FROM entries WHERE key = ?1", -1,
                         SQLITE_PREPARE_PERSISTENT, &select_, nullptr) == SQLITE_OK) {
    readOnly_ = true;
    openError_ = "read only (" + writeError + ")";
    return true;
  }
  closeFile();
  openError_ = writeError;
  return false;
}

void KeyValueStore::recoverEntries() {
  std::string found;
  if (execFirst(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'entries'",
                &found) != SQLITE_OK ||
      found != "0")
    return;
  // A file of ours that never held data has an empty schema and one page; a
  // dropped table leaves its pages behind, a renamed one its schema row.
  std::string objects, pages;
  if (execFirst(db_, "SELECT count(*) FROM sqlite_master", &objects) != SQLITE_OK ||
      execFirst(db_, "PRAGMA page_count", &pages) != SQLITE_OK)
    return;
  if (objects == "0" && std::atoll(pages.c_str()) <= 1) return;
  // A table with our two columns under another name is the entries, renamed.
  std::string renamed;
  execFirst(db_,
            "SELECT m.name FROM sqlite_master m WHERE m.type = 'table' AND "
            "(SELECT count(*) FROM pragma_table_info(m.name) WHERE name IN ('key', 'value')) = 2 "
            "ORDER BY m.name LIMIT 1",
            &renamed);
  std::string error;
  auto copy = keepCopy("kept", error);
  const std::string seen = "store '" + name_ + "': " + path_.string() +
                           " has no table of entries (" +
                           (renamed.empty() ? "dropped" : "renamed to '" + renamed + "'") + "); " +
                           (copy ? "kept a copy as " + copy->string() : error);
  if (renamed.empty()) {
    diagnostic() << seen << "; starting an empty store\n";
    return;
  }
  // Taken back under its own name, so every row that reads stays the player's.
  std::string quoted;
  for (char c : renamed) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  std::string alter = "ALTER TABLE \"" + quoted + "\" RENAME TO entries";
  bool ok = execFirst(db_, alter.c_str()) == SQLITE_OK;
  diagnostic() << seen
               << (ok ? "; took it back as the entries\n"
                      : std::string("; could not take it back: ") + sqlite3_errmsg(db_) + "\n");
}

bool KeyValueStore::prepare() {
  if (sqlite3_prepare_v3(db_, "SELECT value FROM entries WHERE key = ?1", -1,
                         SQLITE_PREPARE_PERSISTENT, &select_, nullptr) != SQLITE_OK)
    return false;
  // The writer's statement, prepared here only to prove the table takes it.
  sqlite3_stmt* upsert = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries(key, value) VALUES (?1, ?2)",
                               -1, &upsert, nullptr) == SQLITE_OK;
  sqlite3_finalize(upsert);
  return ok;
}

void KeyValueStore::closeFile() {
  sqlite3_finalize(select_);
  select_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  readOnly_ = false;
}

// `<dir>/<base>`, or `<base>-2`, `-3`... when that is taken.
std::filesystem::path KeyValueStore::freeName(const std::string& base) const {
  std::filesystem::path dir = path_.parent_path();
  std::filesystem::path p = dir / base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(p, ec); ++n) p = dir / (base + "-" + std::to_string(n));
  return p;
}

std::vector<std::string> KeyValueStore::keys() const {
  std::set<std::string> out;
  for (const auto& [key, q] : queued_) out.insert(key);
  if (db_) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key FROM entries", -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(st, 0);
        if (text) out.emplace(reinterpret_cast<const char*>(text));
      }
    }
    sqlite3_finalize(st);
  }
  return {out.begin(), out.end()};
}

std::optional<std::filesystem::path> KeyValueStore::keepCopy(std::string_view why,
                                                             std::string& error) const {
  if (!db_) {
    error = "store '" + name_ + "' is not open";
    return std::nullopt;
  }
  // The copy holds every commit made so far.
  if (writer_) writer_->waitForAll();
  std::filesystem::path copy = freeName(name_ + "." + std::string(why) + "-" + utcStamp());
  // VACUUM INTO reads through the write-ahead log, so the copy is the last
  // commit as a single file, never a half-copied pair.
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    std::string target = copy.string();
    sqlite3_bind_text(st, 1, target.c_str(), static_cast<int>(target.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
  }
  if (rc != SQLITE_DONE && rc != SQLITE_OK) {
    error = "store '" + name_ + "': cannot copy to " + copy.string() + ": " + sqlite3_errmsg(db_);
    return std::nullopt;
  }
  return copy;
}

void KeyValueStore::moveAsideCorrupt() {
  std::filesystem::path aside = freeName(name_ + ".corrupt-" + utcStamp());
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  // The log files belong to the broken database; they must not be replayed
  // into the fresh one.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = path_.string() + suffix;
    std::error_code ec2;
    if (std::filesystem::exists(side, ec2))
      std::filesystem::rename(side, aside.string() + suffix, ec2);
  }
  diagnostic() << "store '" << name_ << "': " << path_.string() << " is not a readable database ("
               << openError_ << "); "
               << (ec ? "could not move it aside: " + ec.message()
                      : "moved it aside to " + aside.string())
               << "; starting a fresh store\n";
}

std::optional<StoreValue> KeyValueStore::committed(std::string_view key, bool& present) const {
  present = false;
  if (!select_) return std::nullopt;
  sqlite3_reset(select_);
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::optional<StoreValue> out;
  if (sqlite3_step(select_) == SQLITE_ROW) {
    present = true;
    // Only a blob carries an encoded value; an integer or a text there was
    // written by something else, and its bytes decoding would be chance.
    if (sqlite3_column_type(select_, 0) == SQLITE_BLOB) {
      const void* blob = sqlite3_column_blob(select_, 0);
      int n = sqlite3_column_bytes(select_, 0);
      if (blob)
        out = decodeStoreValue({static_cast<const char*>(blob), static_cast<std::size_t>(n)});
    }
  }
  sqlite3_reset(select_);
  return out;
}

std::optional<StoreValue> KeyValueStore::get(std::string_view key) const {
  if (auto it = staged_.find(key); it != staged_.end()) return it->second;
  if (auto it = queued_.find(key); it != queued_.end()) return it->second.value;
  bool present = false;
  return committed(key, present);
}

std::optional<StoreValue> KeyValueStore::stored(std::string_view key) const {
  bool present = false;
  return committed(key, present);
}

bool KeyValueStore::damaged(std::string_view key) const {
  if (staged_.count(key) || queued_.count(key)) return false;
  bool present = false;
  return !committed(key, present) && present;
}

void KeyValueStore::set(std::string_view key, StoreValue value) {
  auto it = staged_.find(key);
  if (it != staged_.end())
    it->second = std::move(value);
  else
    staged_.emplace(std::string(key), std::move(value));
}

CommitResult KeyValueStore::refusal() const {
  if (!db_) return {false, "store '" + name_ + "' is not open: " + openError_};
  if (readOnly_ || !writer_) return {false, "store '" + name_ + "' is " + openError_};
  return {};
}

std::string KeyValueStore::settle() {
  if (!writer_) return {};
  std::uint64_t written = 0;
  auto failure = writer_->takeFailure(written);
  std::string error;
  if (failure) {
    // A key written again after the failed batch is queued with its newer value.
    for (const auto& [key, bytes] : failure->rows) {
      auto q = queued_.find(key);
      if (q == queued_.end() || q->second.batch > failure->upTo) continue;
      staged_.try_emplace(key, std::move(q->second.value));
      queued_.erase(q);
    }
    error = failure->error;
    lastError_ = error;
  }
  for (auto it = queued_.begin(); it != queued_.end();)
    it = it->second.batch <= written ? queued_.erase(it) : std::next(it);
  return error;
}

CommitResult KeyValueStore::commitInBackground() {
  if (auto r = refusal(); !r) {
    lastError_ = r.error;
    return r;
  }
  std::string earlier = settle();
  if (!staged_.empty()) {
    StoreWriter::Rows rows;
    for (const auto& [key, value] : staged_) rows.emplace(key, encodeStoreValue(value));
    std::uint64_t batch = writer_->post(std::move(rows));
    for (auto& [key, value] : staged_)
      queued_.insert_or_assign(key, Queued{std::move(value), batch});
    staged_.clear();
  }
  if (earlier.empty()) return {};
  return {false, earlier + " (its values are queued again)"};
}

CommitResult KeyValueStore::waitUntilWritten() {
  if (!writer_) return {};
  writer_->waitForAll();
  std::string error = settle();
  if (error.empty()) return {};
  return {false, error};
}

CommitResult KeyValueStore::commit() {
  if (auto r = refusal(); !r) return r;
  // What an earlier background write could not write goes along with this one.
  (void)commitInBackground();
  return waitUntilWritten();
}

std::size_t KeyValueStore::writesPending() const {
  return writer_ ? writer_->pending() : 0;
}

KeyValueStore::WriteState KeyValueStore::writeState() {
  settle();
  WriteState state;
  state.durable = staged_.empty() && queued_.empty();
  if (state.durable)
    lastError_.clear();
  else
    state.error = lastError_;
  return state;
}

}  // namespace glimmer
