// What the drills share: a folder of their own, a child process that reports through a pipe, the
// store checked after a kill.
#pragma once

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace meme::drill {

inline std::filesystem::path TempFolder(const std::string& prefix) {
  std::string templ = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  if (!mkdtemp(templ.data())) {
    std::cerr << "cannot make a folder for the drill\n";
    std::exit(2);
  }
  return templ;
}

// A count from the command line: a positive whole number, or the default.
inline long Count(int argc, char** argv, int index, long fallback) {
  if (argc <= index) return fallback;
  char* end = nullptr;
  const long n = std::strtol(argv[index], &end, 10);
  if (*end != '\0' || n <= 0) {
    std::cerr << argv[0] << ": \"" << argv[index] << "\" is not a positive whole number\n";
    std::exit(2);
  }
  return n;
}

// SQLite's own check of the file's structure: "ok", or what it found.
inline std::string QuickCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    result.clear();
    sqlite3_exec(
        db, "PRAGMA quick_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0] ? values[0] : "(null)";
          return 0;
        },
        &result, nullptr);
  }
  sqlite3_close(db);
  return result;
}

// Kills the child at once and reaps it.
inline void KillNow(pid_t child) {
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
}

}  // namespace meme::drill
