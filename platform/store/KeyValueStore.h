#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/StoreValue.h"
#include "platform/store/StoreWriter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace glimmer {

// What a commit came to: ok, or the reason it failed.
struct CommitResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
};

// A named, persistent map from keys to typed values, kept in one SQLite file.
// Values set are staged in memory and reach the file together at a commit,
// in one transaction: a crash or a failed commit leaves the last good commit
// as it was. The file is written on a thread of the store's own: commit()
// waits for its write, commitInBackground() does not, so a commit made
// inside a frame costs no disk sync there; waitUntilWritten() is the moment
// from which every commit made before it is on the disk. A store whose file
// could not be opened still works in memory; its commits fail with the reason.
class KeyValueStore {
 public:
  // Opens (or creates) `<dir>/<name>.db`. A file that is not a database is
  // moved aside to `<name>.corrupt-<UTC timestamp>` with a line on stderr,
  // and a fresh store takes its place. Names are limited to [A-Za-z0-9_-]+.
  static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& dir,
                                             std::string_view name);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  const std::string& name() const { return name_; }
  // The database file (also for a store that failed to open).
  const std::filesystem::path& path() const { return path_; }
  // Whether the file is open for reading; when not, openError() says why.
  bool isOpen() const { return db_ != nullptr; }
  // Whether commits can reach the file; a store on a read-only disk is open
  // for reading only, and openError() says why it cannot be written.
  bool writable() const { return db_ != nullptr && !readOnly_; }
  const std::string& openError() const { return openError_; }

  // The staged value of a key if there is one, else the committed one (also
  // while its write is under way); a missing key or a row that does not
  // decode reads as absent.
  [[nodiscard]] std::optional<StoreValue> get(std::string_view key) const;
  // Whether the key's committed row is there but holds no value: bytes that
  // do not decode, or an SQL value of another kind than a blob. Such a row
  // reads as absent, but it is damage, not a key never written.
  [[nodiscard]] bool damaged(std::string_view key) const;
  // The value the file holds for a key, ignoring what is staged or queued:
  // what a start now would read.
  [[nodiscard]] std::optional<StoreValue> stored(std::string_view key) const;
  // Stages a value; nothing is written until commit().
  void set(std::string_view key, StoreValue value);
  // Keys staged since the last successful commit (a failed background
  // write puts its keys back here once the failure is seen).
  std::size_t stagedCount() const { return staged_.size(); }
  // Every committed key, whether or not its value decodes, sorted.
  std::vector<std::string> keys() const;

  // Writes a consistent copy of the last commit beside the file, as
  // `<name>.<why>-<UTC timestamp>`, before something overwrites what it holds.
  // The copy's path, or nothing with the reason in `error`.
  [[nodiscard]] std::optional<std::filesystem::path> keepCopy(std::string_view why,
                                                              std::string& error) const;

  // Writes every staged key in one transaction and returns once it is on the
  // disk (after the writes queued before it), forgetting the staged values on
  // success; on failure they stay staged and the file keeps its last commit.
  [[nodiscard]] CommitResult commit();
  // Takes a snapshot of every staged key and queues its transaction behind
  // the earlier ones, returning at once; the values read back meanwhile. A
  // store that cannot be written fails here as commit() does; a queued write
  // that fails is reported by the next commit or wait, its values staged again.
  [[nodiscard]] CommitResult commitInBackground();
  // Waits until every commit queued so far is on the disk or has failed; what
  // failed is reported, and staged again.
  [[nodiscard]] CommitResult waitUntilWritten();
  // Commits queued and not yet on the disk.
  std::size_t writesPending() const;

  // Where the store's writes stand, seen without waiting: durable when
  // every value set has been committed and is on the disk; error holds the
  // latest failure for as long as something it kept back is not written.
  struct WriteState {
    bool durable = true;
    std::string error;
  };
  WriteState writeState();

  // Whether the file the store has open is still the one its path names:
  // false once it was unlinked, its folder removed or another file put in
  // its place (and for a store that is not open).
  bool fileInPlace() const;
  // Waits for the queued writes, closes the file and opens its path again as
  // open() would (making the folder anew); the staged values stay staged.
  // Whether the store can be written now.
  bool reopen();

  // True for a valid store name: one or more of A-Z, a-z, 0-9, '_' and '-'.
  static bool validName(std::string_view name);

 private:
  KeyValueStore(std::filesystem::path path, std::string name);
  bool openFile();
  // Opens the file and starts its writer; a line on stderr when it cannot.
  void attach();
  void noteIdentity();
  bool openReadOnly();
  bool prepare();
  // Brings back a table of entries that is missing from a file that has held
  // data (renamed or dropped); runs before the table is made anew.
  void recoverEntries();
  // The committed row of a key: its value, or nothing when absent or damaged.
  std::optional<StoreValue> committed(std::string_view key, bool& present) const;
  void closeFile();
  // Takes a failure the writer reported back into the staged values, and
  // forgets the queued values that are on the disk now; the failure's reason.
  std::string settle();
  CommitResult refusal() const;
  void moveAsideCorrupt();
  std::filesystem::path freeName(const std::string& base) const;

  std::filesystem::path path_;
  std::string name_;
  std::string openError_;
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  // The identity of the file opened, to tell when its path names another.
  std::uint64_t device_ = 0, inode_ = 0;
  std::string lastError_;
  sqlite3_stmt* select_ = nullptr;
  std::map<std::string, StoreValue, std::less<>> staged_;
  // Committed values whose write is queued, with the batch that carries them.
  struct Queued {
    StoreValue value;
    std::uint64_t batch = 0;
  };
  std::map<std::string, Queued, std::less<>> queued_;
  std::unique_ptr<StoreWriter> writer_;
};

}  // namespace glimmer
