// Headless cold start: a fresh process of the game up to its first frame of the start scene
// (goal: 100 ms), and the same inside one process without the process start.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "headless_game.h"

namespace {

namespace fs = std::filesystem;

void ProcessToFirstFrame(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "meme-startup-bench";
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      execl(MEME_ARCADE_EXE, MEME_ARCADE_EXE, "--headless", "--quiet", "--frames", "1", "--data-dir",
            dir.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the game did not start");
  }
  fs::remove_all(dir);
}
BENCHMARK(ProcessToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void InProcessToFirstFrame(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "meme-startup-bench-inproc";
  const meme::AppOptions o = meme::bench::HeadlessOptions(dir);
  for (auto _ : state) {
    meme::Game game(o, MEME_ARCADE_EXE);
    meme::bench::LoadSceneOrStop(game.engine(), game.startScene(o));
    game.engine().Frame(1.0 / 60.0);
  }
  fs::remove_all(dir);
}
BENCHMARK(InProcessToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
