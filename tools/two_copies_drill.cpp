// The two-copies drill: two copies of the real game (headless, each buying and opening a box) are
// started together on one empty data folder, N times. Each copy either waits for the other and
// runs, or exits 4 with its message; never does a copy play on with its progress kept only in
// memory, or without the folder's lock, and the crystals spent are exactly those of the copies that
// ran.
//
//   meme_two_copies_drill N [GAME]
//
// The rounds go in eights. Four are plain starts, where the fourth has the first copy hold the folder
// for longer than the second one waits (5 s of frames, as measured on this machine), so both ways
// out are taken. In the next three the copy that owns the folder holds it until the other has been
// turned away (then it is killed): with a folder, then a dangling symbolic link, at the place of the
// lock file of earlier builds ("lock"), and with that file removed under the first copy. The eighth
// has a dangling symbolic link for the data folder: both copies are refused, naming it, and nothing
// is written anywhere.
#include <spawn.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "drill_support.h"
#include "core/log.h"
#include "progress/keys.h"
#include "store/progress_store.h"

extern char** environ;

namespace meme::drill {
namespace {

namespace keys = progress;

struct Copy {
  pid_t pid = -1;
  std::filesystem::path errors;
  int code = -1;
};

Copy Start(const std::string& game, const std::filesystem::path& data, const std::filesystem::path& script,
           const std::filesystem::path& errors) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // --verbose: the store's own lines (a file it could not open, a session kept in memory) reach the
  // copy's standard error, where the drill looks for them.
  std::array<std::string, 8> args{game,      "--headless",    "--verbose", "--data-dir", data.string(),
                                  "--script", script.string(), "--seed=3"};
  std::array<char*, 9> argv{};
  for (size_t i = 0; i < args.size(); ++i) argv[i] = args[i].data();
  Copy c;
  c.errors = errors;
  if (posix_spawn(&c.pid, game.c_str(), &files, nullptr, argv.data(), environ) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return c;
}

void Wait(Copy& c) {
  int status = 0;
  if (c.pid > 0 && waitpid(c.pid, &status, 0) == c.pid && WIFEXITED(status)) c.code = WEXITSTATUS(status);
  c.pid = -1;
}

// True once the copy has ended (its code then set), without waiting for it.
bool Ended(Copy& c) {
  int status = 0;
  if (c.pid <= 0 || waitpid(c.pid, &status, WNOHANG) != c.pid) return c.pid <= 0;
  c.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  c.pid = -1;
  return true;
}

bool Appears(const std::filesystem::path& file, std::chrono::steady_clock::time_point until) {
  while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return std::filesystem::exists(file);
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A copy's script: buy a box and open it, then hold the folder for `holdFrames`. With `bought`, the
// copy takes a screenshot there once it has bought, which tells the drill.
void WriteScript(const std::filesystem::path& file, int holdFrames,
                 const std::filesystem::path& bought = {}) {
  std::ofstream(file) << "scene menu\nframes 1\ncall @BoxManager.SetObjectOpenBox 0\n"
                         "call @BoxManager.OpenBox\n"
                      << (bought.empty() ? "" : "screenshot " + bought.string() + "\n") << "frames "
                      << holdFrames << "\n";
}

struct Balance {
  int32_t crystals = 0, boxes = 0;
};

Balance Read(const std::filesystem::path& data) {
  Log log(false);
  auto store = ProgressStore::Open(data / "progress.db", log);
  return {store->GetInt(keys::kKristal), store->GetInt(keys::kOpenBox)};
}

// One copy alone: the starting balance, a box's price and the frames that take 5 s.
bool Calibrate(const std::string& game, const std::filesystem::path& work, Balance& start, int32_t& price,
               int& holdFrames) {
  const std::filesystem::path script = work / "one.txt";
  // Two runs of different lengths: their difference is the frames' own time, without the start-up.
  auto timed = [&](int frames, const std::string& name) {
    WriteScript(script, frames);
    const auto t0 = std::chrono::steady_clock::now();
    Copy c = Start(game, work / name, script, work / (name + ".err"));
    Wait(c);
    return std::pair{c.code, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count()};
  };
  const auto [quickCode, quick] = timed(1, "quick");
  const auto [code, slow] = timed(3000, "alone");
  holdFrames = static_cast<int>(3000 * 5.0 / std::max(slow - quick, 0.01));
  const Balance after = Read(work / "alone");
  std::ofstream(script) << "scene menu\nframes 1\n";
  Copy d = Start(game, work / "fresh", script, work / "fresh.err");
  Wait(d);
  start = Read(work / "fresh");
  price = start.crystals - after.crystals;
  return quickCode == 0 && code == 0 && d.code == 0 && after.boxes == 1 && price > 0;
}

enum class Round {
  kPlain,
  kLongHold,
  kFolderAtLockFile,
  kLinkAtLockFile,
  kLockFileRemoved,
  kDanglingDataFolder,
};

Round RoundOf(long round) {
  static constexpr Round kCycle[] = {Round::kPlain,
                                     Round::kPlain,
                                     Round::kPlain,
                                     Round::kLongHold,
                                     Round::kFolderAtLockFile,
                                     Round::kLinkAtLockFile,
                                     Round::kLockFileRemoved,
                                     Round::kDanglingDataFolder};
  return kCycle[(round - 1) % 8];
}

// What stands in the copies' way in the round, laid before they start.
void LayObstacle(Round kind, const std::filesystem::path& data, const std::filesystem::path& nowhere) {
  if (kind == Round::kFolderAtLockFile) std::filesystem::create_directories(data / "lock");
  if (kind == Round::kLinkAtLockFile) {
    std::filesystem::create_directories(data);
    std::filesystem::create_symlink(nowhere, data / "lock");
  }
  if (kind == Round::kDanglingDataFolder) std::filesystem::create_symlink(nowhere, data);
}

// A round in which one copy must turn the other away. The copy that owns the folder holds it until
// it is killed, once the other has ended and the owner has bought its box, so no speed of this
// machine decides whether the hold outlasts the other's wait. Where neither copy ends within a
// minute (both play at once), both are killed.
void Contest(std::array<Copy, 2>& copies, const std::filesystem::path& bought) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool someEnded = false;
  while (!someEnded && std::chrono::steady_clock::now() < until) {
    for (Copy& c : copies) someEnded = Ended(c) || someEnded;
    if (!someEnded) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (Copy& c : copies) {
    if (c.pid <= 0) continue;
    const bool ranAndHeld = someEnded && Appears(bought, until);
    KillNow(c.pid);
    c.pid = -1;
    if (ranAndHeld) c.code = 0;  // it played, bought, and held the folder until now
  }
}

int Main(int argc, char** argv) {
  const long rounds = Count(argc, argv, 1, 10);
  const std::string game = argc > 2 ? argv[2] : MEME_ARCADE_EXE;
  const std::filesystem::path work = TempFolder("meme-two-copies-");
  Balance start;
  int32_t price = 0;
  int holdFrames = 0;
  if (!Calibrate(game, work, start, price, holdFrames)) {
    std::cerr << "one copy alone could not buy a box: " << Contents(work / "alone.err") << "\n";
    return 1;
  }
  const std::filesystem::path shortScript = work / "short.txt", longScript = work / "long.txt",
                              heldScript = work / "held.txt", bought = work / "bought.png";
  WriteScript(shortScript, 1);
  WriteScript(longScript, holdFrames);
  WriteScript(heldScript, holdFrames * 100, bought);
  long failures = 0, bothRan = 0, turnedAway = 0, refused = 0;
  for (long round = 1; round <= rounds; ++round) {
    const Round kind = RoundOf(round);
    const std::filesystem::path data = work / ("round" + std::to_string(round));
    const std::filesystem::path nowhere = work / "nowhere";
    const bool contest =
        kind == Round::kFolderAtLockFile || kind == Round::kLinkAtLockFile || kind == Round::kLockFileRemoved;
    const std::filesystem::path& script = kind == Round::kPlain ? shortScript
                                          : contest             ? heldScript
                                                                : longScript;
    std::filesystem::remove(bought);
    LayObstacle(kind, data, nowhere);
    std::array<Copy, 2> copies;
    copies[0] = Start(game, data, script, work / "a.err");
    if (kind == Round::kLockFileRemoved &&
        Appears(bought, std::chrono::steady_clock::now() + std::chrono::seconds(60)))
      std::filesystem::remove(data / "lock");
    copies[1] = Start(game, data, script, work / "b.err");
    if (contest) Contest(copies, bought);
    int ran = 0, away = 0, notLocked = 0;
    for (Copy& c : copies) {
      Wait(c);
      const std::string errors = Contents(c.errors);
      if (c.code == 0 && errors.find("progress store:") == std::string::npos) {
        ++ran;
      } else if (c.code == 4 && errors.find("already running") != std::string::npos) {
        ++away;
      } else if (c.code == 4 &&
                 errors.find("cannot take its data folder: " + data.string()) != std::string::npos) {
        ++notLocked;
      } else {
        ++failures;
        std::cerr << "round " << round << ": a copy exited " << c.code << " saying: " << errors << "\n";
      }
    }
    bothRan += ran == 2;
    turnedAway += away;
    refused += notLocked;
    if ((contest && (ran != 1 || away != 1)) || (kind == Round::kDanglingDataFolder && notLocked != 2)) {
      ++failures;
      std::cerr << "round " << round << ": " << ran << " copies ran, " << away << " were turned away and "
                << notLocked << " refused to run without a lock\n";
    }
    if (kind == Round::kDanglingDataFolder) {
      if (std::filesystem::exists(nowhere)) {
        ++failures;
        std::cerr << "round " << round << ": a copy made the folder a dangling link leads to\n";
      }
      std::filesystem::remove(data);
      continue;
    }
    const Balance end = Read(data);
    if (end.crystals != start.crystals - price * ran || end.boxes != ran) {
      ++failures;
      std::cerr << "round " << round << ": " << ran << " copies ran, the store holds " << end.crystals
                << " crystals and " << end.boxes << " boxes bought\n";
    }
    std::filesystem::remove_all(data);
  }
  std::filesystem::remove_all(work);
  std::cout << "two-copies drill (a long hold is " << holdFrames << " frames): " << rounds
            << " paired starts, " << bothRan << " with both copies running one after the other, "
            << turnedAway << " copies turned away with their message, " << refused
            << " refused for a data folder that cannot be locked, " << failures << " failures\n";
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace meme::drill

int main(int argc, char** argv) { return meme::drill::Main(argc, argv); }
