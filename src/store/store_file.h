// The store's file: opened, checked to be healthy and the game's own, read whole and set up for
// writing. A damaged file is moved aside, its journal with it, for a fresh start; one that refuses
// writes is read where it can be, and the store then lives in memory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "store/progress_store.h"
#include "store/store_rows.h"

namespace meme {

class Log;

namespace store {

// Long enough to ride out another running copy of the game committing its own write.
constexpr int kBusyTimeoutMs = 2000;

// A damaged file is moved aside; a file we merely cannot use right now (permissions, locks, I/O) is
// left exactly where it is, so a passing problem never costs the player their progress.
enum class Failure { kNone, kDamaged, kUnavailable };

struct Opened {
  DbHandle db;
  ValueMap values;
  Failure failure = Failure::kNone;
  std::string why;
  bool legacy = false;  // a file of an earlier version, without checksums: they are added
  std::vector<ProgressStore::Notice> notices;
};

// Opens the store file; a damaged one is moved aside for a fresh start, an unusable one is read if at
// all possible. The result has no database when the store can only live in memory.
Opened Connect(const std::filesystem::path& file, Log& log);

}  // namespace store
}  // namespace meme
