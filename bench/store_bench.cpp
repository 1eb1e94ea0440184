// One progress store write against the bare SQLite upsert it is built on: the store's own work
// (memory copy, error tracking) should add no more than a fifth on top.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/log.h"
#include "store/progress_store.h"

namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    path_ = fs::temp_directory_path() /
            ("meme-store-bench-" + std::to_string(getpid()) + "-" + std::to_string(random()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

void StoreSetInt(benchmark::State& state) {
  TempFolder folder;
  meme::Log log(false);
  auto store = meme::ProgressStore::Open(folder / "progress.db", log);
  store->SetInt("coins", 0);
  int32_t value = 0;
  for (auto _ : state) store->SetInt("coins", ++value);
  if (!log.Lines().empty()) state.SkipWithError(log.Lines().front().c_str());
}
BENCHMARK(StoreSetInt);

// The same file setup and statement the store uses, without the store around it.
void RawUpsert(benchmark::State& state) {
  TempFolder folder;
  sqlite3* db = nullptr;
  sqlite3_open_v2((folder / "raw.db").c_str(), &db,
                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_busy_timeout(db, 2000);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
               "INSERT INTO kv VALUES('coins', 0);",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v3(
      db, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
      -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  int32_t value = 0;
  for (auto _ : state) {
    sqlite3_bind_text(upsert, 1, "coins", 5, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, ++value);
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_close(db);
}
BENCHMARK(RawUpsert);

}  // namespace

BENCHMARK_MAIN();
