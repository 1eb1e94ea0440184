/*
 * Holds an exclusive flock on the folder's lock file for as long as the returned object lives.
 * Acquire opens the file and retries until it gets the lock or the wait runs out; the destructor
 * closes the descriptor, which lets the lock go.
 */
#include "platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace meme {

namespace {
constexpr auto kRetryStep = std::chrono::milliseconds(20);
}

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::chrono::milliseconds wait, Outcome& outcome) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const int fd = ::open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    outcome = Outcome::kUnavailable;
    return nullptr;
  }
  const auto giveUp = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // LOCK_NB makes flock return at once, so the deadline can be kept. Trying before looking at
    // the clock means a wait of zero still makes one attempt.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      outcome = Outcome::kOwned;
      return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
    }
    const bool held = errno == EWOULDBLOCK || errno == EINTR;
    if (!held || std::chrono::steady_clock::now() >= giveUp) {
      ::close(fd);
      outcome = held ? Outcome::kHeldElsewhere : Outcome::kUnavailable;
      return nullptr;
    }
    std::this_thread::sleep_for(kRetryStep);
  }
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace meme
