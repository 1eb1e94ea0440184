#include "store/store_file.h"

#include <sqlite3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "core/log.h"
#include "store/store_journal.h"

namespace meme::store {

namespace {

namespace fs = std::filesystem;

// Switching a new file to WAL needs it to itself and does not wait on the busy timeout: another
// copy starting at the same moment is waited out this long, a little at a time.
constexpr auto kSetUpRetryFor = std::chrono::seconds(5);
constexpr auto kSetUpRetryStep = std::chrono::milliseconds(20);
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value, sum INTEGER) WITHOUT ROWID";
// The table as SQLite keeps its declaration: the game's own, and that of files of an earlier version
// (which the sum column is added to). Anything else (a CHECK, a STRICT or generated column, another
// collation or conflict clause) would refuse or change the game's writes.
constexpr std::string_view kDeclaredTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value, sum INTEGER) WITHOUT ROWID";
constexpr std::string_view kDeclaredLegacyTable = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// Far beyond any store the game writes (some 200 keys, a few kilobytes): a bigger file or journal,
// or more rows, could only stall the start and fill the memory.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
constexpr std::uintmax_t kMaxJournalBytes = 64u << 20;
constexpr size_t kMaxRows = 100'000;
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;

Failure Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return Failure::kNone;
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
    case SQLITE_AUTH:
      return Failure::kUnavailable;
    default:
      return Failure::kDamaged;
  }
}

// Runs `sql` and hands each result row to `row`.
int ForEachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  StmtHandle stmt(raw);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) row(raw);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int FirstText(sqlite3* db, const char* sql, std::string& out) {
  out.clear();
  bool first = true;
  return ForEachRow(db, sql, [&](sqlite3_stmt* stmt) {
    if (first) out = ColumnText(stmt, 0);
    first = false;
  });
}

void Fail(Opened& out, int rc) {
  out.failure = Classify(rc);
  out.why = out.db ? sqlite3_errmsg(out.db.get()) : sqlite3_errstr(rc);
}

// Our table exactly as the game declares it; files of an earlier version have no `sum` yet.
enum class Shape { kOurs, kLegacy, kForeign };
Shape ShapeOf(std::string_view declared) {
  if (declared == kDeclaredTable) return Shape::kOurs;
  return declared == kDeclaredLegacyTable ? Shape::kLegacy : Shape::kForeign;
}

// Looks before it touches anything: a file that is not ours is moved aside exactly as it was found.
bool CheckHealth(Opened& out, bool& tableMissing) {
  sqlite3* db = out.db.get();
  std::string check;
  std::string type;
  std::string declared;
  std::string other;
  int rc = FirstText(db, "PRAGMA quick_check", check);
  if (rc == SQLITE_OK) rc = FirstText(db, "SELECT type FROM sqlite_schema WHERE name = 'kv'", type);
  if (rc == SQLITE_OK) rc = FirstText(db, "SELECT sql FROM sqlite_schema WHERE name = 'kv'", declared);
  if (rc == SQLITE_OK) rc = FirstText(db, "SELECT type || ' ' || name FROM sqlite_schema WHERE name <> 'kv'", other);
  if (rc != SQLITE_OK) {
    Fail(out, rc);
    return false;
  }
  out.failure = Failure::kDamaged;
  if (check != "ok") {
    out.why = "quick_check: " + Printable(check, 200);  // one log line
    return false;
  }
  if (!other.empty()) {
    out.why = "the file holds more than the game's table (" + Printable(other) + ")";
    return false;
  }
  tableMissing = type.empty();
  const Shape shape = tableMissing ? Shape::kOurs : ShapeOf(declared);
  if (!tableMissing && (type != "table" || shape == Shape::kForeign)) {
    out.why = "table kv has the wrong shape";
    return false;
  }
  out.legacy = shape == Shape::kLegacy;
  out.failure = Failure::kNone;
  return true;
}

// Runs a set-up statement, waiting out another copy of the game that holds the file for a moment.
int RunSetUp(sqlite3* db, const char* sql, std::string* result = nullptr) {
  const auto giveUp = std::chrono::steady_clock::now() + kSetUpRetryFor;
  for (;;) {
    std::string ignored;
    const int rc = FirstText(db, sql, result ? *result : ignored);
    if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) return rc;
    if (std::chrono::steady_clock::now() >= giveUp) return rc;
    std::this_thread::sleep_for(kSetUpRetryStep);
  }
}

