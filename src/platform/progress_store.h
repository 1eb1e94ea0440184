// The persistent key-value store that holds all of the player's progress.
//
// Keys are case-sensitive; a value is a 32-bit signed integer or a text. The store lives in one
// SQLite file (WAL journal, synchronous=NORMAL): a write is durable once the call returns, also
// when the process is killed right after it. Reads are served from memory.
//
// The store never takes the game down: a damaged or unreadable file is moved aside (kept next to
// the original, with a log line) and a fresh store starts; when the disk refuses a write (read-only,
// full) the value lives on in memory and the failure is logged, and once the disk takes writes again
// everything it missed is written in one transaction, so an action reaches the file whole or not at
// all even then.
//
// Every row carries a checksum of its key and value, so a value changed behind the game's back (a
// flipped bit that SQLite's own checks cannot see) marks the file as damaged. A file with anything
// beyond the game's one table (other tables, views, triggers) is not the game's and is set aside too;
// files that are not regular files (a folder, a FIFO, a device) are never opened.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace meme {

class Log;

class ProgressStore {
 public:
  // Opens or creates the store file `file` (its folder is created when missing).
  static std::unique_ptr<ProgressStore> Open(const std::filesystem::path& file, Log& log);
  // A store that keeps nothing beyond the process (tests, benchmarks).
  static std::unique_ptr<ProgressStore> InMemory(Log& log);

  virtual ~ProgressStore() = default;

  using Value = std::variant<int32_t, std::string>;

  virtual bool HasKey(std::string_view key) const = 0;
  // The stored integer; 0 when the key is absent or holds a text.
  virtual int32_t GetInt(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  // The stored text, or `fallback` when the key is absent or holds an integer.
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
  // The stored text, or nothing when the key is absent or holds an integer.
  virtual std::optional<std::string> FindString(std::string_view key) const = 0;
  virtual void SetString(std::string_view key, std::string_view text) = 0;
  // The stored value with its type, or nothing when absent (the automation driver reads this).
  virtual std::optional<Value> Find(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // The writes of one player action (a purchase and its reveal, an award and its payment …) land
  // together: all of them, or none if the game is killed before the action ends. Actions nest; the
  // outermost one commits.
  class Action {
   public:
    explicit Action(ProgressStore& store) : store_(store) { store_.BeginAction(); }
    ~Action() { store_.EndAction(); }
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

   private:
    ProgressStore& store_;
  };
  virtual void BeginAction() = 0;
  virtual void EndAction() = 0;

  // Moves the journal into the main file, so that the latest writes survive an OS crash too.
  // Called when the game goes to the background and when it quits.
  virtual void Checkpoint() = 0;
};

}  // namespace meme
