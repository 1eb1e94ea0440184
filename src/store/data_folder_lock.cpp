#include "store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

namespace meme {

namespace fs = std::filesystem;

namespace {

constexpr auto kRetryStep = std::chrono::milliseconds(20);

// What keeps `folder` from being opened as a folder, for the refusal's message: `opening` is the
// error of opening it, `making` that of making it where it was missing.
std::string Obstacle(const fs::path& folder, int opening, const std::error_code& making) {
  std::error_code ec;
  const fs::file_status self = fs::symlink_status(folder, ec);
  const fs::file_status target = fs::status(folder, ec);
  if (fs::is_symlink(self) && !fs::exists(target))
    return folder.string() + " is a symbolic link to " + fs::read_symlink(folder, ec).string() +
           ", which leads to no folder";
  if (fs::exists(target) && !fs::is_directory(target)) return folder.string() + " is a file, not a folder";
  if (opening == ENOENT && making) return folder.string() + " cannot be made: " + making.message();
  return folder.string() + " cannot be opened: " + std::strerror(opening);
}

// 0 once `fd` is locked by this copy, else the error: EWOULDBLOCK while another copy holds it.
int TryLock(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
  return errno == EINTR ? EWOULDBLOCK : errno;
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const fs::path& folder,
                                                        std::chrono::milliseconds wait, Outcome& outcome,
                                                        std::string& problem) {
  std::error_code making;
  fs::create_directories(folder, making);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    outcome = Outcome::kUnavailable;
    problem = Obstacle(folder, errno, making);
    return nullptr;
  }
  // Not followed where it is a link, and passed over where it cannot be opened (a folder, a link, a
  // file this user may not write, a read-only folder).
  const int earlier = ::open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  std::unique_ptr<DataFolderLock> lock(new DataFolderLock(fd, earlier));
  const auto giveUp = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const int error = TryLock(fd);
    const int earlierError = error || earlier < 0 ? 0 : TryLock(earlier);
    if (error == 0 && earlierError != EWOULDBLOCK) {
      outcome = Outcome::kOwned;
      return lock;
    }
    if (error != 0 && error != EWOULDBLOCK) {
      outcome = Outcome::kUnavailable;
      problem = folder.string() + " cannot be locked: " + std::strerror(error);
      return nullptr;
    }
    if (std::chrono::steady_clock::now() >= giveUp) {
      outcome = Outcome::kHeldElsewhere;
      return nullptr;
    }
    std::this_thread::sleep_for(kRetryStep);
  }
}

DataFolderLock::~DataFolderLock() {
  if (earlierBuildsFile_ >= 0) ::close(earlierBuildsFile_);
  ::close(folder_);
}

}  // namespace meme
