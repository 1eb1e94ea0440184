// The store's rows in SQLite, as opening the file and the store's writes share them: handles that
// close themselves, a key and its value bound to a statement, the checksum every row carries, and
// keys and texts made fit for a log line.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "store/progress_store.h"

namespace meme::store {

// A connection with a statement still open refuses to close; the second way closes it once the
// statement goes (and always answers SQLITE_OK).
struct DbCloser {
  void operator()(sqlite3* db) const {
    if (sqlite3_close(db) != SQLITE_OK) (void)sqlite3_close_v2(db);
  }
};
// Finalizing answers with the result of the statement's last step, which was read when it came.
struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { (void)sqlite3_finalize(stmt); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;
using ValueMap = std::map<std::string, ProgressStore::Value, std::less<>>;

// A key or text as a log line may carry it: control bytes escaped, at most `most` bytes (cut between
// characters).
std::string Printable(std::string_view text, size_t most = 64);
// Characters of UTF-8 text: the bytes that do not continue one.
size_t Characters(std::string_view text);

// Each SQLITE_OK or why not.
[[nodiscard]] int BindText(sqlite3_stmt* stmt, int index, std::string_view text);
[[nodiscard]] int BindValue(sqlite3_stmt* stmt, int index, const ProgressStore::Value& value);
// The checksum of a row: CRC-32 over the key, a zero byte, the value's type and its bytes (an
// integer as four little-endian bytes), so any changed bit of key, type or value shows.
int64_t Checksum(std::string_view key, const ProgressStore::Value& value);
// A key and its value with its checksum (or, without a value, the key alone) on `stmt`'s parameters
// 1 to 3; SQLITE_OK or why not. A statement stepped with a parameter that did not take would write
// NULL in its place.
[[nodiscard]] int BindRow(sqlite3_stmt* stmt, std::string_view key, const ProgressStore::Value* value);
std::string ColumnText(sqlite3_stmt* stmt, int column);
// Null when SQLite refuses the statement (sqlite3_errcode says why).
StmtHandle Prepare(sqlite3* db, const char* sql);
// Undoes the open transaction, if SQLite has not already (it does on a full disk); false when one is
// still open.
[[nodiscard]] bool RollBack(sqlite3* db);
// How long a statement waits out another copy of the game; SQLite takes it on any open connection.
void WaitWhenBusy(sqlite3* db, int milliseconds);

}  // namespace meme::store
