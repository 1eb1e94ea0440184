// The kill drill: a child process writes progress as fast as it can and is killed (SIGKILL) at a
// random moment; the store is then reopened and checked. Every write the child saw return must be
// there, and the file must pass SQLite's quick_check.
//
//   meme_kill_drill writes N [SEED]     N kills of a child writing numbered values (some of them
//                                       several keys in one action: all of them or none)
//   meme_kill_drill purchases N [SEED]  N kills of a child buying and opening boxes in the menu:
//                                       the crystals charged always match the boxes bought, and
//                                       every box bought is opened or still waiting
//   meme_kill_drill adverts N [SEED]    N kills of a child watching adverts in the menu, videos
//                                       and the in-house stub by turns: every view paid has its
//                                       pause stamped, and the counts and crystals match the views
//   meme_kill_drill full N [SEED]       N kills of a child writing as in "writes" while its files
//                                       may grow only so far (a full disk) until, at some moment,
//                                       there is room again: the file holds the first writes up to
//                                       some point, each action whole, and nothing after
//
// The child reports each write through a pipe once the call has returned. Exit code 0 when every
// kill left the progress whole, 1 otherwise.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <fmt/format.h>

#include "app/app.h"
#include "drill_support.h"
#include "core/log.h"
#include "core/scene.h"
#include "engine/engine.h"
#include "menu/box_manager.h"
#include "menu/rewards/advertising_stub_timer.h"
#include "menu/rewards/rew_ad_controller.h"
#include "progress/keys.h"
#include "services/advertising.h"
#include "store/progress_store.h"

