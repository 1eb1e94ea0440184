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
// beyond the game's one table exactly as the game declares it (other tables, views, triggers,
// constraints, other column types), or with a key, a text or a size the game could never write, is
// not the game's and is set aside too; files that are not regular files (a folder, a FIFO, a device)
// are never opened. A journal that holds writes past a damaged frame (SQLite would drop them
// silently) is kept aside in a copy, and the player is told (TakeNotices).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

  // What the player must be told of the store, each at most once a session.
  struct Notice {
    enum class Kind {
      kSetAside,        // the file was damaged: moved to `detail`, a fresh store started
      kJournalDamaged,  // the journal was damaged: the latest writes are lost, a copy kept at `detail`
      kNotSaved,        // the file cannot be written at all: nothing of this session will be kept
      kSavingFails,     // writes are refused for now (`detail`: the disk's error); kept in memory
      kSavingWorks,     // after kSavingFails: everything is saved again
    };
    Kind kind;
    std::string file;
    std::string detail;
  };
  // The notices since the last call, oldest first (a store that can fail in no such way has none).
  virtual std::vector<Notice> TakeNotices() { return {}; }

  // The longest key and text the store keeps (a text field takes at most 4,096 characters): a
  // longer one is never written, and a file that holds one is damaged.
  static constexpr size_t kMaxKeyCharacters = 256;
  static constexpr size_t kMaxTextCharacters = 16'384;
};

}  // namespace meme
