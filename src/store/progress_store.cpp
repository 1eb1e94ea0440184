#include "store/progress_store.h"

#include <sqlite3.h>
#include <zlib.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "core/log.h"

namespace meme {

namespace {

namespace fs = std::filesystem;

// Long enough to ride out another running copy of the game committing its own write.
constexpr int kBusyTimeoutMs = 2000;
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

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;
using ValueMap = std::map<std::string, ProgressStore::Value, std::less<>>;

// A damaged file is moved aside; a file we merely cannot use right now (permissions, locks, I/O) is
// left exactly where it is, so a passing problem never costs the player their progress.
enum class Failure { kNone, kDamaged, kUnavailable };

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

// A key or text as a log line may carry it: control bytes escaped, at most `most` bytes (cut between
// characters).
std::string Printable(std::string_view text, size_t most = 64) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (out.size() >= most && (c & 0xc0) != 0x80) return out + "…";
    if (c < 0x20 || c == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Characters of UTF-8 text: the bytes that do not continue one.
size_t Characters(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

// SQLite treats a null pointer as SQL NULL, and an empty string_view may well carry one.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

void BindValue(sqlite3_stmt* stmt, int index, const ProgressStore::Value& value) {
  if (const auto* number = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(stmt, index, *number);
  } else {
    BindText(stmt, index, std::get<std::string>(value));
  }
}

// The checksum of a row: CRC-32 over the key, a zero byte, the value's type and its bytes (an
// integer as four little-endian bytes), so any changed bit of key, type or value shows.
int64_t Checksum(std::string_view key, const ProgressStore::Value& value) {
  uLong crc = crc32(0L, Z_NULL, 0);
  auto add = [&](const void* bytes, size_t size) {
    crc = crc32(crc, static_cast<const Bytef*>(bytes), static_cast<uInt>(size));
  };
  add(key.data(), key.size());
  const unsigned char separator = 0;
  add(&separator, 1);
  if (const auto* number = std::get_if<int32_t>(&value)) {
    const auto bits = static_cast<uint32_t>(*number);
    const unsigned char bytes[] = {'i', static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                   static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    add(bytes, sizeof bytes);
  } else {
    const std::string& text = std::get<std::string>(value);
    const unsigned char tag = 's';
    add(&tag, 1);
    add(text.data(), text.size());
  }
  return static_cast<int64_t>(crc);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

StmtHandle Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  return StmtHandle(stmt);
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

struct Opened {
  DbHandle db;
  ValueMap values;
  Failure failure = Failure::kNone;
  std::string why;
  bool legacy = false;  // a file of an earlier version, without checksums: they are added
  std::vector<ProgressStore::Notice> notices;
};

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
    BindText(update.get(), 1, it->first);
    BindValue(update.get(), 2, it->second);
    sqlite3_bind_int64(update.get(), 3, Checksum(it->first, it->second));
    rc = sqlite3_step(update.get()) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    sqlite3_reset(update.get());
  }
  // Rows the game never wrote (neither an integer nor a text) were never read either.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "DELETE FROM kv WHERE sum IS NULL; COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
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
  int rc = RunSetUp(db, kJournalMode, &mode);
  if (rc == SQLITE_OK) rc = RunSetUp(db, "PRAGMA synchronous=NORMAL");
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
Opened OpenDatabase(const std::string& name, int flags) {
  Opened out;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  out.db.reset(raw);  // a failed open still hands back a handle that must be closed
  if (rc != SQLITE_OK) {
    Fail(out, rc);
    return out;
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // The schema of a file is data, not code to trust: no functions from it, no writes to it by SQL.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  bool tableMissing = false;
  if (!CheckHealth(out, tableMissing)) return out;
  // Read and checked before anything is written, so a damaged file is set aside as it was found.
  if (!tableMissing) LoadValues(out);
  if (out.failure == Failure::kNone) SetUpForWriting(out, tableMissing);
  return out;
}

// Reads the file without touching it or its journal: the last way to show the player their progress
// when the folder or file refuses writes.
Opened OpenForReadingOnly(const fs::path& file) {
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
  return OpenDatabase(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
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

// ---- the journal ----------------------------------------------------------------------------
//
// SQLite replays a journal (WAL) frame by frame while each frame's salts and running checksum hold,
// and silently drops the rest. A kill leaves at most the frames of a transaction that had not
// committed (its write never returned), the last one perhaps without its page. Anything else past
// the first broken frame (a frame of the same generation that ends a transaction, or a file cut in
// the middle of a frame) means writes that had returned are lost: damage to tell the player of.

constexpr uint32_t kWalMagic = 0x377f0682;  // with the low bit set: checksums of big-endian words
constexpr size_t kWalHeader = 32, kWalFrameHeader = 24;

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// SQLite's running checksum over `bytes` (a multiple of 8), from `sum`.
void WalChecksum(const unsigned char* bytes, size_t size, bool bigEndianWords, std::array<uint32_t, 2>& sum) {
  for (size_t i = 0; i + 8 <= size; i += 8) {
    const auto word = [&](size_t at) {
      const unsigned char* p = bytes + at;
      return bigEndianWords ? BigEndian32(p)
                            : (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[0]};
    };
    sum[0] += word(i) + sum[1];
    sum[1] += word(i + 4) + sum[0];
  }
}

bool JournalLosesWrites(const std::string& bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < kWalHeader) return false;  // nothing was ever written into it
  const uint32_t magic = BigEndian32(data);
  const uint32_t pageSize = BigEndian32(data + 8);
  const bool bigEndianWords = (magic & 1u) != 0;
  std::array<uint32_t, 2> sum{0, 0};
  WalChecksum(data, kWalHeader - 8, bigEndianWords, sum);
  const bool headerOk = (magic & ~1u) == kWalMagic && pageSize >= 512 && pageSize <= 65536 &&
                        (pageSize & (pageSize - 1)) == 0 && sum[0] == BigEndian32(data + 24) &&
                        sum[1] == BigEndian32(data + 28);
  // A header is written whole before any frame: a broken one with frames behind it drops them all.
  if (!headerOk) return bytes.size() > kWalHeader;
  const size_t frame = kWalFrameHeader + pageSize;
  const size_t tail = (bytes.size() - kWalHeader) % frame;
  if (tail != 0 && tail != kWalFrameHeader) return true;  // cut inside a frame: no kill does that
  bool broken = false;
  for (size_t at = kWalHeader; at + frame <= bytes.size(); at += frame) {
    const unsigned char* f = data + at;
    const bool sameGeneration = std::equal(f + 8, f + 16, data + 16);
    if (broken) {
      if (sameGeneration && BigEndian32(f + 4) != 0) return true;  // a commit SQLite will not replay
      continue;
    }
    WalChecksum(f, 8, bigEndianWords, sum);
    WalChecksum(f + kWalFrameHeader, pageSize, bigEndianWords, sum);
    broken = !sameGeneration || sum[0] != BigEndian32(f + 16) || sum[1] != BigEndian32(f + 20);
  }
  return false;
}

// The journal as it is, when it would lose writes. Read while this copy holds the write lock (so no
// other copy adds to it meanwhile) and before anything is written (which would write over what
// SQLite dropped); nothing when the lock cannot be had.
std::optional<std::string> DamagedJournal(sqlite3* db, const fs::path& file) {
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return std::nullopt;
  std::ifstream in(file.string() + "-wal", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  if (!JournalLosesWrites(bytes)) return std::nullopt;
  return bytes;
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

// Opens the store file; a damaged one is moved aside for a fresh start, an unusable one is read if at
// all possible. The result has no database when the store can only live in memory.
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
    opened = OpenDatabase(file.string(), kOpenFlags);
    if (opened.failure == Failure::kNone && sqlite3_db_readonly(opened.db.get(), "main") == 0)
      damagedJournal = DamagedJournal(opened.db.get(), file);
  }
  if (damagedJournal && opened.failure != Failure::kDamaged)
    opened.notices.push_back(KeepJournalCopy(file, *damagedJournal, log));
  if (opened.failure == Failure::kDamaged) {
    // Closing would fold the journal into the file; the copy we keep must be exactly what we found.
    if (opened.db) sqlite3_db_config(opened.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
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
    opened = OpenDatabase(file.string(), kOpenFlags);
    opened.notices.push_back({ProgressStore::Notice::Kind::kSetAside, file.string(), aside.string()});
  }
  if (opened.failure == Failure::kNone && sqlite3_db_readonly(opened.db.get(), "main") != 1) return opened;

  // Every write would fail alike, so say it once here and keep the progress in memory.
  std::string why = opened.failure == Failure::kNone ? "the file is read-only" : opened.why;
  std::vector<ProgressStore::Notice> notices = std::move(opened.notices);
  if (opened.failure != Failure::kNone) opened = Exists(file) ? OpenForReadingOnly(file) : Opened{};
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

class SqliteProgressStore final : public ProgressStore {
 public:
  SqliteProgressStore(Log& log, std::string name, Opened opened);
  ~SqliteProgressStore() override;

  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  int32_t GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int32_t value) override { Set(key, value); }
  std::string GetString(std::string_view key, std::string_view fallback) const override;
  std::optional<std::string> FindString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view text) override { Set(key, std::string(text)); }
  std::optional<Value> Find(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void BeginAction() override;
  void EndAction() override;
  void Checkpoint() override;
  std::vector<Notice> TakeNotices() override { return std::exchange(notices_, {}); }

 private:
  const Value* Get(std::string_view key) const;
  void Set(std::string_view key, Value value);
  bool PrepareStatements();
  void Persist(std::string_view key, const Value* value);
  void PersistClear();
  bool Write(std::string_view key, const Value* value);
  bool Run(sqlite3_stmt* stmt);
  bool Exec(const char* sql);
  void RollBack();
  void StartFailing();
  void CatchUp();

  Log& log_;
  std::string name_;
  ValueMap values_;
  DbHandle db_;
  StmtHandle upsert_;
  StmtHandle erase_;
  StmtHandle clear_;
  // What the file still lacks after writes it refused: written, all in one transaction, as soon as
  // it accepts writes again and no action is under way, so that each action lands whole.
  std::set<std::string, std::less<>> unsaved_;
  bool unsavedClear_ = false;
  // The open action's transaction and what it wrote, to be written again should its commit fail.
  int actionDepth_ = 0;
  bool inTransaction_ = false;
  std::set<std::string, std::less<>> actionKeys_;
  bool actionCleared_ = false;
  bool failing_ = false;
  int refusedWrites_ = 0;
  std::string lastError_;
  std::vector<Notice> notices_;
  bool toldFailing_ = false;  // the player heard saving fails; they hear once when it works again
};

SqliteProgressStore::SqliteProgressStore(Log& log, std::string name, Opened opened)
    : log_(log),
      name_(std::move(name)),
      values_(std::move(opened.values)),
      db_(std::move(opened.db)),
      notices_(std::move(opened.notices)) {
  if (db_ && !PrepareStatements()) {
    log_.Line("progress store: cannot prepare writes to " + name_ + " (" + sqlite3_errmsg(db_.get()) +
              "); progress is kept in memory for this session");
    upsert_.reset();
    erase_.reset();
    clear_.reset();
    db_.reset();
  }
}

SqliteProgressStore::~SqliteProgressStore() {
  if (!db_) return;
  if (actionDepth_ > 0) {
    actionDepth_ = 1;
    EndAction();
  }
  if (failing_) {
    // Last chance for the refused writes, and worth the full wait.
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    CatchUp();
    if (failing_) {
      log_.Line("progress store: " + std::to_string(unsaved_.size() + (unsavedClear_ ? 1 : 0)) +
                " changes could not be saved to " + name_ + " (" + lastError_ + ")");
    }
  }
  Checkpoint();
}

bool SqliteProgressStore::PrepareStatements() {
  sqlite3* db = db_.get();
  upsert_ = Prepare(db,
                    "INSERT INTO kv(key, value, sum) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value, sum = excluded.sum");
  erase_ = Prepare(db, "DELETE FROM kv WHERE key = ?1");
  clear_ = Prepare(db, "DELETE FROM kv");
  return upsert_ && erase_ && clear_;
}

const ProgressStore::Value* SqliteProgressStore::Get(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int32_t SqliteProgressStore::GetInt(std::string_view key) const {
  const Value* value = Get(key);
  const auto* number = value ? std::get_if<int32_t>(value) : nullptr;
  return number ? *number : 0;
}

std::string SqliteProgressStore::GetString(std::string_view key, std::string_view fallback) const {
  std::optional<std::string> text = FindString(key);
  return text ? std::move(*text) : std::string(fallback);
}

std::optional<std::string> SqliteProgressStore::FindString(std::string_view key) const {
  const Value* value = Get(key);
  const auto* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<ProgressStore::Value> SqliteProgressStore::Find(std::string_view key) const {
  const Value* value = Get(key);
  return value ? std::optional<Value>(*value) : std::nullopt;
}

void SqliteProgressStore::Set(std::string_view key, Value value) {
  const auto* text = std::get_if<std::string>(&value);
  if (Characters(key) > kMaxKeyCharacters || (text && Characters(*text) > kMaxTextCharacters)) {
    log_.Line("progress store: the key \"" + Printable(key) + "\" or its text is longer than the store keeps; not written");
    return;
  }
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  Persist(key, &it->second);
}

void SqliteProgressStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  Persist(key, nullptr);
}

void SqliteProgressStore::DeleteAll() {
  values_.clear();
  PersistClear();
}

// Memory is already up to date; this brings the file level with it for one key. While the file
// refuses writes the key waits for the catch-up, which never runs in the middle of an action.
void SqliteProgressStore::Persist(std::string_view key, const Value* value) {
  if (!db_) return;
  if (failing_) {
    unsaved_.emplace(key);
    if (actionDepth_ == 0) CatchUp();
    return;
  }
  if (inTransaction_) actionKeys_.emplace(key);
  if (Write(key, value)) return;
  unsaved_.emplace(key);
  StartFailing();
}

void SqliteProgressStore::PersistClear() {
  if (!db_) return;
  unsaved_.clear();  // the clear wipes those keys from the file anyway
  if (failing_) {
    unsavedClear_ = true;
    if (actionDepth_ == 0) CatchUp();
    return;
  }
  if (inTransaction_) actionCleared_ = true;
  if (Run(clear_.get())) return;
  unsavedClear_ = true;
  StartFailing();
}

bool SqliteProgressStore::Write(std::string_view key, const Value* value) {
  sqlite3_stmt* stmt = value ? upsert_.get() : erase_.get();
  BindText(stmt, 1, key);
  if (value) {
    BindValue(stmt, 2, *value);
    sqlite3_bind_int64(stmt, 3, Checksum(key, *value));
  }
  return Run(stmt);
}

bool SqliteProgressStore::Exec(const char* sql) {
  const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) lastError_ = sqlite3_errmsg(db_.get());
  return rc == SQLITE_OK;
}

// Undoes the open transaction, if SQLite has not already (it does on a full disk), keeping the error
// that made it necessary as the one to tell.
void SqliteProgressStore::RollBack() {
  if (sqlite3_get_autocommit(db_.get()) == 0) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteProgressStore::BeginAction() {
  if (actionDepth_++ > 0 || !db_ || failing_) return;
  inTransaction_ = Exec("BEGIN IMMEDIATE");
  // The action's writes then wait in memory and reach the file together once it ends.
  if (!inTransaction_) StartFailing();
}

void SqliteProgressStore::EndAction() {
  if (actionDepth_ == 0 || --actionDepth_ > 0) return;
  if (inTransaction_) {
    inTransaction_ = false;
    if (!failing_ && Exec("COMMIT")) {
      actionKeys_.clear();
      actionCleared_ = false;
      return;
    }
    // Memory keeps the whole action; the file gets it again, whole, once it takes writes.
    RollBack();
    if (actionCleared_) unsavedClear_ = true;
    unsaved_.insert(actionKeys_.begin(), actionKeys_.end());
    actionKeys_.clear();
    actionCleared_ = false;
    if (!failing_) StartFailing();
  }
  if (failing_) CatchUp();
}

// Each statement is its own transaction: once it returns the write sits in the journal, which
// survives the process being killed.
bool SqliteProgressStore::Run(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_.get());
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE;
}

// One line when the file starts refusing writes and one when it takes them again; never a line per write.
void SqliteProgressStore::StartFailing() {
  failing_ = true;
  refusedWrites_ = 1;
  // While the file refuses writes, a write must not stall the game for the whole busy timeout.
  sqlite3_busy_timeout(db_.get(), 0);
  log_.Line("progress store: cannot save to " + name_ + " (" + lastError_ +
            "); changes are kept in memory and saved once it works again");
  if (toldFailing_) return;
  toldFailing_ = true;
  notices_.push_back({Notice::Kind::kSavingFails, name_, lastError_});
}

// Everything the file lacks, in one transaction: memory holds whole actions only (this never runs
// inside one), so the file goes from one whole state to the next, never to half of an action.
void SqliteProgressStore::CatchUp() {
  bool saved = Exec("BEGIN IMMEDIATE");
  if (saved && unsavedClear_) saved = Run(clear_.get());
  for (auto it = unsaved_.begin(); saved && it != unsaved_.end(); ++it) saved = Write(*it, Get(*it));
  if (saved) saved = Exec("COMMIT");
  if (!saved) {
    RollBack();
    ++refusedWrites_;
    return;
  }
  unsaved_.clear();
  unsavedClear_ = false;
  failing_ = false;
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  log_.Line("progress store: saving to " + name_ + " works again (" + std::to_string(refusedWrites_) +
            " writes were refused meanwhile, all saved now)");
  if (toldFailing_ && std::none_of(notices_.begin(), notices_.end(),
                                   [](const Notice& n) { return n.kind == Notice::Kind::kSavingWorks; }))
    notices_.push_back({Notice::Kind::kSavingWorks, name_, {}});
}

void SqliteProgressStore::Checkpoint() {
  if (!db_ || inTransaction_) return;
  const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    log_.Line("progress store: checkpoint of " + name_ + " failed (" + sqlite3_errmsg(db_.get()) + ")");
  }
}

}  // namespace

std::unique_ptr<ProgressStore> ProgressStore::Open(const std::filesystem::path& file, Log& log) {
  return std::make_unique<SqliteProgressStore>(log, file.string(), Connect(file, log));
}

std::unique_ptr<ProgressStore> ProgressStore::InMemory(Log& log) {
  return std::make_unique<SqliteProgressStore>(log, "memory", Opened{});
}

}  // namespace meme
