// One running copy of the game owns its data folder. Two copies working on one progress store would
// each serve reads from their own memory and overwrite the other's changes (a box bought in one copy
// would come back in the other), so a second copy is turned away before it opens the store.
//
// The lock is an OS file lock on the file "lock" in the folder: held while the copy runs, released
// by the OS when it ends, also when it is killed.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

namespace meme {

class DataFolderLock {
 public:
  enum class Outcome {
    kOwned,         // this copy owns the folder
    kHeldElsewhere, // another running copy owns it, and did not let go within the wait
    kUnavailable,   // no lock can be made there (a read-only folder): the store copes on its own
  };
  // Tries to own `folder` (created when missing), waiting up to `wait` for another copy to end.
  static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                 std::chrono::milliseconds wait, Outcome& outcome);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace meme
