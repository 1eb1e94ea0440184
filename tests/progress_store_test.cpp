/*
 * Exercises a key-value store kept in an SQLite file, from plain reads and writes to damaged
 * files, refused writes, killed processes and two copies running at once. The fixture gives a test
 * its own temporary folder, file path and log, and Open builds a store from whatever path is
 * current, so a test can reopen the file to see what really reached it. Helpers go behind the
 * store's back, either as raw bytes or through a separate SQLite connection, to damage the file or
 * to look into it. Tests about kills, permissions and concurrency fork a child, which reports by
 * exit code or dies by a signal that the parent checks. Log lines and notices are counted as
 * strictly as values, because the store has to report a problem once and otherwise stay quiet.
 */
#include "store/progress_store.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <set>

#include "core/log.h"

namespace meme {
namespace {

namespace fs = std::filesystem;
using Value = ProgressStore::Value;

// A fresh folder per test, removed afterwards even when a test left it read-only.
class TempFolder {
 public:
  // The process id together with a random number keeps folders apart when several test processes
  // run at the same time.
  TempFolder() {
    std::random_device random;
    path_ = fs::temp_directory_path() /
            ("meme-store-test-" + std::to_string(getpid()) + "-" + std::to_string(random()));
    fs::create_directories(path_);
  }
  // Works with error codes throughout, since an exception leaving a destructor would end the whole
  // test run.
  ~TempFolder() {
    std::error_code ec;
    // The folder itself comes first: without write and search permission on it, its entries can be
    // neither listed fully nor removed.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& entry : fs::recursive_directory_iterator(path_, ec)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file that is missing or cannot be opened reads as an empty string, so callers that need
// content have to check for it.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream is a temporary that closes at the end of the statement,
// so the bytes have been handed to the system before the function returns.
void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Raw SQLite, as a tool or another program would touch the file.
void RunSql(const fs::path& file, const std::string& sql) {
  // Opening creates the file when it is missing, which is how the damage cases build theirs. The
  // ASSERT leaves just this function, so a caller carries on after a failed open.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Runs the statements separated by semicolons in order and stops at the first that fails.
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Returns "ok" for a sound file, otherwise the last problem SQLite reported, since the callback
// overwrites the result with each row. "cannot open" stays when no row arrives.
std::string QuickCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA quick_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] ? values[0] : "";
          return 0;
        },
        &result, nullptr);
  }
  // Needed after a failed open as well, because SQLite usually hands out a handle then too, and it
  // has to be released.
  sqlite3_close(db);
  return result;
}

// Finds files by the ".damaged-" in their names. A journal moved along with its database counts as
// an entry of its own, and the order of the result is unspecified.
std::vector<fs::path> MovedAside(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      found.push_back(entry.path());
  }
  return found;
}

// Picks the setter from the alternative the variant holds, so a table of mixed values can be
// written in one loop.
void Put(ProgressStore& store, const std::string& key, const Value& value) {
  if (const auto* number = std::get_if<int32_t>(&value)) {
    store.SetInt(key, *number);
  } else {
    store.SetString(key, std::get<std::string>(value));
  }
}

// Shared by the tests below. A test may point file_ elsewhere before calling Open, which reads the
// member at the time of the call.
class ProgressStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<ProgressStore> Open() { return ProgressStore::Open(file_, log_); }

  // Counts lines, not occurrences: a line holding the word twice adds one.
  int LinesWith(std::string_view word) const {
    int count = 0;
    for (const auto& line : log_.Lines()) count += line.find(word) != std::string::npos ? 1 : 0;
    return count;
  }

  TempFolder folder_;
  // Built from folder_, so it has to stay declared after it; members are initialised in order of
  // declaration.
  fs::path file_ = folder_.path() / "progress.db";
  Log log_{false};
};

