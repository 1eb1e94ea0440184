// Headless cold start: a fresh process of the game up to its first frame of the start scene
// (goal: 100 ms), and the same inside one process without the process start; each on the store a
// first start left (store:0, a player's second start) and on a new store (store:1, a new player's
// first start, which makes the file and seeds the defaults).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "headless_game.h"

namespace {

namespace fs = std::filesystem;

// A data folder for one benchmark: kept from start to start, or emptied before each (untimed).
class DataFolder {
 public:
  DataFolder(const char* name, benchmark::State& state)
      : path_(fs::temp_directory_path() / name), state_(state) {
    fs::remove_all(path_);
  }
  ~DataFolder() { fs::remove_all(path_); }
  void BeforeStart() {
    if (state_.range(0) == 0) return;
    state_.PauseTiming();
    fs::remove_all(path_);
    state_.ResumeTiming();
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  benchmark::State& state_;
};

int StartProcess(const fs::path& dir) {
  const pid_t pid = fork();
  if (pid == 0) {
    execl(MEME_ARCADE_EXE, MEME_ARCADE_EXE, "--headless", "--quiet", "--frames", "1", "--data-dir",
          dir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ProcessToFirstFrame(benchmark::State& state) {
  DataFolder dir("meme-startup-bench", state);
  if (StartProcess(dir.path()) != 0) state.SkipWithError("the game did not start");  // the store exists
  for (auto _ : state) {
    dir.BeforeStart();
    if (StartProcess(dir.path()) != 0) state.SkipWithError("the game did not start");
  }
}
BENCHMARK(ProcessToFirstFrame)
    ->ArgName("store")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void InProcessToFirstFrame(benchmark::State& state) {
  DataFolder dir("meme-startup-bench-inproc", state);
  const meme::AppOptions o = meme::bench::HeadlessOptions(dir.path());
  const auto start = [&] {
    meme::Game game(o, MEME_ARCADE_EXE);
    meme::bench::LoadSceneOrStop(game.engine(), game.startScene(o));
    game.engine().Frame(1.0 / 60.0);
  };
  start();
  for (auto _ : state) {
    dir.BeforeStart();
    start();
  }
}
BENCHMARK(InProcessToFirstFrame)
    ->ArgName("store")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
