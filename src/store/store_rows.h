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

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;
using ValueMap = std::map<std::string, ProgressStore::Value, std::less<>>;

// A key or text as a log line may carry it: control bytes escaped, at most `most` bytes (cut between
// characters).
std::string Printable(std::string_view text, size_t most = 64);
// Characters of UTF-8 text: the bytes that do not continue one.
size_t Characters(std::string_view text);

void BindText(sqlite3_stmt* stmt, int index, std::string_view text);
void BindValue(sqlite3_stmt* stmt, int index, const ProgressStore::Value& value);
// The checksum of a row: CRC-32 over the key, a zero byte, the value's type and its bytes (an
// integer as four little-endian bytes), so any changed bit of key, type or value shows.
int64_t Checksum(std::string_view key, const ProgressStore::Value& value);
std::string ColumnText(sqlite3_stmt* stmt, int column);
StmtHandle Prepare(sqlite3* db, const char* sql);

}  // namespace meme::store