TEST_F(ProgressStoreTest, ValuesKeepTheirTypeAcrossReopen) {
  // None of these parent folders exist, so opening has to create the whole chain.
  file_ = folder_.path() / "not" / "yet" / "there" / "progress.db";
  const std::vector<std::pair<std::string, Value>> cases = {
      {"coins", 0},
      {"Coins", 7},  // keys are case-sensitive
      {"kristal", INT32_MAX},
      {"debt", INT32_MIN},
      {"minus", -1},
      {"UserName", std::string("Väinö 🎮")},
      {"digits", std::string("42")},  // a text that looks like a number stays a text
      {"nul", std::string("a\0b", 3)},
  };
  {
    auto store = Open();
    for (const auto& [key, value] : cases) Put(*store, key, value);
    // Both views have a null data pointer and length zero. They must be stored as an empty text
    // under an empty key, which the Find("") below looks up.
    store->SetString(std::string_view(), std::string_view());  // views with no data behind them
  }
  auto store = Open();
  // Compares the variant with its type, so the text "42" read back as the number 42 would fail
  // here.
  for (const auto& [key, value] : cases) EXPECT_EQ(store->Find(key), std::optional<Value>(value)) << key;
  EXPECT_EQ(store->Find(""), std::optional<Value>(std::string()));
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(ProgressStoreTest, AbsentOrOtherTypeReadsAsDefault) {
  auto store = Open();
  store->SetInt("number", 5);
  store->SetString("text", "hello");
  // A text under the key reads as 0, just like a missing key; it is not converted to a number.
  for (const char* key : {"missing", "text"}) EXPECT_EQ(store->GetInt(key), 0) << key;
  for (const char* key : {"missing", "number"}) {
    EXPECT_EQ(store->GetString(key, "fallback"), "fallback") << key;
    EXPECT_EQ(store->GetString(key), "") << key;
    // Unlike GetString, this tells "no text here" apart from an empty text.
    EXPECT_EQ(store->FindString(key), std::nullopt) << key;
  }
  EXPECT_EQ(store->GetString("text", "fallback"), "hello");
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_TRUE(store->HasKey("number"));
  EXPECT_EQ(store->Find("missing"), std::nullopt);
}

TEST_F(ProgressStoreTest, WritingTheOtherTypeReplacesTheValue) {
  // Covers both directions, number to text and text to number, since a store could easily get one
  // right and leave the other stale.
  const std::vector<std::pair<Value, Value>> cases = {{Value(3), Value("three")}, {Value("three"), Value(3)}};
  for (const auto& [first, second] : cases) {
    // Each Open() here is a temporary that is closed at the end of its statement, so the value
    // passes through the file between steps instead of staying in one store's memory.
    Open()->DeleteAll();
    Put(*Open(), "key", first);
    Put(*Open(), "key", second);
    EXPECT_EQ(Open()->Find("key"), std::optional<Value>(second));
  }
}

TEST_F(ProgressStoreTest, DeletionsPersist) {
  {
    auto store = Open();
    for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
    store->DeleteKey("b");
    // Deleting a key that does not exist must leave the others alone and, as a later reopen shows,
    // not upset the file.
    store->DeleteKey("never-there");
  }
  {
    auto store = Open();
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("c"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    // Written after DeleteAll in the same session, to show that the clearing does not also swallow
    // what follows it.
    store->SetInt("after", 2);
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->GetInt("after"), 2);
}

TEST_F(ProgressStoreTest, WriteSurvivesKillRightAfterItReturns) {
  // The store is closed again before the fork, because an SQLite connection must not be carried
  // into a child process.
  Open()->SetInt("coins", 1);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    Log quiet(false);
    auto store = ProgressStore::Open(file_, quiet);
    store->SetInt("coins", 1234);
    store->SetString("UserName", "killed");
    // SIGKILL cannot be caught, so no destructor runs and the database is not closed. Whatever the
    // parent finds was written by the time the setters returned.
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Confirms the child died by the kill and not earlier from some other cause, which would make
  // the checks below meaningless.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  auto store = Open();
  EXPECT_EQ(store->GetInt("coins"), 1234);
  EXPECT_EQ(store->GetString("UserName"), "killed");
}

// A file of the game's table with one text row and its right checksum, as the game would write it.
void WriteTextRow(const fs::path& file, const std::string& key, const std::string& text) {
  // The checksum covers the key, a zero byte, the letter s and the text. For key1 with the text
  // "ab" that is 4 + 1 + 1 + 2 = 8 bytes.
  const std::string summed = key + '\0' + 's' + text;
  // The inner call with Z_NULL yields zlib's starting value for the CRC.
  const uLong sum =
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(summed.data()), static_cast<uInt>(summed.size()));
  // Key and text are pasted into the SQL as they are, so neither may contain a single quote.
  RunSql(file, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value, sum INTEGER) WITHOUT ROWID;"
               "INSERT INTO kv VALUES('" + key + "', '" + text + "', " + std::to_string(sum) + ")");
}

// Each case leaves a file at the store's place that the store must not trust.
struct Damage {
  // Shown through SCOPED_TRACE when a case fails.
  const char* name;
  // Called with a path in an empty folder; has to leave a file there.
  std::function<void(const fs::path&)> make;
};

