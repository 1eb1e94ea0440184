// A long stretch of play measured window by window: the 99th percentile of the frame's work in each
// window of 10 s (600 frames), in wall time and in the thread's own CPU time, and the objects alive
// at the window's end. The stretch is played several times over, each time on a fresh game: the game
// is the same on every run (a fixed seed, a clock that moves only with the frames), so each window's
// figure is its best run, and another process that takes the core for a moment spoils a window only
// if it does so in every run.
//
// A case is a class with a constructor that brings the game to where the measuring starts, and
//   void Steer();      // what the player's hand does before a frame (not timed)
//   void Frame();      // one frame of the game (timed)
//   Engine& engine();
#pragma once

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "headless_game.h"

namespace meme::bench {

inline constexpr int kWindowFrames = 10 * 60;

// One window of one run.
struct WindowRun {
  double p99Ms = 0, p99CpuMs = 0, maxMs = 0;
  size_t objects = 0;
  double gameSeconds = 0;
};

template <class Case>
std::vector<WindowRun> PlayOnce(int windows) {
  Case game;
  std::vector<WindowRun> out;
  std::vector<double> wall, cpu;
  for (int w = 0; w < windows; ++w) {
    wall.clear();
    cpu.clear();
    for (int f = 0; f < kWindowFrames; ++f) {
      game.Steer();
      const auto t0 = std::chrono::steady_clock::now();
      const double c0 = ThreadCpuMs();
      game.Frame();
      cpu.push_back(ThreadCpuMs() - c0);
      wall.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    WindowRun r;
    r.p99Ms = P99(wall);
    r.maxMs = wall.back();
    r.p99CpuMs = P99(cpu);
    r.objects = game.engine().scene()->objects().size();
    r.gameSeconds = static_cast<double>(game.engine().time().gameTimeUs()) * 1e-6;
    out.push_back(r);
  }
  return out;
}

// Plays `Case` for --seconds (in whole windows) --runs times and prints a line per window (the best
// run's figures) and a summary: the worst window in wall time and in CPU time (a moment another
// process took the core shows in the one, not the other), and the range of the object count after
// the first minute.
template <class Case>
int RunLongBench(int argc, char** argv, const std::string& what, double seconds, double goalMs) {
  int runs = 3;
  CLI::App app{what};
  app.add_option("--runs", runs, "plays of the whole stretch; each window reports its best")
      ->check(CLI::Range(1, 100));
  app.add_option("--seconds", seconds, "length of the stretch in seconds of play (windows of 10 s)")
      ->check(CLI::Range(10.0, 86400.0));
  CLI11_PARSE(app, argc, argv);
  const int windows = static_cast<int>(seconds / 10.0);

  std::vector<std::vector<WindowRun>> all;
  for (int r = 0; r < runs; ++r) all.push_back(PlayOnce<Case>(windows));

  fmt::print("{}\n{} runs; per window the best run's 99th percentile of the frame's work (wall, CPU)\n", what,
             runs);
  fmt::print("{:>10} {:>9} {:>9} {:>9} {:>8} {:>8}\n", "window", "p99_ms", "p99_cpu", "max_ms", "objects",
             "game_s");
  WindowRun worst, worstCpu;
  int worstWindow = 0, worstCpuWindow = 0;
  size_t fewest = SIZE_MAX, most = 0;
  bool sameGame = true;
  for (int w = 0; w < windows; ++w) {
    WindowRun best = all[0][static_cast<size_t>(w)];
    for (const auto& run : all) {
      const WindowRun& r = run[static_cast<size_t>(w)];
      sameGame = sameGame && r.objects == best.objects;
      best.p99Ms = std::min(best.p99Ms, r.p99Ms);
      best.p99CpuMs = std::min(best.p99CpuMs, r.p99CpuMs);
      best.maxMs = std::min(best.maxMs, r.maxMs);
    }
    fmt::print("{:>8}_s {:9.3f} {:9.3f} {:9.3f} {:8} {:8.1f}\n", (w + 1) * 10, best.p99Ms, best.p99CpuMs,
               best.maxMs, best.objects, best.gameSeconds);
    if (best.p99Ms > worst.p99Ms) worst = best, worstWindow = w;
    if (best.p99CpuMs > worstCpu.p99CpuMs) worstCpu = best, worstCpuWindow = w;
    if (w >= 6) {
      fewest = std::min(fewest, best.objects);
      most = std::max(most, best.objects);
    }
  }
  fmt::print(
      "worst window: until {} s, p99 {:.3f} ms; in CPU time until {} s, {:.3f} ms; goal: at most {} ms\n",
      (worstWindow + 1) * 10, worst.p99Ms, (worstCpuWindow + 1) * 10, worstCpu.p99CpuMs, goalMs);
  if (most > 0) fmt::print("objects after the first minute: {} to {}\n", fewest, most);
  // The best of several runs stands for one game only if they all played the same one.
  if (!sameGame) fmt::print("the runs played different games (their object counts differ)\n");
  return sameGame ? 0 : 1;
}

}  // namespace meme::bench
