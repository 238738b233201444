/*
 * Tests the key-value store from its value encoding up to its behaviour when a process is killed
 * or the disk refuses a write. A value goes through set into a staged area, where get already sees
 * it, and reaches the SQLite file by commit or by a queued background write that waitUntilWritten
 * or closing completes. Many tests check the result through a second store or a raw SQLite
 * connection on the same file, so staged values cannot hide a missing write. The failure tests
 * change process limits, mounts or permissions and have to put them back before they end.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <limits>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreCodec.h"
#include "platform/store/Stores.h"
#include "tests/platform/store/TempDir.h"

namespace glimmer {
namespace {

using List = StoreValue::List;

// Values of every kind, including the ones a loose encoding would confuse.
std::vector<std::pair<std::string, StoreValue>> everyKind() {
  // 20 and 20.0 are different kinds here. The text with a zero byte is built with its length, 3,
  // because a plain literal would end at that byte.
  return {
      {"null", StoreValue()},
      {"true", true},
      {"false", false},
      {"int", 20},
      {"intMin", std::numeric_limits<std::int32_t>::min()},
      {"intMax", std::numeric_limits<std::int32_t>::max()},
      {"number", 20.0},
      {"fraction", 0.1},
      {"negZero", -0.0},
      {"inf", std::numeric_limits<double>::infinity()},
      {"nan", std::numeric_limits<double>::quiet_NaN()},
      {"text", "Glimmerlot"},
      {"emptyText", ""},
      {"textWithNul", std::string("a\0b", 3)},
      {"utf8", "Zürich – 東京"},
      {"emptyList", List{}},
      {"locks", List{0, false, true}},
      {"nested", List{0, List{0, 3, 1}, List{0, 0, 2}, List{}, StoreValue(), List{List{List{""}}}}},
      {"pairs", List{"", List{"COMPLETE_TUTORIAL", false}, List{"USE_HINTS", true}}},
  };
}

TEST(StoreValues, AccessorsGiveOnlyTheExactKind) {
  // Kinds are not converted into each other: an int does not answer as a number or a bool.
  // Equality follows the same rule, so 1 differs from 1.0 and from true.
  StoreValue i = 1, d = 1.0, b = true, n;
  EXPECT_EQ(i.asInt(), 1);
  EXPECT_FALSE(i.asNumber());
  EXPECT_FALSE(i.asBool());
  EXPECT_EQ(d.asNumber(), 1.0);
  EXPECT_FALSE(d.asInt());
  EXPECT_EQ(b.asBool(), true);
  EXPECT_FALSE(b.asInt());
  EXPECT_TRUE(n.isNull());
  EXPECT_FALSE(n.asText());
  EXPECT_EQ(n.asList(), nullptr);
  EXPECT_FALSE(i == d);
  EXPECT_FALSE(b == i);
}

TEST(StoreCodec, RejectsEveryMalformedForm) {
  // The valid encoding is checked first, because the truncated and trailing cases are built from
  // it and would prove nothing if it did not decode.
  std::string good = encodeStoreValue(List{1, "ab", List{true}});
  ASSERT_TRUE(decodeStoreValue(good));
  std::string deep;
  // A list is the tag l, a four-byte count with the low byte first, then its elements. A hundred
  // one-element lists around a null are well formed except for their depth, so the decoder needs a
  // depth limit to refuse them.
  for (int i = 0; i < 100; ++i) deep += std::string("l\x01\0\0\0", 5);
  deep += "n";
  // The forms with zero bytes are given an explicit length. Two of them claim more than they hold:
  // the text says 255 bytes where three follow, and the list says nine elements where two follow.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"unknown tag", "x"},
      {"truncated", good.substr(0, good.size() - 1)},
      {"trailing bytes", good + "n"},
      {"text longer than the row", std::string("s\xff\0\0\0ab", 8)},
      {"list count beyond the row", std::string("l\x09\0\0\0nn", 7)},
      {"integer cut short", std::string("i\x01\0", 3)},
      {"nested too deep", deep},
  };
  for (const auto& c : cases) EXPECT_FALSE(decodeStoreValue(c.bytes)) << c.what;
}

// Gives a test its own folder and opens stores in it. The default name leads to the file
// Pairsight.db, which several tests also reach directly.
class StoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<KeyValueStore> open(std::string_view name = "Pairsight") {
    return KeyValueStore::open(dir.path(), name);
  }
};

TEST_F(StoreTest, EveryKindRoundTripsExactlyAcrossCloseAndReopen) {
  {
    auto s = open();
    ASSERT_TRUE(s->isOpen()) << s->openError();
    for (auto& [k, v] : everyKind()) s->set(k, v);
    auto r = s->commit();
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(s->stagedCount(), 0u);
  }
  auto s = open();
  for (auto& [k, v] : everyKind()) {
    auto got = s->get(k);
    ASSERT_TRUE(got) << k;
    EXPECT_EQ(got->type(), v.type()) << k;
    // The nan entry passes only because the store's equality treats NaN as equal to itself, unlike
    // a plain comparison of doubles.
    EXPECT_TRUE(*got == v) << k;
  }
  // -0.0 equals 0.0 when doubles are compared, so the sign has to be checked by itself.
  EXPECT_TRUE(std::signbit(*s->get("negZero")->asNumber()));
  // Null is a value; a key never written is absent.
  EXPECT_TRUE(s->get("null")->isNull());
  EXPECT_FALSE(s->get("neverWritten"));
}

TEST_F(StoreTest, StagedValuesAreSeenAtOnceButReachTheFileOnlyAtCommit) {
  auto writer = open();
  writer->set("Hints", 20);
  ASSERT_TRUE(writer->commit().ok);
  writer->set("Hints", 19);
  writer->set("finalCoins", 300);
  EXPECT_EQ(writer->get("Hints")->asInt(), 19);
  {
    // A separate store on the same file sees the last commit, 20, while the writer already sees
    // its staged 19.
    auto reader = open();
    EXPECT_EQ(reader->get("Hints")->asInt(), 20);
    EXPECT_FALSE(reader->get("finalCoins"));
  }
  ASSERT_TRUE(writer->commit());
  auto reader = open();
  EXPECT_EQ(reader->get("Hints")->asInt(), 19);
  EXPECT_EQ(reader->get("finalCoins")->asInt(), 300);
}

TEST_F(StoreTest, RowsThatDoNotDecodeReadAsAbsentAndShowAsDamaged) {
  {
    auto s = open();
    s->set("good", 1);
    ASSERT_TRUE(s->commit().ok);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "Pairsight.db").c_str(), &db), SQLITE_OK);
  // The rows are planted through SQLite itself while no store is open. Three have a column type
  // other than a blob; of the two blobs, one is empty and the other has the tag i and a single
  // byte, too short for an integer.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO entries VALUES('text', 'not an encoded value');"
                         "INSERT INTO entries VALUES('number', 3.5);"
                         "INSERT INTO entries VALUES('cut', x'6901');"
                         "INSERT INTO entries VALUES('empty', x'');"
                         "INSERT INTO entries VALUES('integer', 116);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto s = open();
  EXPECT_EQ(s->get("good")->asInt(), 1);
  EXPECT_FALSE(s->damaged("good"));
  // Damage means a row that exists but does not decode; a key without a row is absent and not
  // damaged.
  EXPECT_FALSE(s->damaged("neverWritten"));
  for (const char* key : {"text", "number", "cut", "empty", "integer"}) {
    EXPECT_FALSE(s->get(key)) << key;
    EXPECT_TRUE(s->damaged(key)) << key;
  }
  // A value staged over a damaged row is no longer damage.
  s->set("cut", 2);
  EXPECT_FALSE(s->damaged("cut"));
}

TEST_F(StoreTest, KeysListEveryRowAndACopyHoldsTheLastCommit) {
  auto s = open();
  s->set("b", 2);
  s->set("a", StoreValue::List{1, "x"});
  ASSERT_TRUE(s->commit());
  s->set("staged", true);  // not committed: neither listed nor copied
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "Pairsight.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO entries VALUES('junk', 'not a value')", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  // The keys come sorted, not in the order they were set. A row that cannot be decoded is still
  // listed.
  EXPECT_EQ(s->keys(), (std::vector<std::string>{"a", "b", "junk"}));

  std::string error;
  auto first = s->keepCopy("kept", error);
  ASSERT_TRUE(first) << error;
  auto second = s->keepCopy("kept", error);
  ASSERT_TRUE(second) << error;
  EXPECT_NE(*first, *second) << "a second copy in the same second takes a new name";
  EXPECT_EQ(first->parent_path(), dir.path());
  EXPECT_EQ(first->filename().string().rfind("Pairsight.kept-", 0), 0u) << *first;
  // The commit may still lie in the write-ahead log; the copy is whole without it.
  std::filesystem::rename(*first, dir.path() / "Copy.db");
  // The copy was renamed because its own name contains a dot, which a store name may not.
  auto copy = open("Copy");
  EXPECT_EQ(copy->get("b")->asInt(), 2);
  EXPECT_TRUE(*copy->get("a") == StoreValue(StoreValue::List{1, "x"}));
  EXPECT_FALSE(copy->get("staged"));
  // The undecodable junk row is copied along with a and b; the staged value is not.
  EXPECT_EQ(copy->keys().size(), 3u);
}

TEST_F(StoreTest, KeysAreBoundNotSpliced) {
  // Pasted into SQL text, this key would end the literal and drop the table. As a bound parameter
  // it is plain text, so both rows can be read back.
  const std::string evil = "x'); DROP TABLE entries; --";
  auto s = open();
  s->set(evil, "v");
  s->set("other", 2);
  ASSERT_TRUE(s->commit());
  auto again = open();
  EXPECT_EQ(again->get(evil)->asText(), "v");
  EXPECT_EQ(again->get("other")->asInt(), 2);
}

TEST_F(StoreTest, AFileThatIsNotADatabaseIsMovedAsideAndLogged) {
  // 8192 bytes of one letter lack the header of an SQLite file, so they cannot be opened as a
  // database.
  const std::string garbage(8192, '\x5a');
  std::ofstream(dir.path() / "Pairsight.db", std::ios::binary) << garbage;
  testing::internal::CaptureStderr();
  auto s = open();
  std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(s->isOpen()) << s->openError();
  EXPECT_NE(log.find("Pairsight"), std::string::npos) << log;
  EXPECT_NE(log.find("moved it aside"), std::string::npos) << log;
  EXPECT_FALSE(s->get("previouslyViewed"));
  s->set("previouslyViewed", true);
  EXPECT_TRUE(s->commit());

  int aside = 0;
  // The old bytes must be kept whole under a new name: one file with the corrupt prefix, equal to
  // what was written.
  for (auto& e : std::filesystem::directory_iterator(dir.path())) {
    auto name = e.path().filename().string();
    if (name.rfind("Pairsight.corrupt-", 0) == 0) {
      ++aside;
      std::ifstream in(e.path(), std::ios::binary);
      std::string kept((std::istreambuf_iterator<char>(in)), {});
      EXPECT_EQ(kept, garbage);
    }
  }
  EXPECT_EQ(aside, 1);
  EXPECT_EQ(open()->get("previouslyViewed")->asBool(), true);
}

TEST_F(StoreTest, InvalidNamesNeverTouchTheFileSystem) {
  // Slashes could lead out of the folder, and a dot or a space is refused as well. The two names
  // at the end show that letters, digits, underscore and hyphen are accepted.
  for (const char* name : {"", "../escape", "a/b", "a.b", "name with space", "-/x"}) {
    testing::internal::CaptureStderr();
    auto s = open(name);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(s->isOpen()) << name;
    // A store that did not open still takes values in memory; the failure shows when commit is
    // called.
    s->set("k", 1);
    EXPECT_FALSE(s->commit()) << name;
    EXPECT_EQ(s->get("k")->asInt(), 1) << "staged values still readable";
  }
  // Checked before the valid names below are opened, since those create files.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_TRUE(open("gcmSO")->isOpen());
  EXPECT_TRUE(open("a_b-9")->isOpen());
}

// Commits queued in the background read back at once, reach the file in
// order (a later value of a key wins), and are all on the disk once waited
// for or once the store is closed.
TEST_F(StoreTest, BackgroundCommitsReadAtOnceAndReachTheFileInOrder) {
  {
    auto s = open();
    for (int coins : {100, 200, 300}) {
      s->set("finalCoins", coins);
      s->set("level" + std::to_string(coins), true);
      ASSERT_TRUE(s->commitInBackground());
      // Queuing empties the staged area although the write may still be waiting, so get has to
      // find queued values too.
      EXPECT_EQ(s->stagedCount(), 0u);
      EXPECT_EQ(s->get("finalCoins")->asInt(), coins) << "read back while its write is queued";
    }
    // No wait has been made yet, and keys must already include the queued rows, unlike values that
    // are merely staged.
    EXPECT_EQ(s->keys(),
              (std::vector<std::string>{"finalCoins", "level100", "level200", "level300"}));
    ASSERT_TRUE(s->waitUntilWritten());
    EXPECT_EQ(s->writesPending(), 0u);
    // A separate store cannot see this one's queue, so what it reads has reached the file.
    auto reader = open();
    EXPECT_EQ(reader->get("finalCoins")->asInt(), 300);
    EXPECT_TRUE(reader->get("level100"));
    // Queued and then closed at once: closing writes it.
    s->set("finalCoins", 400);
    ASSERT_TRUE(s->commitInBackground());
  }
  EXPECT_EQ(open()->get("finalCoins")->asInt(), 400);
}

// A commit waited for is on the disk: a process killed right after the wait
// returned loses none of it, and one killed while writing leaves a whole file.
TEST_F(StoreTest, ACommitWaitedForSurvivesAKillAndAKillMidWriteLeavesAWholeFile) {
  for (bool waitFirst : {true, false}) {
    SCOPED_TRACE(waitFirst ? "killed after the wait" : "killed while writing");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child opens its store after the fork, because an SQLite connection must not be carried
      // across one.
      auto s = KeyValueStore::open(dir.path(), "Pairsight");
      // Runs until killed. The ballast cycles between 0 and 24576 bytes, so its row grows and
      // shrinks and the kill can fall into writes of different sizes.
      for (int i = 1;; ++i) {
        s->set("finalCoins", i);
        s->set("ballast", std::string(static_cast<std::size_t>(i % 7) * 4096, 'x'));
        if (!s->commitInBackground()) _exit(1);
        // With the wait, a number is sent after its commit is on disk, so the parent can hold the
        // store to it. Without it, a single message at round 50 tells the parent that writing is
        // under way.
        if (waitFirst) {
          if (!s->waitUntilWritten()) _exit(1);
          if (write(ready[1], &i, sizeof i) != sizeof i) _exit(1);
        } else if (i == 50) {
          if (write(ready[1], &i, sizeof i) != sizeof i) _exit(1);
        }
      }
    }
    // The parent drops its copy of the write end, so that read returns end of file if the child
    // exits early instead of blocking for ever.
    close(ready[1]);
    int acknowledged = 0, got = 0;
    // In the first mode 20 numbers are read, so acknowledged ends at 20. The child may have got
    // further by the time it is killed, hence the lower bound below rather than an exact value.
    const int reads = waitFirst ? 20 : 1;
    for (int n = 0; n < reads && read(ready[0], &got, sizeof got) == sizeof got; ++n)
      acknowledged = got;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_GT(acknowledged, 0);
    // The file is checked through SQLite before a store opens it, because a store moves a file it
    // cannot use aside and starts afresh, which would hide the damage.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "Pairsight.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(db);
    auto s = open();
    auto coins = s->get("finalCoins");
    ASSERT_TRUE(coins);
    // Without a wait, queued commits may be lost with the process, so no particular value can be
    // demanded.
    if (waitFirst) {
      EXPECT_GE(*coins->asInt(), acknowledged);
    }
  }
}

// A commit that cannot be written must report it, keep what is staged, and
// leave the last good commit readable; a commit queued in the background
// reports it when its write is waited for, and stages its values again.
void expectFailedCommitKeepsLastGood(const std::filesystem::path& dir,
                                     const std::function<void()>& breakDisk,
                                     const std::function<void()>& mendDisk) {
  // Both ways of committing must end in the same state, so the checks after the branch are shared.
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "in the background" : "waited for");
    // The write-ahead log and shared memory files go with the database: a leftover log must not
    // meet a new database of the same name.
    std::filesystem::remove_all(dir / "Pairsight.db");
    std::filesystem::remove_all(dir / "Pairsight.db-wal");
    std::filesystem::remove_all(dir / "Pairsight.db-shm");
    auto s = KeyValueStore::open(dir, "Pairsight");
    ASSERT_TRUE(s->isOpen()) << s->openError();
    s->set("Hints", 20);
    s->set("finalCoins", 100);
    ASSERT_TRUE(s->commit());

    s->set("finalCoins", 400);
    // 2 << 20 is 2 MiB, more than the callers' broken disks can take: one limits files to 256 KiB,
    // the other leaves about 64 KiB free.
    s->set("ballast", std::string(2 << 20, 'x'));
    breakDisk();
    CommitResult r;
    if (background) {
      EXPECT_TRUE(s->commitInBackground()) << "a queued write cannot have failed yet";
      EXPECT_EQ(s->stagedCount(), 0u);
      EXPECT_EQ(s->get("finalCoins")->asInt(), 400);
      // The failure of the queued write surfaces here, and its two values are staged again, as
      // they are after a failed direct commit.
      r = s->waitUntilWritten();
    } else {
      r = s->commit();
    }
    // Mended before the checks, which open a second store on the same directory.
    mendDisk();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(s->stagedCount(), 2u);
    EXPECT_EQ(s->get("finalCoins")->asInt(), 400);
    // get prefers the staged 400, while stored looks past it at the file.
    EXPECT_EQ(s->stored("finalCoins")->asInt(), 100) << "the file still holds the last commit";
    auto state = s->writeState();
    EXPECT_FALSE(state.durable);
    EXPECT_EQ(state.error, r.error);
    {
      auto other = KeyValueStore::open(dir, "Pairsight");
      EXPECT_EQ(other->get("finalCoins")->asInt(), 100);
      EXPECT_EQ(other->get("Hints")->asInt(), 20);
      EXPECT_FALSE(other->get("ballast"));
    }
    // The ballast shrinks first because 2 MiB would not fit on the 1 MiB file system of one caller
    // even with its filler gone. finalCoins is still staged from the failed attempt and goes out
    // with this commit.
    s->set("ballast", "small");
    ASSERT_TRUE(s->commit()) << "the store recovers once the disk does";
    state = s->writeState();
    EXPECT_TRUE(state.durable);
    EXPECT_EQ(state.error, "");
    EXPECT_EQ(KeyValueStore::open(dir, "Pairsight")->get("finalCoins")->asInt(), 400);
  }
}

TEST_F(StoreTest, CommitBeyondTheFileSizeLimitFails) {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Passing the limit raises SIGXFSZ, whose default action ends the process. With the signal
  // ignored, the write fails with an error that the store can report.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  expectFailedCommitKeepsLastGood(
      dir.path(),
      [&] {
        rlimit low = old;
        // The soft limit alone is lowered. The hard limit stays, so a process without privileges
        // may raise the soft one again afterwards.
        low.rlim_cur = 256 * 1024;
        setrlimit(RLIMIT_FSIZE, &low);
      },
      [&] { setrlimit(RLIMIT_FSIZE, &old); });
  std::signal(SIGXFSZ, previous);
}

TEST_F(StoreTest, CommitOnAFullFileSystemFails) {
  // A real ENOSPC needs a small file system of our own, which only root may mount.
  auto mnt = dir.path() / "small";
  std::filesystem::create_directory(mnt);
  // The mount is tried only as root, and the test is skipped if it fails, so the filler below
  // cannot fill the real disk.
  if (geteuid() != 0 || mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  auto filler = mnt / "filler";
  expectFailedCommitKeepsLastGood(
      mnt,
      [&] {
        // Leave about 64 KiB free: enough for nothing of the size staged.
        std::ofstream f(filler, std::ios::binary);
        std::string block(4096, '\0');
        // Writes blocks until the file system is full and the stream goes into its failed state.
        while (f.write(block.data(), block.size())) {
        }
        // Closed first so that file_size sees the final length; cutting 65536 bytes off the end
        // then frees that much.
        f.close();
        std::filesystem::resize_file(filler, std::filesystem::file_size(filler) - 64 * 1024);
      },
      [&] { std::filesystem::remove(filler); });
  // The helper's stores are closed by now, so nothing of theirs keeps the mount busy. It has to go
  // before TempDir removes the folder.
  umount(mnt.c_str());
}

TEST_F(StoreTest, AReadOnlyDirectoryKeepsTheLastCommitReadableAndRefusesCommits) {
  auto ro = dir.path() / "ro";
  std::filesystem::create_directory(ro);
  // Root ignores permission bits, so as root the folder is a tmpfs remounted read-only.
  bool mounted = geteuid() == 0 && mount("tmpfs", ro.c_str(), "tmpfs", 0, "size=1m") == 0;
  if (geteuid() == 0 && !mounted) GTEST_SKIP() << "cannot mount a tmpfs here";
  {
    auto s = KeyValueStore::open(ro, "Pairsight");
    s->set("finalCoins", 100);
    ASSERT_TRUE(s->commit());
  }
  if (mounted)
    ASSERT_EQ(mount(nullptr, ro.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  else
    std::filesystem::permissions(
        ro, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  testing::internal::CaptureStderr();
  auto s = KeyValueStore::open(ro, "Pairsight");
  std::string log = testing::internal::GetCapturedStderr();
  // Opening still succeeds for reading; writable and the log line announce the problem before a
  // commit is tried.
  EXPECT_TRUE(s->isOpen());
  EXPECT_FALSE(s->writable());
  EXPECT_NE(log.find("commits will fail"), std::string::npos) << log;
  EXPECT_EQ(s->get("finalCoins")->asInt(), 100);
  s->set("finalCoins", 400);
  auto r = s->commit();
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("read only"), std::string::npos) << r.error;
  // The refused value stays staged and readable, as after other failed commits.
  EXPECT_EQ(s->get("finalCoins")->asInt(), 400);
  // An open database file would keep the mount busy, so the store is closed before the unmount.
  s.reset();
  // Either way the folder becomes removable again, which TempDir needs for its clean-up.
  if (mounted)
    umount(ro.c_str());
  else
    std::filesystem::permissions(ro, std::filesystem::perms::owner_all);
}

TEST(StoresTest, OpensInItsDirectoryAndKeepsTheBackupWish) {
  TempDir dir;
  // Neither nested nor data exists yet, so the folders have to be made before the commit below can
  // succeed.
  Stores stores(dir.path() / "nested" / "data");
  EXPECT_FALSE(stores.excludedFromBackup());
  stores.setExcludedFromBackup(true);
  EXPECT_TRUE(stores.excludedFromBackup());
  auto s = stores.open("gcmSO");
  s->set("regId", "abc");
  ASSERT_TRUE(s->commit());
  EXPECT_EQ(s->path(), dir.path() / "nested" / "data" / "gcmSO.db");
  EXPECT_TRUE(std::filesystem::exists(s->path()));
}

// Stores opened ahead, on their own thread, are the ones open() hands over:
// each once, holding what was saved before and writing on; a Stores for
// another folder does not take them.
TEST(StoresTest, StoresOpenedAheadAreHandedOverOnceWithTheirSavedValues) {
  TempDir dir;
  {
    auto s = KeyValueStore::open(dir.path(), "Pairsight");
    s->set("finalCoins", 400);
    ASSERT_TRUE(s->commit());
  }
  // Shared ownership lets two Stores objects be offered the same set of opened stores.
  auto ahead =
      std::make_shared<StoresAhead>(dir.path(), std::vector<std::string>{"Pairsight", "gcmSO"});
  TempDir elsewhere;
  Stores other(elsewhere.path());
  other.useAhead(ahead);
  // The name matches a store opened ahead but the folder does not, so a separate one must be
  // opened here.
  auto foreign = other.open("gcmSO");
  EXPECT_EQ(foreign->path(), elsewhere.path() / "gcmSO.db") << "not handed another folder's store";

  Stores stores(dir.path());
  stores.useAhead(ahead);
  auto save = stores.open("Pairsight");
  ASSERT_TRUE(save->isOpen()) << save->openError();
  EXPECT_EQ(save->get("finalCoins")->asInt(), 400);
  save->set("finalCoins", 500);
  ASSERT_TRUE(save->commit()) << "written by the store's own writer after the hand-over";
  // take gives null for a store already handed over, and likewise below for a name that was not
  // opened ahead.
  EXPECT_EQ(ahead->take("Pairsight"), nullptr) << "handed over once";
  auto push = stores.open("gcmSO");
  EXPECT_TRUE(push->isOpen());
  EXPECT_EQ(ahead->take("Nothing"), nullptr);
  save.reset();
  EXPECT_EQ(KeyValueStore::open(dir.path(), "Pairsight")->get("finalCoins")->asInt(), 500);
}

}  // namespace
}  // namespace glimmer
