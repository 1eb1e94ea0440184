// One running copy of the game owns its data folder. Two copies working on one progress store would
// each serve reads from their own memory and overwrite the other's changes (a box bought in one copy
// would come back in the other), so a second copy is turned away before it opens the store.
//
// The lock is an OS lock (flock) on the data folder itself, held while the copy runs and released by
// the OS when it ends, also when it is killed. The folder is locked rather than a file in it: a lock
// file can be deleted under a running copy, or never be made (a folder or a symbolic link standing at
// its place), and the next copy would take a fresh lock and play on the same store at the same time.
// The folder cannot go while the store is in it, and nothing else can stand at its place meanwhile.
// A folder that cannot be locked is never played without a lock: the copy is refused.
//
// Copies of earlier builds locked the file "lock" in the folder instead. It is locked too, where it
// can be, so that such a copy still running across an upgrade and this one see each other; whatever
// stands there instead is passed over, the folder's own lock is the one that counts.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace meme {

class DataFolderLock {
 public:
  enum class Outcome {
    kOwned,          // this copy owns the folder
    kHeldElsewhere,  // another running copy owns it, and did not let go within the wait
    kUnavailable,    // the folder cannot be made, opened or locked: `problem` names what stands in the way
  };
  // Tries to own `folder` (created when missing), waiting up to `wait` for another copy to end.
  [[nodiscard]] static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                               std::chrono::milliseconds wait,
                                                               Outcome& outcome, std::string& problem);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  DataFolderLock(int folder, int earlierBuildsFile)
      : folder_(folder), earlierBuildsFile_(earlierBuildsFile) {}
  int folder_;
  int earlierBuildsFile_;  // -1 where no such file can be
};

}  // namespace meme