// The cases go from files that are not databases, through broken pages and foreign schemas, to
// tables of the right shape with rows the store would not have written. A new case must leave one
// file with no journal beside it, because the test expects exactly one moved file.
const std::vector<Damage> kDamages = {
    {"text file", [](const fs::path& f) { WriteBytes(f, std::string(3000, 'x') + " not a database"); }},
    {"header then garbage",
     [](const fs::path& f) {
       // The explicit length of 16 keeps the zero byte that ends SQLite's header string, so the
       // file passes for a database until the rest of the header is read.
       WriteBytes(f, std::string("SQLite format 3\0", 16) + std::string(8000, '\xA5'));
     }},
    {"torn pages",
     [](const fs::path& f) {
       // 400 rows of 200 characters come to over 80,000 bytes, so the table spreads over many
       // pages and the second one is certain to exist.
       RunSql(f,
              "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
              "INSERT INTO kv SELECT 'key' || i, printf('%.200c', 'v') FROM n;");
       std::string bytes = ReadBytes(f);
       // With 4096-byte pages this overwrites offsets 4104 to 7103, leaving the first page and its
       // schema readable.
       bytes.replace(4096 + 8, 3000, 3000, '\x7F');  // the middle of the second page
       WriteBytes(f, bytes);
     }},
    {"wrong free page count",
     [](const fs::path& f) {
       RunSql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
       std::string bytes = ReadBytes(f);
       // Bytes 36 to 39 of the header hold the number of free pages, high byte first. Setting the
       // last one claims five free pages in a file that has none.
       bytes[39] = 5;  // readable, but quick_check finds the free list short
       WriteBytes(f, bytes);
     }},
    {"kv with an extra column",
     [](const fs::path& f) { RunSql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY, value, x)"); }},
    {"kv keyed by integer",
     [](const fs::path& f) { RunSql(f, "CREATE TABLE kv(key INTEGER PRIMARY KEY, value)"); }},
    {"kv is a view", [](const fs::path& f) { RunSql(f, "CREATE VIEW kv AS SELECT 'a' AS key, 1 AS value"); }},
    {"a value changed behind the game's back",
     [](const fs::path& f) {
       {
         // The store itself writes this row, so it starts out with a matching checksum. The
         // temporary is closed before the raw SQL below touches the file.
         Log quiet(false);
         ProgressStore::Open(f, quiet)->SetInt("key1", 100);
       }
       // Leaving WAL mode folds the journal into the database and removes it, so the changed value
       // sits in the main file alone.
       RunSql(f, "PRAGMA journal_mode=DELETE; UPDATE kv SET value = 900 WHERE key = 'key1'");  // the sum says 100
     }},
    {"a row without its checksum",
     [](const fs::path& f) {
       // The schema is right and the value plausible; the NULL in the sum column is all that is
       // wrong.
       RunSql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value, sum INTEGER) WITHOUT ROWID;"
                 "INSERT INTO kv VALUES('key1', 5, NULL)");
     }},
    {"a trigger beside the table",
     [](const fs::path& f) {
       // Such a trigger would empty the table after an insert, so writes would appear to succeed
       // and then be gone.
       RunSql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value, sum INTEGER) WITHOUT ROWID;"
                 "CREATE TRIGGER wipe AFTER INSERT ON kv BEGIN DELETE FROM kv; END");
     }},
    {"another table", [](const fs::path& f) { RunSql(f, "CREATE TABLE other(x); CREATE TABLE kv(key TEXT PRIMARY KEY, value)"); }},
    // Tables that look like the game's to a column list but would refuse or change its writes.
    {"kv with a CHECK",
     [](const fs::path& f) {
       // A CRC-32 stored as a number is zero or more, so this CHECK would refuse any row with a
       // real checksum.
       RunSql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value, sum INTEGER CHECK(sum < 0)) WITHOUT ROWID");
     }},
    {"a STRICT kv",
     [](const fs::path& f) {
       // In a STRICT table a value column declared INT refuses texts that are not numbers, so a
       // name could not be saved.
       RunSql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INT, sum INTEGER) STRICT, WITHOUT ROWID");
     }},
    {"kv with a generated column",
     [](const fs::path& f) {
       // SQLite's table_info leaves generated columns out of its list, so a plain column listing
       // shows just key, value and sum.
       RunSql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value, sum INTEGER, g AS (sum + 1)) WITHOUT ROWID");
     }},
    {"kv with keys in any case",
     [](const fs::path& f) {
       // Under NOCASE "coins" and "Coins" are the same key, while the store keeps them as two.
       RunSql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL COLLATE NOCASE, value, sum INTEGER) WITHOUT ROWID");
     }},
    {"kv that ignores conflicts",
     [](const fs::path& f) {
       // A plain INSERT of a key that already exists would be dropped here without an error.
       RunSql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY ON CONFLICT IGNORE NOT NULL, value, sum INTEGER) WITHOUT ROWID");
     }},
    {"a text longer than the game writes, with its checksum",
     [](const fs::path& f) { WriteTextRow(f, "key1", std::string(ProgressStore::kMaxTextCharacters + 1, 'x')); }},
    {"a key of control bytes",
     [](const fs::path& f) {
       // The key is given as a blob cast to text, since an SQL string literal cannot carry a zero
       // byte. The test below checks that none of these bytes reach the log.
       RunSql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value, sum INTEGER) WITHOUT ROWID;"
                 "INSERT INTO kv VALUES(CAST(X'6B00011B5B326A0A' AS TEXT), 1, 0)");
     }},
    {"bigger than any store",
     [](const fs::path& f) {
       RunSql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value, sum INTEGER) WITHOUT ROWID");
       // Extends a valid database with zeros to 17 MiB (17 * 1,048,576 = 17,825,792 bytes), so its
       // size is the thing out of range.
       fs::resize_file(f, 17u << 20);
     }},
};

// For each damage: build the file, open a store on it, then check the notice, the moved copy, the
// log line and that the replacement survives a reopen.
TEST_F(ProgressStoreTest, DamagedFileIsMovedAsideAndStoreStartsFresh) {
  for (const auto& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    // A folder per case, so that the count of moved files below covers this case alone.
    TempFolder folder;
    file_ = folder.path() / "progress.db";
    damage.make(file_);
    // Read before the store opens, as the reference for the byte-for-byte comparison.
    const std::string original = ReadBytes(file_);
    // Empties the log, so the single line expected below can only come from this case.
    log_.TakeLines();
    std::vector<ProgressStore::Notice> notices;
    {
      auto store = Open();
      // Several of the damaged files do hold a key1; a fresh store must not carry it over.
      EXPECT_FALSE(store->HasKey("key1"));
      store->SetInt("coins", 9);
      notices = store->TakeNotices();
    }
    const std::vector<fs::path> aside = MovedAside(folder.path());
    ASSERT_EQ(notices.size(), 1u) << "the player is told";
    EXPECT_EQ(notices[0].kind, ProgressStore::Notice::Kind::kSetAside);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(notices[0].detail, aside[0].string()) << "and where the old file is";
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the moved file must be kept byte for byte";
    const std::vector<std::string> lines = log_.TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file_.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];
    // Bytes of UTF-8 text are negative where char is signed; the test for c >= 0 keeps them from
    // counting as control bytes.
    EXPECT_TRUE(std::none_of(lines[0].begin(), lines[0].end(), [](char c) { return c >= 0 && c < 0x20; }))
        << "a log line carries no control bytes of the file's";
    // Opening again shows that the replacement is a file the store accepts: the value is there and
    // nothing more is logged.
    EXPECT_EQ(Open()->GetInt("coins"), 9);
    EXPECT_TRUE(log_.Lines().empty());
  }
}