namespace meme::drill {
namespace {

namespace keys = progress;
using Clock = std::chrono::steady_clock;

struct Ack {
  int32_t kind;  // 'S' started, 'W' written, 'P' the price, 'B' bought, 'O' opening, 'R' opened,
                 // 'V' an advert viewed
  int32_t n;
  int32_t value;
};

void Send(int fd, char kind, int32_t n, int32_t value = 0) {
  const Ack a{kind, n, value};
  if (write(fd, &a, sizeof a) != sizeof a) _exit(3);
}

std::string WrittenKey(int64_t n) { return fmt::format("w{}", n); }
std::string TextKey(int64_t n) { return fmt::format("t{}", n); }
std::string TextOf(int64_t n) { return fmt::format("value {} ✓", n); }
bool Grouped(int64_t n) { return n % 4 == 0; }

// The disk as this child sees it: its files may grow to `room` bytes, and after `roomAgainAfter`
// writes there is room again (never, when 0).
struct Disk {
  rlim_t room = RLIM_INFINITY;
  int32_t roomAgainAfter = 0;
};

[[noreturn]] void WriteForever(const std::filesystem::path& file, int fd, Disk disk = {}) {
  Log log(false);
  auto store = ProgressStore::Open(file, log);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit roomy = limit;
  limit.rlim_cur = disk.room;
  signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
  setrlimit(RLIMIT_FSIZE, &limit);
  Send(fd, 'S', 0);
  for (int32_t n = 1;; ++n) {
    if (n == disk.roomAgainAfter) setrlimit(RLIMIT_FSIZE, &roomy);
    if (Grouped(n)) {
      const ProgressStore::Action both(*store);
      store->SetInt(WrittenKey(n), n);
      store->SetString(TextKey(n), TextOf(n));
    } else {
      store->SetInt(WrittenKey(n), n);
    }
    Send(fd, 'W', n);
  }
}

// The heroes unlocked among `candidates`.
std::vector<int> Unlocked(ProgressStore& store, const std::vector<int>& candidates) {
  std::vector<int> out;
  for (int i : candidates)
    if (store.GetInt(keys::HeroKey(i)) == 1) out.push_back(i);
  return out;
}

// Opens the box on the panel, reporting before and after; the hero newly unlocked, or -1.
void Reveal(BoxManager& boxes, ProgressStore& store, int fd, int32_t n) {
  const std::vector<int> candidates = boxes.Candidates(boxes.numBox);
  const std::vector<int> before = Unlocked(store, candidates);
  Send(fd, 'O', n);
  boxes.OpenBox();
  int32_t hero = -1;
  for (int i : Unlocked(store, candidates))
    if (std::find(before.begin(), before.end(), i) == before.end()) hero = i;
  Send(fd, 'R', n, hero);
  boxes.OpenBox();  // closes the panel
}

[[noreturn]] void BuyForever(const std::filesystem::path& folder, int fd) {
  AppOptions options;
  options.headless = true;
  options.quiet = true;
  options.dataDir = folder;
  Game game(options, MEME_ARCADE_EXE);
  Engine& engine = game.engine();
  if (!engine.LoadSceneNow("menu")) _exit(4);
  engine.Frame(1.0 / 60.0);
  BoxManager* boxes = engine.scene()->FindObjectOfType<BoxManager>();
  if (!boxes || boxes->priceBox.empty()) _exit(4);
  ProgressStore& store = engine.store();
  Send(fd, 'P', 0, boxes->priceBox[0]);
  Send(fd, 'S', 0);
  int32_t reveals = 0;
  if (store.HasKey(keys::kPendingBox)) Reveal(*boxes, store, fd, ++reveals);  // the box from last time
  for (int32_t n = 1;; ++n) {
    boxes->SetObjectOpenBox(0);
    Send(fd, 'B', n);
    Reveal(*boxes, store, fd, ++reveals);
  }
}

// A headless game on `folder` with its menu up.
std::unique_ptr<Game> MenuOn(const std::filesystem::path& folder) {
  AppOptions options;
  options.headless = true;
  options.quiet = true;
  options.dataDir = folder;
  auto game = std::make_unique<Game>(options, MEME_ARCADE_EXE);
  if (!game->engine().LoadSceneNow("menu")) _exit(4);
  game->engine().Frame(1.0 / 60.0);
  return game;
}

// View n of the adverts drill: its type, and the moment it pays (each view starts 100 s after the
// one before and pays 20 s into it, whichever way it is shown).
int32_t AdvertType(int32_t n) { return n % 3; }
UtcTime AdvertPaidAt(UtcTime start, int32_t n) { return start + std::chrono::seconds(100 * n + 20); }

[[noreturn]] void WatchForever(const std::filesystem::path& folder, int fd) {
  const std::unique_ptr<Game> game = MenuOn(folder);
  Engine& engine = game->engine();
  ManualUtcClock& clock = *game->manualClock();
  auto* service = dynamic_cast<LocalAdvertising*>(&engine.adverts());
  RewAdController* controller = engine.scene()->FindObjectOfType<RewAdController>();
  AdvertisingStubTimer* stub = engine.scene()->FindObjectOfType<AdvertisingStubTimer>();
  if (!service || !controller || !stub) _exit(4);
  const UtcTime start = clock.Now();
  const int32_t before = engine.store().GetInt(keys::kAdsViewed);
  Send(fd, 'S', 0, before);
  // A second of frames: every claim timer has looked at the clock since it moved.
  const auto second = [&engine] {
    for (int i = 0; i <= 60; ++i) engine.Frame(1.0 / 60.0);
  };
  for (int32_t n = before + 1;; ++n) {
    clock.Set(AdvertPaidAt(start, n) - std::chrono::seconds(20));
    second();  // the pause is over
    const bool video = n % 2 == 0;
    if (video)
      service->MakeReady();
    else
      service->MakeNone();
    controller->ShowRewardedAd(AdvertType(n));
    clock.Set(AdvertPaidAt(start, n));
    second();  // the stub's OK is unlocked; the video plays on
    if (video) {
      service->FinishShowing();
      engine.Frame(1.0 / 60.0);  // the service's events are handed over
    } else {
      stub->ClaimAdsStub();
    }
    Send(fd, 'V', n);
  }
}

// Runs `child` in a forked process, collects its reports and kills it `delay` after it reported
// 'S'. False when it never started.
template <class Child>
bool RunAndKill(Child child, std::chrono::microseconds delay, std::vector<Ack>& acks) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    child(fds[1]);
  }
  close(fds[1]);
  std::optional<Clock::time_point> killAt;
  const auto giveUp = Clock::now() + std::chrono::seconds(30);
  std::vector<char> buffer;
  auto drain = [&](int timeoutMs) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char chunk[4096];
    const ssize_t got = read(fds[0], chunk, sizeof chunk);
    if (got <= 0) return false;
    buffer.insert(buffer.end(), chunk, chunk + got);
    return true;
  };
  auto parse = [&] {
    const size_t whole = buffer.size() / sizeof(Ack);
    for (size_t i = acks.size(); i < whole; ++i) {
      Ack a;
      std::memcpy(&a, buffer.data() + i * sizeof(Ack), sizeof a);
      acks.push_back(a);
      if (a.kind == 'S') killAt = Clock::now() + delay;
    }
  };
  while (!killAt || Clock::now() < *killAt) {
    if (Clock::now() > giveUp) break;
    drain(killAt ? 0 : 10);
    parse();
  }
  KillNow(pid);
  while (drain(0)) {
  }
  parse();
  close(fds[0]);
  return killAt.has_value();
}