// Gives every row of a file from an earlier version its checksum, in one transaction.
int AddChecksums(sqlite3* db, const ValueMap& values) {
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE; ALTER TABLE kv ADD COLUMN sum INTEGER", nullptr, nullptr, nullptr);
  StmtHandle update = Prepare(db, "UPDATE kv SET value = ?2, sum = ?3 WHERE key = ?1");
  if (rc == SQLITE_OK && !update) rc = sqlite3_errcode(db);
  for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
    rc = BindRow(update.get(), it->first, &it->second);
    if (rc == SQLITE_OK) rc = sqlite3_step(update.get()) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    (void)sqlite3_reset(update.get());  // it answers with the step's result, read just above
  }
  // Rows the game never wrote (neither an integer nor a text) were never read either.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "DELETE FROM kv WHERE sum IS NULL; COMMIT", nullptr, nullptr, nullptr);
  // The open fails with `rc` and closes the connection, which undoes what a rollback could not.
  if (rc != SQLITE_OK) (void)RollBack(db);
  return rc;
}

#ifdef __EMSCRIPTEN__
// In a browser the files live in memory until the page copies them to IndexedDB: every commit asks
// the page to, and the page does it as soon as the frame that wrote is over.
EM_JS(void, AskPageToSaveFile, (const char* file), {
  if (Module.memeSyncSoon) Module.memeSyncSoon(UTF8ToString(file));
});
int AskPageToSave(void* db) {
  AskPageToSaveFile(sqlite3_db_filename(static_cast<sqlite3*>(db), "main"));
  return 0;  // the commit goes ahead
}
// A browser's file system has no shared memory for WAL's index: the rollback journal instead.
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
#endif

// WAL lets another running copy read while this one writes, and with synchronous=NORMAL a commit that
// returned survives the process being killed without paying for a sync on every write.
bool SetUpForWriting(Opened& out, bool tableMissing) {
  sqlite3* db = out.db.get();
  if (sqlite3_db_readonly(db, "main") == 1) return true;
#ifdef __EMSCRIPTEN__
  sqlite3_commit_hook(db, AskPageToSave, db);
#endif
  std::string mode;
  // NORMAL first: a new file's switch to WAL is a transaction of its own, which FULL syncs once more.
  int rc = RunSetUp(db, "PRAGMA synchronous=NORMAL");
  if (rc == SQLITE_OK) rc = RunSetUp(db, kJournalMode, &mode);
  // Another copy starting at the same moment may have just created it.
  if (rc == SQLITE_OK && tableMissing) rc = RunSetUp(db, kCreateTable);
  if (rc == SQLITE_OK && out.legacy) {
    rc = AddChecksums(db, out.values);
    if (rc == SQLITE_OK) out.legacy = false;
  }
  if (rc != SQLITE_OK) Fail(out, rc);
  return rc == SQLITE_OK;
}

// Values are only ever written as 32-bit integers or texts, each with its checksum. A row that is
// neither, or whose checksum does not match, was changed behind the game's back: the file is damaged.
// Files of an earlier version have no checksums; their rows of other kinds were never read.
bool AddRow(sqlite3_stmt* stmt, Opened& out) {
  std::string key = ColumnText(stmt, 0);
  if (Characters(key) > ProgressStore::kMaxKeyCharacters || out.values.size() >= kMaxRows) return false;
  ProgressStore::Value value;
  switch (sqlite3_column_type(stmt, 1)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 wide = sqlite3_column_int64(stmt, 1);
      if (!out.legacy && (wide < INT32_MIN || wide > INT32_MAX)) return false;
      value = static_cast<int32_t>(std::clamp<sqlite3_int64>(wide, INT32_MIN, INT32_MAX));
      break;
    }
    case SQLITE_TEXT:
      value = ColumnText(stmt, 1);
      if (Characters(std::get<std::string>(value)) > ProgressStore::kMaxTextCharacters) return false;
      break;
    default:
      return out.legacy;
  }
  if (!out.legacy &&
      (sqlite3_column_type(stmt, 2) != SQLITE_INTEGER || sqlite3_column_int64(stmt, 2) != Checksum(key, value)))
    return false;
  out.values.emplace(std::move(key), std::move(value));
  return true;
}