TEST_F(ProgressStoreTest, TheLongestTextTheStoreKeepsIsReadAndAnyLongerIsNeverWritten) {
  // Exactly at the limit, while the damage case above has one character more: the limit itself is
  // still allowed.
  const std::string longest(ProgressStore::kMaxTextCharacters, 'x');
  WriteTextRow(file_, "key1", longest);
  {
    auto store = Open();
    EXPECT_EQ(store->GetString("key1"), longest);
    // A text that is too long is refused as a whole, not cut to fit, so the earlier value stays.
    store->SetString("key1", longest + "x");
    EXPECT_EQ(store->GetString("key1"), longest) << "refused, with a line";
    EXPECT_EQ(LinesWith("longer than the store keeps"), 1);
  }
  EXPECT_TRUE(MovedAside(folder_.path()).empty());
  EXPECT_EQ(Open()->GetString("key1"), longest);
}

// The copies are compared by content. If two of them were given the same name, the later would
// replace the earlier and the set would come out smaller.
TEST_F(ProgressStoreTest, EveryDamagedFileKeepsItsOwnCopy) {
  std::set<std::string> originals;
  for (const char* content : {"first broken file", "second broken file", "third broken file"}) {
    WriteBytes(file_, content);
    originals.insert(content);
    Open()->SetInt("coins", 1);
    // Removes the fresh store that took the broken file's place, so the next round begins without
    // a file.
    fs::remove(file_);
  }
  std::set<std::string> kept;
  for (const auto& path : MovedAside(folder_.path())) kept.insert(ReadBytes(path));
  EXPECT_EQ(kept, originals);
}

TEST_F(ProgressStoreTest, JournalMovesAsideWithTheDamagedFile) {
  // A torn file with a live journal of its own: left in place, the journal would be replayed into
  // the fresh store.
  RunSql(file_,
         "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
         "INSERT INTO kv SELECT 'key' || i, printf('%.200c', 'v') FROM n;");
  // This connection stays open while the files are read. Closing the last connection would fold
  // the journal into the database and delete it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; UPDATE kv SET value = 1 WHERE key = 'key1'", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  const std::string journal = ReadBytes(file_.string() + "-wal");
  std::string torn = ReadBytes(file_);
  sqlite3_close(db);
  ASSERT_FALSE(journal.empty());
  // Starts 4000 bytes before the end, which is 96 bytes into the last 4096-byte page, and leaves
  // that page's final 1000 bytes alone.
  torn.replace(torn.size() - 4000, 3000, 3000, '\x7F');
  // Both files are written back only after the close above, which has already merged and removed
  // the real journal.
  WriteBytes(file_, torn);
  WriteBytes(file_.string() + "-wal", journal);

  EXPECT_FALSE(Open()->HasKey("key1"));
  std::set<std::string> names;
  for (const auto& path : MovedAside(folder_.path())) names.insert(path.string());
  ASSERT_FALSE(names.empty());
  // The set is sorted, and a name sorts before the same name with a suffix, so the first entry is
  // the database and not its "-wal".
  const std::string aside = *names.begin();
  EXPECT_TRUE(names.count(aside + "-wal"));
  EXPECT_TRUE(ReadBytes(aside) == torn);
  EXPECT_TRUE(ReadBytes(aside + "-wal") == journal);
}

