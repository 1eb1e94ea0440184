// The journal (WAL) of the store's file, checked before anything is written: writes that SQLite
// would drop without a word are told to the player.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

namespace meme::store {

// The journal of `file` as it is, when it would lose writes that had returned. Read while this copy
// holds the write lock (so no other copy adds to it meanwhile) and before anything is written
// (which would write over what SQLite dropped); nothing when the lock cannot be had. `stuck` says
// why when the lock cannot be let go again: the connection is then of no use for writing.
std::optional<std::string> DamagedJournal(sqlite3* db, const std::filesystem::path& file, std::string& stuck);

}  // namespace meme::store