void LoadValues(Opened& out) {
  std::string bad;
  const char* sql = out.legacy ? "SELECT key, value FROM kv" : "SELECT key, value, sum FROM kv";
  int rc = ForEachRow(out.db.get(), sql, [&](sqlite3_stmt* stmt) {
    if (!AddRow(stmt, out) && bad.empty()) bad = ColumnText(stmt, 0);
  });
  if (rc != SQLITE_OK) {
    Fail(out, rc);
  } else if (!bad.empty()) {
    out.values.clear();
    out.failure = Failure::kDamaged;
    out.why = "the row \"" + Printable(bad) + "\" is not one the game wrote (its checksum, type or size)";
  }
}

// Opens `name`, checks it is healthy and ours, and reads every value.
Opened OpenDatabase(const std::string& name, int flags, Log& log) {
  Opened out;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  out.db.reset(raw);  // a failed open still hands back a handle that must be closed
  if (rc != SQLITE_OK) {
    Fail(out, rc);
    return out;
  }
  WaitWhenBusy(raw, kBusyTimeoutMs);
  // The schema of a file is data, not code to trust: no functions from it, no writes to it by SQL.
  if (sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr) != SQLITE_OK ||
      sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) != SQLITE_OK)
    log.Line("progress store: SQLite does not take the settings that keep " + name +
             "'s schema from running code (" + sqlite3_errmsg(raw) + ")");
  bool tableMissing = false;
  if (!CheckHealth(out, tableMissing)) return out;
  // Read and checked before anything is written, so a damaged file is set aside as it was found.
  if (!tableMissing) LoadValues(out);
  if (out.failure == Failure::kNone) SetUpForWriting(out, tableMissing);
  return out;
}

// Reads the file without touching it or its journal: the last way to show the player their progress
// when the folder or file refuses writes.
Opened OpenForReadingOnly(const fs::path& file, Log& log) {
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(c >> 4) & 0xf];
      uri += kHex[c & 0xf];
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  return OpenDatabase(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, log);
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::string TypeName(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    default: return "not a file";
  }
}

// A path we cannot even look at counts as taken.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

#ifdef __EMSCRIPTEN__
constexpr const char* kCompanions[] = {"", "-journal"};
#else
constexpr const char* kCompanions[] = {"", "-wal", "-shm"};
#endif

// Never an existing name: renaming onto it would destroy an earlier damaged copy.
std::optional<fs::path> FreeAsideName(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + TimeStamp();
  for (int n = 1; n <= 1000; ++n) {
    std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    if (std::none_of(std::begin(kCompanions), std::end(kCompanions),
                     [&](const char* suffix) { return Exists(name + suffix); })) {
      return name;
    }
  }
  return std::nullopt;
}