TEST_F(ProgressStoreTest, UnusablePathFallsBackToMemory) {
  // Builds the obstacle inside the given folder and returns the path to open. Neither is a damaged
  // database, so nothing may be moved aside.
  const std::vector<std::pair<const char*, std::function<fs::path(const fs::path&)>>> cases = {
      {"file is a folder",
       [](const fs::path& dir) {
         fs::create_directory(dir / "progress.db");
         return dir / "progress.db";
       }},
      {"folder is a file",
       [](const fs::path& dir) {
         WriteBytes(dir / "plain", "x");
         return dir / "plain" / "progress.db";
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    TempFolder folder;
    file_ = make(folder.path());
    log_.TakeLines();
    auto store = Open();
    store->SetInt("coins", 3);
    // A second write checks that the fallback is logged once and not again with every change.
    store->SetInt("coins", 4);
    EXPECT_EQ(store->GetInt("coins"), 4);
    EXPECT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(LinesWith("memory"), 1);
    EXPECT_TRUE(MovedAside(folder.path()).empty());
    const auto notices = store->TakeNotices();
    ASSERT_EQ(notices.size(), 1u) << "the player hears that nothing will be kept";
    EXPECT_EQ(notices[0].kind, ProgressStore::Notice::Kind::kNotSaved);
  }
}

TEST_F(ProgressStoreTest, InMemoryStoreWorksQuietly) {
  auto store = ProgressStore::InMemory(log_);
  store->SetInt("coins", 5);
  store->SetString("UserName", "x");
  store->DeleteKey("UserName");
  // There is no file to write to, yet the call has to pass without a log line.
  store->Checkpoint();
  EXPECT_EQ(store->GetInt("coins"), 5);
  EXPECT_FALSE(store->HasKey("UserName"));
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_TRUE(log_.Lines().empty());
}

// Root writes through any file permission, so as root the folder is handed to the user nobody and
// `check` runs in a child process that has become nobody (as any other user it runs as that
// user). Returns the child's exit code: 0 when its checks passed.
int RunAsPlainUser(const fs::path& folder, const std::function<void()>& check) {
  // Exit codes from 100 up mean the setup failed: 100 for handing over the files, 101 for changing
  // user, 102 for fork or wait. 1 is a failed check, and 128 plus the signal number a child that
  // was killed.
  const bool root = geteuid() == 0;
  const passwd* nobody = getpwnam("nobody");
  const uid_t uid = nobody ? nobody->pw_uid : 65534;
  const gid_t gid = nobody ? nobody->pw_gid : 65534;
  if (root) {
    std::error_code ec;
    if (chown(folder.c_str(), uid, gid) != 0) return 100;
    // Covers direct entries only, which is enough for the flat folder its caller passes.
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (chown(entry.path().c_str(), uid, gid) != 0) return 100;
  }
  // Text still in the buffer would be copied into the child by the fork and printed twice.
  fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    // The user id goes last: once root is given up, the groups can no longer be changed.
    if (root && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) _exit(101);
    check();
    // _exit does not flush stdio, so without this the messages of failed checks would be lost.
    fflush(stdout);
    // Failures recorded in the child stay in its own memory, so the exit code has to carry them. A
    // check that failed in this test before the fork counts as well, because the child inherits
    // it.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return 102;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(ProgressStoreTest, ReadOnlyFileKeepsChangesInMemory) {
  const fs::perms readOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;
  // With a writable folder SQLite could still create files beside the database; with a read-only
  // one it cannot do that either.
  for (const fs::perms folderPerms : {fs::perms::owner_all, readOnlyFolder}) {
    SCOPED_TRACE(folderPerms == fs::perms::owner_all ? "read-only file" : "read-only folder and file");
    TempFolder folder;
    file_ = folder.path() / "progress.db";
    Open()->SetInt("coins", 5);
    log_.TakeLines();
    fs::permissions(file_, fs::perms::owner_read);
    fs::permissions(folder.path(), folderPerms);
    const int code = RunAsPlainUser(folder.path(), [&] {
      // Proves that the permissions really bind this user. If the open succeeded, the rest would
      // test nothing.
      const int probe = ::open(file_.c_str(), O_WRONLY);
      ASSERT_LT(probe, 0) << "the file must refuse writes";
      {
        auto store = Open();
        EXPECT_EQ(store->GetInt("coins"), 5);
        // 45 refused writes, which together must give one notice and one log line.
        for (int32_t coins = 6; coins <= 50; ++coins) store->SetInt("coins", coins);
        EXPECT_EQ(store->GetInt("coins"), 50);
        const auto notices = store->TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, ProgressStore::Notice::Kind::kNotSaved);
      }
      EXPECT_EQ(log_.Lines().size(), 1u);
      EXPECT_EQ(LinesWith("memory"), 1);
      EXPECT_TRUE(MovedAside(folder.path()).empty());
    });
    EXPECT_EQ(code, 0) << "the checks as a user the permissions hold for (output above)";
    fs::permissions(folder.path(), fs::perms::owner_all);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    // Still 5: the values 6 to 50 lived in the child's memory and did not reach the file.
    EXPECT_EQ(Open()->GetInt("coins"), 5);
  }
}

// Ways the file can refuse writes for a while, with the way it comes back.
struct Refusal {
  // Names the case in the failure trace.
  const char* name;
  std::function<void(const fs::path&)> refuse;
  // Undoes refuse. It takes no path, so what it needs is kept in the globals below.
  std::function<void()> allow;
};

// Root is not exempt from the file size limit, so this fills the "disk" under any user.
rlimit gSavedLimit{};
// The path is unused and is there to fit Refusal::refuse. The limit holds for the whole process.
// Pair each call with FreeDisk before the next one, or the saved limit becomes the zero set here.
void FillDisk(const fs::path&) {
  // Writing past the limit raises SIGXFSZ, which kills the process by default. Ignored, it lets
  // the write fail with an error the store can handle.
  signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &gSavedLimit);
  rlimit full = gSavedLimit;
  // Only the soft limit drops. The hard limit stays, so FreeDisk can raise it again without
  // special rights.
  full.rlim_cur = 0;
  setrlimit(RLIMIT_FSIZE, &full);
}
void FreeDisk() { setrlimit(RLIMIT_FSIZE, &gSavedLimit); }

