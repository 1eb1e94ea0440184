// One owner of a data folder, whatever stands at the place of its lock and whatever is removed
// under it. flock locks belong to an open file, so two acquisitions in one process meet as two
// copies of the game would.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "store/data_folder_lock.h"

namespace meme::testing {
namespace {

namespace fs = std::filesystem;
using Outcome = DataFolderLock::Outcome;
using std::chrono::milliseconds;

class FolderLock : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("meme-lock-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::unique_ptr<DataFolderLock> Take(const fs::path& folder, Outcome& outcome, std::string& problem,
                                       milliseconds wait = milliseconds(0)) {
    return DataFolderLock::Acquire(folder, wait, outcome, problem);
  }
  Outcome OutcomeOf(const fs::path& folder) {
    Outcome outcome{};
    std::string problem;
    Take(folder, outcome, problem);
    return outcome;
  }
  fs::path root_;
};

TEST_F(FolderLock, ASecondCopyWaitsThenIsTurnedAwayAndGetsInOnceTheFirstEnds) {
  const fs::path data = root_ / "new" / "data";
  Outcome outcome{};
  std::string problem;
  auto first = Take(data, outcome, problem);
  ASSERT_EQ(outcome, Outcome::kOwned) << problem;
  EXPECT_TRUE(fs::is_directory(data));  // made where it was missing
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Take(data, outcome, problem, milliseconds(100)), nullptr);
  EXPECT_EQ(outcome, Outcome::kHeldElsewhere);
  EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(100));
  first.reset();
  EXPECT_NE(Take(data, outcome, problem), nullptr);
  EXPECT_EQ(outcome, Outcome::kOwned);
}

// The lock is the folder's own: the file "lock" of earlier builds is locked too where it can be, and
// whatever stands at its place, or its removal under a running copy, lets no second copy in.
TEST_F(FolderLock, NothingAtTheLockFilesPlaceLetsASecondCopyIn) {
  const fs::path data = root_ / "data", lock = data / "lock", elsewhere = root_ / "elsewhere.txt";
  const struct {
    const char* what;
    std::function<void()> before, whileOwned;
  } cases[] = {
      {"nothing", [] {}, [] {}},
      {"a folder", [&] { fs::create_directories(lock); }, [] {}},
      {"a dangling symbolic link", [&] { fs::create_symlink(root_ / "nowhere", lock); }, [] {}},
      {"a symbolic link to a file elsewhere", [&] { fs::create_symlink(elsewhere, lock); }, [] {}},
      {"an unreadable file",
       [&] {
         std::ofstream(lock) << "";
         fs::permissions(lock, fs::perms::none);
       },
       [] {}},
      {"the lock file removed while the first copy runs", [] {}, [&] { fs::remove(lock); }},
      {"the lock file replaced while the first copy runs", [] {},
       [&] {
         fs::remove(lock);
         std::ofstream(lock) << "";
       }},
  };
  for (const auto& c : cases) {
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(elsewhere) << "kept";
    c.before();
    Outcome outcome{};
    std::string problem;
    auto first = Take(data, outcome, problem);
    ASSERT_EQ(outcome, Outcome::kOwned) << c.what << ": " << problem;
    c.whileOwned();
    EXPECT_EQ(OutcomeOf(data), Outcome::kHeldElsewhere) << c.what;
    first.reset();
    EXPECT_EQ(OutcomeOf(data), Outcome::kOwned) << c.what;
    std::ifstream in(elsewhere);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept")
        << c.what << ": a link is not followed";
  }
}

// A copy of an earlier build holds the file "lock" only.
TEST_F(FolderLock, ACopyOfAnEarlierBuildIsSeen) {
  const fs::path data = root_ / "data";
  fs::create_directories(data);
  const int earlier = ::open((data / "lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(earlier, 0);
  ASSERT_EQ(::flock(earlier, LOCK_EX), 0);
  EXPECT_EQ(OutcomeOf(data), Outcome::kHeldElsewhere);
  ::close(earlier);
  EXPECT_EQ(OutcomeOf(data), Outcome::kOwned);
}

// A data folder that cannot be locked is a refusal that names what stands in the way, never a game
// without a lock; a link to a folder elsewhere is that folder, with its one lock.
TEST_F(FolderLock, AFolderThatCannotBeLockedIsRefusedNamingWhatStandsInTheWay) {
  std::ofstream(root_ / "file") << "";
  fs::create_symlink(root_ / "nowhere", root_ / "dangling");
  fs::create_symlink(root_ / "loop", root_ / "loop");
  fs::create_symlink(root_ / "file", root_ / "to-a-file");
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"file", "is a file, not a folder"},
      {"to-a-file", "is a file, not a folder"},
      {"dangling", "is a symbolic link to "},
      {"loop", "is a symbolic link to "},
      {"file/data", "cannot be"},
  };
  for (const auto& c : cases) {
    Outcome outcome{};
    std::string problem;
    EXPECT_EQ(Take(root_ / c.name, outcome, problem), nullptr) << c.name;
    EXPECT_EQ(outcome, Outcome::kUnavailable) << c.name;
    EXPECT_NE(problem.find((root_ / c.name).string()), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
  }
  EXPECT_FALSE(fs::exists(root_ / "nowhere"));

  fs::create_directories(root_ / "real");
  fs::create_symlink(root_ / "real", root_ / "link");
  Outcome outcome{};
  std::string problem;
  auto owner = Take(root_ / "link", outcome, problem);
  ASSERT_EQ(outcome, Outcome::kOwned) << problem;
  EXPECT_EQ(OutcomeOf(root_ / "real"), Outcome::kHeldElsewhere);
}

}  // namespace
}  // namespace meme::testing