struct Tally {
  long kills = 0, acknowledged = 0, lost = 0, damaged = 0, failures = 0;
  void Fail(long trial, const std::string& what) {
    ++failures;
    std::cerr << "kill " << trial << ": " << what << "\n";
  }
};

bool LogSays(const Log& log, const std::string& word) {
  for (const auto& line : log.Lines())
    if (line.find(word) != std::string::npos) return true;
  return false;
}

void CheckFile(const std::filesystem::path& file, long trial, Tally& t) {
  if (!std::filesystem::exists(file)) return;
  const std::string check = QuickCheck(file);
  if (check != "ok") {
    ++t.damaged;
    t.Fail(trial, "quick_check says " + check);
  }
}

void CheckWrites(const std::filesystem::path& file, const std::vector<Ack>& acks, long trial, Tally& t) {
  int32_t last = 0;
  for (const Ack& a : acks)
    if (a.kind == 'W') last = a.n;
  t.acknowledged += last;
  CheckFile(file, trial, t);
  Log log(false);
  auto store = ProgressStore::Open(file, log);
  if (LogSays(log, "damaged")) t.Fail(trial, "the store was set aside as damaged");
  for (int32_t n = 1; n <= last; ++n) {
    const bool whole = store->GetInt(WrittenKey(n)) == n && store->HasKey(WrittenKey(n)) &&
                       (!Grouped(n) || store->GetString(TextKey(n)) == TextOf(n));
    if (!whole) {
      ++t.lost;
      t.Fail(trial, "acknowledged write " + std::to_string(n) + " is missing");
    }
  }
  const int32_t next = last + 1;
  if (Grouped(next) && store->HasKey(WrittenKey(next)) != store->HasKey(TextKey(next)))
    t.Fail(trial, "half of action " + std::to_string(next) + " landed");
  if (store->HasKey(WrittenKey(last + 2))) t.Fail(trial, "a write that never happened is there");
}

// With a full disk the writes the child saw return may live in its memory only; but what reached
// the file is the first writes up to some point, each action whole, and nothing after.
void CheckWholeActions(const std::filesystem::path& file, const std::vector<Ack>& acks, long trial,
                       Tally& t) {
  int32_t last = 0;
  for (const Ack& a : acks)
    if (a.kind == 'W') last = a.n;
  t.acknowledged += last;
  CheckFile(file, trial, t);
  Log log(false);
  auto store = ProgressStore::Open(file, log);
  if (LogSays(log, "damaged")) t.Fail(trial, "the store was set aside as damaged");
  int32_t upTo = 0;
  while (store->HasKey(WrittenKey(upTo + 1))) ++upTo;
  if (upTo > last + 1) t.Fail(trial, "a write that never happened is there");
  for (int32_t n = 1; n <= upTo; ++n)
    if (store->GetInt(WrittenKey(n)) != n || (Grouped(n) && store->GetString(TextKey(n)) != TextOf(n)))
      t.Fail(trial, "action " + std::to_string(n) + " is not whole");
  for (int32_t n = upTo + 1; n <= last + 2; ++n)
    if (store->HasKey(WrittenKey(n)) || store->HasKey(TextKey(n)))
      t.Fail(trial, "write " + std::to_string(n) + " landed after write " + std::to_string(upTo + 1) +
                        " was lost");
}

