#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

namespace glimmer {

// The thread that writes one store's file. Batches of rows (key to encoded
// value) are posted from the owner's thread and written in the order posted,
// each whole or not at all; batches that pile up while a write is under way
// go together in the next transaction, which leaves the file at a state some
// posted batch left it in. A batch is durable (synced to the disk) once
// writtenUpTo() reaches its number. The writer has its own connection to the
// file, so reading the file on the owner's thread never waits for a write.
class StoreWriter {
 public:
  using Rows = std::map<std::string, std::string, std::less<>>;

  // What failed to reach the file: the rows of the batches up to `upTo`, the
  // later of two values for a key kept, and why.
  struct Failure {
    std::string error;
    Rows rows;
    std::uint64_t upTo = 0;
  };

  // Opens a second connection to an existing store file (holding the entries
  // table) and starts the thread; null, with the reason, when it cannot.
  static std::unique_ptr<StoreWriter> start(const std::filesystem::path& file,
                                            const std::string& storeName, std::string& error);
  // Writes whatever is still posted, then stops.
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // Queues a batch; its number (from 1, increasing).
  std::uint64_t post(Rows rows);
  // Blocks until every batch posted so far is written or has failed.
  void waitForAll();
  // The highest batch number known to be on the disk, with every batch before it
  // either on the disk too or reported as failed.
  std::uint64_t writtenUpTo() const;
  // The failures since the last call, merged, and the written number at that
  // moment; taken together so a failure is always seen before the batches after it.
  std::optional<Failure> takeFailure(std::uint64_t& writtenUpTo);
  // Batches posted and not yet written or failed.
  std::size_t pending() const;

 private:
  StoreWriter(sqlite3* db, std::string storeName);
  void run();
  // One transaction over the merged rows; the error, or empty.
  std::string write(const Rows& rows);

  sqlite3* db_;
  std::string name_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, settled_;
  std::deque<std::pair<std::uint64_t, Rows>> queue_;
  std::uint64_t posted_ = 0, settledUpTo_ = 0, writtenUpTo_ = 0;
  std::optional<Failure> failure_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace glimmer