// Another copy of the game in the middle of a write, holding it far past the busy timeout.
sqlite3* gOtherCopy = nullptr;
void HoldWriteLock(const fs::path& file) {
  ASSERT_EQ(sqlite3_open(file.c_str(), &gOtherCopy), SQLITE_OK);
  // IMMEDIATE takes the write lock at once instead of at the first write, so other writers are
  // blocked as soon as this returns.
  ASSERT_EQ(sqlite3_exec(gOtherCopy, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
}
void ReleaseWriteLock() {
  // Nothing was written under the lock, so the rollback merely gives it up.
  sqlite3_exec(gOtherCopy, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(gOtherCopy);
  gOtherCopy = nullptr;
}

TEST_F(ProgressStoreTest, RefusedWritesStayInMemoryAndAreSavedWhenTheFileTakesThemAgain) {
  const std::vector<Refusal> cases = {{"disk full", FillDisk, FreeDisk},
                                      {"locked", HoldWriteLock, ReleaseWriteLock}};
  for (const auto& refusal : cases) {
    SCOPED_TRACE(refusal.name);
    TempFolder folder;
    file_ = folder.path() / "progress.db";
    log_.TakeLines();
    {
      auto store = Open();
      store->SetInt("old", 1);
      store->Checkpoint();  // an empty journal must grow for the next write
      refusal.refuse(file_);
      // Made while the file refuses it, so it has to be remembered in order with the writes after
      // it: "old" must go and the later values must stay.
      store->DeleteAll();
      for (int32_t i = 1; i <= 30; ++i) {
        store->SetInt("coins", i);
        store->SetString("UserName", "name" + std::to_string(i));
      }
      store->SetInt("gone", 1);
      // Set and deleted during the refusal; the file must not end up with it.
      store->DeleteKey("gone");
      EXPECT_EQ(store->GetInt("coins"), 30);
      EXPECT_FALSE(store->HasKey("old"));
      // Lifting the refusal does not save anything yet. The write of "after" below is what brings
      // the backlog to the file.
      refusal.allow();
      // The 63 changes since the refusal began (DeleteAll, 60 sets in the loop, then a set and a
      // delete) have to share this one line.
      EXPECT_EQ(log_.Lines().size(), 1u) << "one line when the refusals start, not one per write";
      store->SetInt("after", 1);
      EXPECT_EQ(log_.Lines().size(), 2u) << "and one when writing works again";
      using Kind = ProgressStore::Notice::Kind;
      std::vector<Kind> told;
      for (const auto& notice : store->TakeNotices()) told.push_back(notice.kind);
      EXPECT_EQ(told, (std::vector<Kind>{Kind::kSavingFails, Kind::kSavingWorks})) << "the player is told, once each";

      Log otherLog(false);
      // Opened while the first store is still open, so the values cannot have been saved merely by
      // closing it.
      auto other = ProgressStore::Open(file_, otherLog);  // what a restart would find right now
      EXPECT_FALSE(other->HasKey("old"));
      EXPECT_FALSE(other->HasKey("gone"));
      EXPECT_EQ(other->GetInt("coins"), 30);
      EXPECT_EQ(other->GetString("UserName"), "name30");
      EXPECT_EQ(other->GetInt("after"), 1);
    }
    // Closing the stores with nothing left to save must not add a line.
    EXPECT_EQ(log_.Lines().size(), 2u);
  }
}

// What the file holds under `key` right now, read as another program would, without writing.
std::optional<int64_t> Peek(const fs::path& file, const std::string& key) {
  // An absent key gives no row and a failed open skips the query, so both come back as nullopt.
  sqlite3* db = nullptr;
  std::optional<int64_t> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

// An action of three writes meets a disk that is full before it or fills during it, and has room
// again at some step: the file never holds part of the action, and holds all of it once there is
// room and the action is over.
TEST_F(ProgressStoreTest, AnActionMeetingAFullDiskLandsWholeOrNotAtAll) {
  struct Case {
    int fillAt, freeAt;  // 0 before the action, 1 and 2 after its first and second write, 3 after it
  };
  // In the first three cases there is room again before the action ends; in the last two it ends
  // on a full disk.
  for (const Case c : {Case{0, 1}, Case{0, 2}, Case{1, 2}, Case{0, 3}, Case{1, 3}}) {
    SCOPED_TRACE(std::to_string(c.fillAt) + " to " + std::to_string(c.freeAt));
    TempFolder folder;
    file_ = folder.path() / "progress.db";
    log_.TakeLines();
    auto store = Open();
    for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
    store->Checkpoint();  // an empty journal must grow for the next write
    // Called at each step with its number; fills or frees the disk where the case says so.
    const auto at = [&](int step) {
      if (step == c.fillAt) FillDisk(file_);
      if (step == c.freeAt) FreeDisk();
    };
    // An absent key peeks as nullopt, which equals no number, so the answer is false unless all
    // three keys hold v.
    const auto fileHolds = [&](int64_t v) {
      return Peek(file_, "a") == v && Peek(file_, "b") == v && Peek(file_, "c") == v;
    };
    at(0);
    store->SetInt("outside", 1);  // refused while the disk is full
    {
      const ProgressStore::Action action(*store);
      store->SetInt("a", 2);
      at(1);
      EXPECT_TRUE(fileHolds(1));
      store->SetInt("b", 2);
      at(2);
      EXPECT_TRUE(fileHolds(1));
      store->SetInt("c", 2);
      EXPECT_TRUE(fileHolds(1)) << "nothing of an action before it ends";
    }
    // With freeAt 1 or 2 the commit at the end of the action succeeds and the file holds 2. With
    // freeAt 3 it is refused and the file still holds 1.
    EXPECT_TRUE(fileHolds(c.freeAt < 3 ? 2 : 1));
    at(3);
    // For the cases freed at step 3, this write also carries the refused action into the file.
    store->SetInt("after", 1);
    EXPECT_TRUE(fileHolds(2));
    EXPECT_EQ(Peek(file_, "outside"), 1);
    // The line names what the disk said (here the size limit's "disk I/O error", on a full disk
    // "database or disk is full"), not the rollback that followed.
    const int refused = c.fillAt == 0 || c.freeAt == 3 ? 1 : 0;  // filled and freed between two commits: none
    EXPECT_EQ(LinesWith("cannot save to"), refused);
    EXPECT_EQ(LinesWith("disk I/O error") + LinesWith("disk is full"), refused);
    EXPECT_EQ(LinesWith("cannot rollback"), 0);
  }
}

TEST_F(ProgressStoreTest, TwoStoresWritingAlternatelyNeverCorruptTheFile) {
  {
    auto first = Open();
    auto second = Open();
    for (int32_t i = 0; i < 200; ++i) {
      first->SetInt("first", i);
      second->SetString("second", std::to_string(i));
      (i % 2 ? *first : *second).SetInt("shared", i);
    }
    // Runs while the second store still has the file open.
    first->Checkpoint();
  }
  EXPECT_EQ(QuickCheck(file_), "ok");
  auto store = Open();
  // The last round is i = 199. It is odd, so "shared" was last written by the first store.
  EXPECT_EQ(store->GetInt("first"), 199);
  EXPECT_EQ(store->GetString("second"), "199");
  EXPECT_EQ(store->GetInt("shared"), 199);
  EXPECT_TRUE(MovedAside(folder_.path()).empty());
}

TEST_F(ProgressStoreTest, TwoRunningCopiesNeverCorruptTheFile) {
  // Creates the file before the fork, so this test is about concurrent writing and not about
  // concurrent creation.
  Open()->SetInt("start", 1);
  // Returns how many times a write had to be kept in memory: waiting for the other copy must do.
  auto writeMany = [this](const char* own) {
    Log quiet(false);
    {
      auto store = ProgressStore::Open(file_, quiet);
      for (int32_t i = 0; i < 300; ++i) {
        store->SetInt(own, i);
        store->SetInt("shared", i);
      }
    }
    int refused = 0;
    // Counted after the store has closed, so a refusal logged while closing is included.
    for (const auto& line : quiet.Lines()) refused += line.find("cannot save") != std::string::npos ? 1 : 0;
    return refused;
  };
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  // The child's count travels to the parent as its exit code, where 0 means no write was refused.
  if (child == 0) _exit(writeMany("child"));
  EXPECT_EQ(writeMany("parent"), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(QuickCheck(file_), "ok");
  auto store = Open();
  EXPECT_EQ(store->GetInt("child"), 299);
  EXPECT_EQ(store->GetInt("parent"), 299);
  // Both copies write 299 last, so the result does not depend on which one finishes later.
  EXPECT_EQ(store->GetInt("shared"), 299);
  EXPECT_TRUE(MovedAside(folder_.path()).empty());
}

TEST_F(ProgressStoreTest, AFileOfTheEarlierVersionGetsItsChecksumsAndKeepsItsValues) {
  // The table has no sum column. 1099511627776 is 2 to the 40th, far above INT32_MAX, so it should
  // read as 2147483647; the blob is neither number nor text and should read as absent.
  RunSql(file_,
         "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
         "INSERT INTO kv VALUES('coins', 7), ('UserName', 'Вася'), ('huge', 1099511627776), ('blob', x'00ff')");
  {
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 7);
    EXPECT_EQ(store->GetString("UserName"), "Вася");
    EXPECT_EQ(store->GetInt("huge"), INT32_MAX);
    EXPECT_FALSE(store->HasKey("blob"));
  }
  // The second open meets the file as the first one left it and must accept it without a word.
  auto again = Open();
  EXPECT_EQ(again->GetInt("coins"), 7);
  EXPECT_EQ(again->GetInt("huge"), INT32_MAX);
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_TRUE(MovedAside(folder_.path()).empty());
}

TEST_F(ProgressStoreTest, AFifoIsNeverOpened) {
  ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0);
  auto store = Open();  // would hang on the first read of the pipe
  store->SetInt("coins", 3);
  EXPECT_EQ(store->GetInt("coins"), 3);
  EXPECT_EQ(LinesWith("FIFO"), 1);
  EXPECT_EQ(fs::status(file_).type(), fs::file_type::fifo) << "left as it was";
}

// Runs `body` in a child process that is killed by SIGKILL once `body` returns, if not before.
void KilledAfter(const std::function<void()>& body) {
  // body may raise SIGKILL itself to die with a store still open. If it returns, its local stores
  // have been closed first.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    body();
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// A game killed after 40 writes, each its own commit, leaves them in the journal; the journal is
// then changed as the case says. What a kill itself could leave loses nothing that was written, and
// passes quietly; anything else is told, with a copy of the journal kept aside as it was found.
TEST_F(ProgressStoreTest, AJournalThatWouldLoseWritesIsToldAndKeptAside) {
  // The layout of an SQLite WAL file: a 32-byte header, then frames of a 24-byte header and one
  // 4096-byte page, 4120 in all. The flipped bit in the early frame is thus at 32 + 2 * 4120 + 24
  // + 100 = 8396, inside the third frame's page.
  constexpr size_t kHeader = 32, kFrame = 24 + 4096;
  struct Case {
    const char* name;
    // Edits the journal's bytes in place.
    std::function<void(std::string&)> change;
    // True when the change must be reported and a copy kept; false when it must pass quietly.
    bool lost;
  };
  // Byte 13 lies in the part of the header that the header's own checksum covers, so that flip
  // puts the whole journal in doubt. The other cut falls at 32 + 5 * 4120 + 1000 = 21632, inside
  // the sixth frame.
  const Case cases[] = {
      {"as the kill left it", [](std::string&) {}, false},
      {"a frame whose page a kill kept from being written", [](std::string& j) { j.resize(j.size() - 4096); },
       false},
      {"a bit flipped in an early frame", [](std::string& j) { j[kHeader + 2 * kFrame + 24 + 100] ^= 1; }, true},
      {"cut inside a frame", [](std::string& j) { j.resize(kHeader + 5 * kFrame + 1000); }, true},
      {"a bit flipped in its header", [](std::string& j) { j[13] ^= 1; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    file_ = folder.path() / "progress.db";
    Open()->SetInt("before", 1);  // checkpointed at close: the journal starts empty
    KilledAfter([&] {
      Log quiet(false);
      auto store = ProgressStore::Open(file_, quiet);
      for (int32_t i = 0; i < 40; ++i) store->SetInt("w" + std::to_string(i), i);
      raise(SIGKILL);  // with the store still open
    });
    const fs::path journal = file_.string() + "-wal";
    std::string bytes = ReadBytes(journal);
    // Makes sure the journal reaches past every offset the cases touch; 32 + 10 * 4120 is 41232
    // bytes.
    ASSERT_GT(bytes.size(), kHeader + 10 * kFrame);
    c.change(bytes);
    WriteBytes(journal, bytes);
    log_.TakeLines();
    auto store = Open();
    const std::vector<ProgressStore::Notice> notices = store->TakeNotices();
    // Already in the main file before the kill, so it has to survive whatever happens to the
    // journal.
    EXPECT_EQ(store->GetInt("before"), 1);
    if (!c.lost) {
      EXPECT_TRUE(notices.empty());
      // Asks for w38 and not w39 because one quiet case cuts off the page of the last frame, which
      // belongs to the last write.
      EXPECT_EQ(store->GetInt("w38"), 38) << "every write that returned is there";
      continue;
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, ProgressStore::Notice::Kind::kJournalDamaged);
    // For this kind of notice, detail is the path of the journal's copy.
    EXPECT_TRUE(ReadBytes(notices[0].detail) == bytes) << "the journal's copy is kept as it was found";
    EXPECT_EQ(LinesWith("the latest writes in it are lost"), 1);
  }
}

TEST_F(ProgressStoreTest, AnActionLandsWholeOrNotAtAll) {
  {
    auto store = Open();
    store->SetInt("kristal", 150);
    store->SetInt("Hero5", 0);
  }
  KilledAfter([&] {
    Log quiet(false);
    auto store = ProgressStore::Open(file_, quiet);
    ProgressStore::Action purchase(*store);
    store->SetInt("kristal", 50);
    store->SetInt("Hero5", 1);
    // Neither destructor runs, so the action does not commit and both old values must still be
    // there afterwards.
    raise(SIGKILL);  // before the action ends
  });
  {
    auto store = Open();
    EXPECT_EQ(store->GetInt("kristal"), 150);
    EXPECT_EQ(store->GetInt("Hero5"), 0);
  }
  KilledAfter([&] {
    Log quiet(false);
    auto store = ProgressStore::Open(file_, quiet);
    {
      ProgressStore::Action purchase(*store);
      // Destroyed before purchase, being declared later; its end must not commit anything by
      // itself.
      ProgressStore::Action inner(*store);  // actions nest: the outer one commits
      store->SetInt("kristal", 50);
      store->SetInt("Hero5", 1);
    }
  });
  auto store = Open();
  EXPECT_EQ(store->GetInt("kristal"), 50);
  EXPECT_EQ(store->GetInt("Hero5"), 1);
}

TEST_F(ProgressStoreTest, TwoCopiesStartingTogetherOnAnEmptyFolderBothSave) {
  // Repeated because the two openings overlap differently from run to run, and one round could
  // miss a clash.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (const char* key : {"first", "second"}) {
      const pid_t child = fork();
      ASSERT_NE(child, -1);
      if (child == 0) {
        char byte = 0;
        // A read on the pipe ends only when every copy of the write end is closed, so the child
        // has to drop its own or it would wait for itself.
        close(go[1]);
        if (read(go[0], &byte, 1) != 0) _exit(3);  // both start when the pipe closes
        Log quiet(false);
        auto store = ProgressStore::Open(file, quiet);
        store->SetInt(key, 1);
        // Leaves without closing the store, so the value has to be in the file already. Any log
        // line turns into exit code 2.
        _exit(quiet.Lines().empty() ? 0 : 2);
      }
      children.push_back(child);
    }
    close(go[0]);
    // Starts both children: once the parent's write end is gone, their reads return 0.
    close(go[1]);
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy fell back to memory";
    }
    Log log(false);
    auto store = ProgressStore::Open(file, log);
    EXPECT_EQ(store->GetInt("first"), 1);
    EXPECT_EQ(store->GetInt("second"), 1);
  }
}

}  // namespace
}  // namespace meme