// The folder is kept from kill to kill, like a player's; each round starts from a fresh balance
// and no heroes beyond the first, so that every box opened unlocks somebody new.
bool PendingBefore(const std::filesystem::path& file) {
  Log log(false);
  auto store = ProgressStore::Open(file, log);
  store->SetInt(keys::kKristal, 1'000'000);
  store->SetInt(keys::kOpenBox, 0);
  for (int i = 1; i < 1000; ++i)
    if (store->HasKey(keys::HeroKey(i))) store->SetInt(keys::HeroKey(i), 0);
  return store->HasKey(keys::kPendingBox);
}

void CheckPurchases(const std::filesystem::path& file, bool pendingBefore, const std::vector<Ack>& acks,
                    long trial, Tally& t) {
  int32_t price = 0, bought = 0, opening = 0, opened = 0;
  std::vector<int32_t> heroes;
  for (const Ack& a : acks) {
    if (a.kind == 'P') price = a.value;
    if (a.kind == 'B') bought = a.n;
    if (a.kind == 'O') opening = a.n;
    if (a.kind == 'R') {
      opened = a.n;
      if (a.value >= 0) heroes.push_back(a.value);
    }
  }
  t.acknowledged += bought + opened;
  CheckFile(file, trial, t);
  Log log(false);
  auto store = ProgressStore::Open(file, log);
  if (LogSays(log, "damaged")) t.Fail(trial, "the store was set aside as damaged");
  const int32_t boxes = store->GetInt(keys::kOpenBox);
  const int32_t charged = 1'000'000 - store->GetInt(keys::kKristal);
  const bool pendingAfter = store->HasKey(keys::kPendingBox);
  const int32_t revealed = boxes + (pendingBefore ? 1 : 0) - (pendingAfter ? 1 : 0);
  auto fail = [&](const std::string& what) {
    ++t.lost;
    t.Fail(trial, what + " (bought " + std::to_string(bought) + ", stored " + std::to_string(boxes) +
                      ", charged " + std::to_string(charged) + ", opened " + std::to_string(opened) + ")");
  };
  if (charged != price * boxes) fail("the crystals charged do not match the boxes bought");
  if (boxes < bought || boxes > bought + 1) fail("the boxes bought are not what the game reported");
  if (revealed < opened || revealed > opening) fail("a box was charged without its hero or a waiting box");
  for (int32_t hero : heroes)
    if (store->GetInt(keys::HeroKey(hero)) != 1) fail("hero " + std::to_string(hero) + " was lost");
}

