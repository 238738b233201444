/*
 * Writes a store's rows to SQLite on a thread of its own. post() numbers a batch and queues it;
 * run() merges the whole queue, writes it as one transaction through write(), then moves the
 * counters and wakes the waiters. The mutex guards the queue, counters, failure and stop flag,
 * while the connection belongs to the thread alone from its start until the destructor has joined
 * it.
 */
#include "platform/store/StoreWriter.h"

#include <sqlite3.h>

namespace glimmer {

namespace {

int exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

std::unique_ptr<StoreWriter> StoreWriter::start(const std::filesystem::path& file,
                                                const std::string& storeName, std::string& error) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  // Synchronous is a setting of the connection: every commit is synced before it counts.
  if (rc == SQLITE_OK) rc = exec(db, "PRAGMA synchronous=FULL");
  // Another program reading the file may hold a lock for a moment; waiting
  // here costs no frame.
  if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db, 2000);
  if (rc != SQLITE_OK) {
    // SQLite can hand back a connection even when opening fails. It carries the message, so it is
    // closed only after that is copied.
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  std::unique_ptr<StoreWriter> w(new StoreWriter(db, storeName));
  w->thread_ = std::thread([raw = w.get()] { raw->run(); });
  return w;
}

StoreWriter::StoreWriter(sqlite3* db, std::string storeName)
    : db_(db), name_(std::move(storeName)) {}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, or the thread could test its condition, miss the notify and sleep on,
    // and the join would hang.
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  sqlite3_close_v2(db_);
}

std::uint64_t StoreWriter::post(Rows rows) {
  std::uint64_t n;
  {
    std::lock_guard lock(mutex_);
    n = ++posted_;
    queue_.emplace_back(n, std::move(rows));
  }
  wake_.notify_one();
  return n;
}

void StoreWriter::waitForAll() {
  std::unique_lock lock(mutex_);
  settled_.wait(lock, [this] { return settledUpTo_ == posted_; });
}

std::uint64_t StoreWriter::writtenUpTo() const {
  std::lock_guard lock(mutex_);
  return writtenUpTo_;
}

std::optional<StoreWriter::Failure> StoreWriter::takeFailure(std::uint64_t& writtenUpTo) {
  std::lock_guard lock(mutex_);
  writtenUpTo = writtenUpTo_;
  auto f = std::move(failure_);
  // A moved-from optional still counts as holding a value; without the reset the next call would
  // report a failure again.
  failure_.reset();
  return f;
}

std::size_t StoreWriter::pending() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(posted_ - settledUpTo_);
}

void StoreWriter::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to write
    Rows merged;
    std::uint64_t last = 0;
    // The later batch wins for a key: batch 4 {a:1, b:2} and batch 5 {a:3} become one write of
    // a:3, b:2 with last = 5.
    for (auto& [n, rows] : queue_) {
      for (auto& [k, v] : rows) merged.insert_or_assign(k, std::move(v));
      last = n;
    }
    queue_.clear();
    // Released during the write so that post() does not wait for the disk.
    lock.unlock();
    std::string error = write(merged);
    lock.lock();
    if (error.empty()) {
      writtenUpTo_ = last;
    } else {
      // The first error is kept while rows gather until takeFailure(). If batch 3 fails and 4
      // succeeds, writtenUpTo_ goes from 2 to 4 and upTo stays 3.
      if (!failure_) failure_ = Failure{error, {}, 0};
      for (auto& [k, v] : merged) failure_->rows.insert_or_assign(k, std::move(v));
      failure_->upTo = last;
    }
    settledUpTo_ = last;
    settled_.notify_all();
  }
}

std::string StoreWriter::write(const Rows& rows) {
  auto fail = [this](const char* what) {
    // The message is read before the rollback, which would replace it. With autocommit on there is
    // no open transaction to roll back, as when BEGIN itself failed.
    std::string e = "store '" + name_ + "': " + what + ": " + sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    return e;
  };
  if (exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return fail("begin");
  sqlite3_stmt* upsert = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries(key, value) VALUES (?1, ?2)", -1,
                         &upsert, nullptr) != SQLITE_OK)
    return fail("write");
  for (const auto& [key, bytes] : rows) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_blob(upsert, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    if (rc != SQLITE_DONE) {
      std::string e = fail("write");
      sqlite3_finalize(upsert);
      return e;
    }
  }
  sqlite3_finalize(upsert);
  if (exec(db_, "COMMIT") != SQLITE_OK) return fail("commit");
  return {};
}

}  // namespace glimmer
