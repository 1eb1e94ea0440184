/*
 * Carries the store's keys and values into SQLite statements and text columns back out, and shapes
 * text for the log. BindRow joins the parts: the key through BindText, the value through BindValue
 * by its type, then the Checksum of both. Text is bound without a copy, so the caller's key and
 * value must outlive the statement's use of them.
 */
#include "store/store_rows.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

namespace meme::store {

std::string Printable(std::string_view text, size_t most) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, a byte of 0x80 or more would be negative and pass for a control byte
    // below 0x20.
    const auto c = static_cast<unsigned char>(text[i]);
    // Checked only where a character starts, so none is split: with `most` 4, "abcde" gives
    // "abcd…".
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

size_t Characters(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

// SQLite treats a null pointer as SQL NULL, and an empty string_view may well carry one.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // SQLITE_STATIC makes SQLite keep the pointer itself: the bytes must stay put until the
  // statement is done with them or bound anew.
  return sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                           SQLITE_STATIC);
}

int BindValue(sqlite3_stmt* stmt, int index, const ProgressStore::Value& value) {
  if (const auto* number = std::get_if<int32_t>(&value)) return sqlite3_bind_int(stmt, index, *number);
  return BindText(stmt, index, std::get<std::string>(value));
}

int64_t Checksum(std::string_view key, const ProgressStore::Value& value) {
  uLong crc = crc32(0L, Z_NULL, 0);
  auto add = [&](const void* bytes, size_t size) {
    crc = crc32(crc, static_cast<const Bytef*>(bytes), static_cast<uInt>(size));
  };
  add(key.data(), key.size());
  // Keeps the key's end apart from what follows. Without it, key "a" with text "sb" and key "as"
  // with text "b" would both sum "assb".
  const unsigned char separator = 0;
  add(&separator, 1);
  if (const auto* number = std::get_if<int32_t>(&value)) {
    const auto bits = static_cast<uint32_t>(*number);
    // Shifts give the low byte first on any machine: 258 becomes 'i', 2, 1, 0, 0.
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

int BindRow(sqlite3_stmt* stmt, std::string_view key, const ProgressStore::Value* value) {
  int rc = BindText(stmt, 1, key);
  if (rc == SQLITE_OK && value) rc = BindValue(stmt, 2, *value);
  if (rc == SQLITE_OK && value) rc = sqlite3_bind_int64(stmt, 3, Checksum(key, *value));
  return rc;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  // The text is asked for before its size, since this call may convert the column and so change
  // the byte count. SQL NULL comes back as an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

StmtHandle Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) return nullptr;
  return StmtHandle(stmt);
}

bool RollBack(sqlite3* db) {
  // Autocommit is on when no transaction is open; a ROLLBACK would then fail though nothing is
  // left to undo.
  return sqlite3_get_autocommit(db) != 0 ||
         sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void WaitWhenBusy(sqlite3* db, int milliseconds) { (void)sqlite3_busy_timeout(db, milliseconds); }

}  // namespace meme::store
