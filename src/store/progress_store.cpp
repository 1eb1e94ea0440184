#include "store/progress_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <utility>

#include "core/log.h"
#include "store/store_file.h"
#include "store/store_rows.h"

namespace meme {

namespace {

using store::BindRow;
using store::Characters;
using store::DbHandle;
using store::kBusyTimeoutMs;
using store::Opened;
using store::Prepare;
using store::Printable;
using store::StmtHandle;
using store::ValueMap;
using store::WaitWhenBusy;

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
    WaitWhenBusy(db_.get(), kBusyTimeoutMs);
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
  if (BindRow(stmt, key, value) != SQLITE_OK) {
    lastError_ = sqlite3_errmsg(db_.get());
    return false;
  }
  return Run(stmt);
}

bool SqliteProgressStore::Exec(const char* sql) {
  const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) lastError_ = sqlite3_errmsg(db_.get());
  return rc == SQLITE_OK;
}

// Keeps the error that made it necessary as the one to tell. One that will not roll back leaves the
// connection in its transaction: the next BEGIN fails and the writes wait in memory, as for any
// write the file refuses.
void SqliteProgressStore::RollBack() {
  if (!store::RollBack(db_.get()))
    log_.LineOnce("progress store rollback",
                  "progress store: a rollback in " + name_ + " failed (" + sqlite3_errmsg(db_.get()) + ")");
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
  (void)sqlite3_reset(stmt);  // it answers with the step's result, read just above
  return rc == SQLITE_DONE;
}

// One line when the file starts refusing writes and one when it takes them again; never a line per write.
void SqliteProgressStore::StartFailing() {
  failing_ = true;
  refusedWrites_ = 1;
  // While the file refuses writes, a write must not stall the game for the whole busy timeout.
  WaitWhenBusy(db_.get(), 0);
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
  WaitWhenBusy(db_.get(), kBusyTimeoutMs);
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
  return std::make_unique<SqliteProgressStore>(log, file.string(), store::Connect(file, log));
}

std::unique_ptr<ProgressStore> ProgressStore::InMemory(Log& log) {
  return std::make_unique<SqliteProgressStore>(log, "memory", Opened{});
}

}  // namespace meme