// The journal files travel with the file: left behind, they would be replayed into the fresh store.
bool MoveAside(const fs::path& file, const fs::path& aside, std::string& why) {
  for (const char* suffix : kCompanions) {
    const fs::path from = file.string() + suffix;
    if (!Exists(from)) continue;
    std::error_code ec;
    fs::rename(from, aside.string() + suffix, ec);
    if (ec) {
      why = from.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

// A damaged journal's copy, kept beside the file for whoever wants to look at it (SQLite keeps what
// it can of the journal itself), and the notice for the player.
ProgressStore::Notice KeepJournalCopy(const fs::path& file, const std::string& journal, Log& log) {
  const std::optional<fs::path> free = FreeAsideName(file);
  std::string kept;
  if (free) {
    const std::string copy = free->string() + "-wal";
    std::ofstream out(copy, std::ios::binary);
    if (out.write(journal.data(), static_cast<std::streamsize>(journal.size())) && out.flush()) kept = copy;
  }
  log.Line("progress store: the journal of " + file.string() + " is damaged; the latest writes in it are lost" +
           (kept.empty() ? " (it could not be copied aside)" : "; a copy is kept as " + kept));
  return ProgressStore::Notice{ProgressStore::Notice::Kind::kJournalDamaged, file.string(), kept};
}

// Bigger than any store the game writes: damaged, and never read into memory.
bool TooBig(const fs::path& file, std::uintmax_t most) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  return !ec && size > most;
}

// A store that lives in memory only: the player hears that nothing will be kept.
Opened NotSaved(const fs::path& file, std::string why = "damaged, and it cannot be moved aside") {
  Opened none;
  none.notices.push_back({ProgressStore::Notice::Kind::kNotSaved, file.string(), std::move(why)});
  return none;
}

}  // namespace

Opened Connect(const fs::path& file, Log& log) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  // A FIFO would hang the first read, a device or a folder is nobody's progress: left as they are.
  const fs::file_type type = fs::status(file, ec).type();
  if (type != fs::file_type::not_found && type != fs::file_type::regular && !ec) {
    log.Line("progress store: " + file.string() + " is not a regular file (" + TypeName(type) +
             "); it is left as it is and progress is kept in memory for this session");
    return NotSaved(file, "not a regular file");
  }
  Opened opened;
  std::optional<std::string> damagedJournal;
  if (TooBig(file, kMaxFileBytes) || TooBig(file.string() + "-wal", kMaxJournalBytes)) {
    opened.failure = Failure::kDamaged;
    opened.why = "the file or its journal is bigger than any store the game writes";
  } else {
    opened = OpenDatabase(file.string(), kOpenFlags, log);
    if (opened.failure == Failure::kNone && sqlite3_db_readonly(opened.db.get(), "main") == 0) {
      std::string stuck;
      damagedJournal = DamagedJournal(opened.db.get(), file, stuck);
      if (!stuck.empty()) opened.failure = Failure::kUnavailable, opened.why = stuck;
    }
  }
  if (damagedJournal && opened.failure != Failure::kDamaged)
    opened.notices.push_back(KeepJournalCopy(file, *damagedJournal, log));
  if (opened.failure == Failure::kDamaged) {
    // Closing would fold the journal into the file; the copy we keep must be exactly what we found.
    if (opened.db &&
        sqlite3_db_config(opened.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) != SQLITE_OK)
      log.Line("progress store: the copy of " + file.string() + " set aside may take in its journal (" +
               sqlite3_errmsg(opened.db.get()) + ")");
    opened.db.reset();
    const std::optional<fs::path> free = FreeAsideName(file);
    const fs::path aside = free.value_or(fs::path());
    std::string why = "no free name";
    if (!free || !MoveAside(file, aside, why)) {
      log.Line("progress store: " + file.string() + " is damaged (" + opened.why +
               ") and cannot be moved aside (" + why + "); progress is kept in memory for this session");
      return NotSaved(file);
    }
    log.Line("progress store: " + file.string() + " is damaged (" + opened.why + "); moved it to " +
             aside.string() + " and started a fresh store");
    opened = OpenDatabase(file.string(), kOpenFlags, log);
    opened.notices.push_back({ProgressStore::Notice::Kind::kSetAside, file.string(), aside.string()});
  }
  if (opened.failure == Failure::kNone && sqlite3_db_readonly(opened.db.get(), "main") != 1) return opened;

  // Every write would fail alike, so say it once here and keep the progress in memory.
  std::string why = opened.failure == Failure::kNone ? "the file is read-only" : opened.why;
  std::vector<ProgressStore::Notice> notices = std::move(opened.notices);
  if (opened.failure != Failure::kNone) opened = Exists(file) ? OpenForReadingOnly(file, log) : Opened{};
  if (opened.db && opened.failure == Failure::kNone) {
    log.Line("progress store: cannot write " + file.string() + " (" + why +
             "); loaded it read-only, changes are kept in memory for this session");
    opened.db.reset();
    opened.notices = std::move(notices);
    opened.notices.push_back({ProgressStore::Notice::Kind::kNotSaved, file.string(), why});
    return opened;
  }
  log.Line("progress store: cannot open " + file.string() + " (" + why +
           "); progress is kept in memory for this session");
  Opened none = NotSaved(file, why);
  none.notices.insert(none.notices.begin(), notices.begin(), notices.end());
  return none;
}

}  // namespace meme::store