// Every view the file counts paid by its type and stamped its pause; none went unpaid or unstamped.
void CheckAdverts(const std::filesystem::path& file, UtcTime start, const std::vector<Ack>& acks, long trial,
                  Tally& t) {
  int32_t viewed = 0;  // the views counted at the start, then each one reported
  for (const Ack& a : acks) {
    if (a.kind == 'S') viewed = a.value;
    if (a.kind == 'V') viewed = a.n;
  }
  CheckFile(file, trial, t);
  Log log(false);
  auto store = ProgressStore::Open(file, log);
  if (LogSays(log, "damaged")) t.Fail(trial, "the store was set aside as damaged");
  const int32_t views = store->GetInt(keys::kAdsViewed);
  int32_t crystals = 0, one = 0, two = 0;
  for (int32_t n = 1; n <= views; ++n) {
    const int32_t type = AdvertType(n);
    if (type == 0) crystals += 50;
    if (type == 1 && ++one == 2) one = 0, crystals += 150;
    if (type == 2 && ++two == 4) two = 0, crystals += 400;
  }
  for (const Ack& a : acks) t.acknowledged += a.kind == 'V' ? 1 : 0;
  const std::string stamp = store->GetString(keys::kLastClaimedTimeAds);
  const std::string due = views > 0 ? FormatDateTime(AdvertPaidAt(start, views)) : "";
  auto fail = [&](const std::string& what) {
    ++t.lost;
    t.Fail(trial, what + " (viewed " + std::to_string(viewed) + ", counted " + std::to_string(views) + ")");
  };
  if (views < viewed || views > viewed + 1) fail("the views counted are not those the game reported");
  if (stamp != due) fail("the pause of the last view paid is stamped \"" + stamp + "\", not \"" + due + "\"");
  if (store->GetInt(keys::kKristalsEarned) != crystals) fail("the crystals earned do not match the views");
  if (store->GetInt(keys::kNumViewOne) != one || store->GetInt(keys::kNumViewTwo) != two)
    fail("the view counts do not match the views");
}

int Main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "writes" && mode != "purchases" && mode != "adverts" && mode != "full") {
    std::cerr << "usage: " << argv[0] << " writes|purchases|adverts|full [KILLS] [SEED]\n";
    return 2;
  }
  const long kills = Count(argc, argv, 2, 20);
  const auto seed = static_cast<uint64_t>(Count(argc, argv, 3, static_cast<long>(std::random_device{}() >> 1)));
  std::mt19937_64 random(seed);
  const std::filesystem::path folder = TempFolder("meme-kill-drill-");
  const std::filesystem::path file = folder / "progress.db";
  Tally t;
  for (long trial = 1; trial <= kills; ++trial) {
    std::vector<Ack> acks;
    bool started = false;
    if (mode == "writes") {
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      // Between 0 and 30 ms of writing: a few hundred writes, the kill anywhere among them.
      const std::chrono::microseconds delay(random() % 30'000);
      started = RunAndKill([&](int fd) { WriteForever(file, fd); }, delay, acks);
      if (started) CheckWrites(file, acks, trial, t);
    } else if (mode == "full") {
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      // A disk full at once or after some writes, with room again after a few hundred writes or never.
      const Disk disk{.room = static_cast<rlim_t>(random() % 96 * 1024),
                      .roomAgainAfter = static_cast<int32_t>(random() % 3 == 0 ? 0 : random() % 600)};
      const std::chrono::microseconds delay(random() % 30'000);
      started = RunAndKill([&](int fd) { WriteForever(file, fd, disk); }, delay, acks);
      if (started) CheckWholeActions(file, acks, trial, t);
    } else if (mode == "adverts") {
      if (trial == 1) MenuOn(folder);  // a first start seeds the store; its clock starts at the default
      const UtcTime start = *ParseIsoUtc("2026-01-01T00:00:00Z");
      const std::chrono::microseconds delay(random() % 20'000);
      started = RunAndKill([&](int fd) { WatchForever(folder, fd); }, delay, acks);
      if (started) CheckAdverts(file, start, acks, trial, t);
    } else {
      const bool pending = PendingBefore(file);
      const std::chrono::microseconds delay(random() % 20'000);
      started = RunAndKill([&](int fd) { BuyForever(folder, fd); }, delay, acks);
      if (started) CheckPurchases(file, pending, acks, trial, t);
    }
    if (!started) t.Fail(trial, "the child never started");
    ++t.kills;
  }
  std::filesystem::remove_all(folder);
  std::cout << "kill drill (" << mode << ", seed " << seed << "): " << t.kills << " kills, " << t.acknowledged
            << " acknowledged "
            << (mode == "writes" || mode == "full" ? "writes"
                : mode == "adverts"                ? "advert views"
                                                   : "purchases and reveals")
            << ", " << t.lost << " lost, " << t.damaged << " files damaged, " << t.failures << " failures\n";
  return t.failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace meme::drill

int main(int argc, char** argv) { return meme::drill::Main(argc, argv); }
