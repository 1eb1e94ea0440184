// The game without a window or sound device, on a data folder of its own that goes with it.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"

namespace meme::bench {

inline AppOptions HeadlessOptions(const std::filesystem::path& dataDir) {
  AppOptions o;
  o.headless = true;
  o.quiet = true;
  o.dataDir = dataDir;
  return o;
}

// A folder for a new store: what an earlier run left there is gone.
inline std::filesystem::path EmptyFolder(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  return dir;
}

struct HeadlessGame {
  explicit HeadlessGame(const std::string& name)
      : dir(EmptyFolder(name)), game(HeadlessOptions(dir), MEME_ARCADE_EXE) {}
  ~HeadlessGame() { std::filesystem::remove_all(dir); }
  Engine& engine() { return game.engine(); }

  std::filesystem::path dir;
  Game game;
};

// Loads the scene `name` at once, or ends the run saying why: a scene that did not load measures
// nothing.
inline void LoadSceneOrStop(Engine& engine, std::string_view name) {
  std::string error;
  if (engine.LoadSceneNow(name, &error)) return;
  std::fprintf(stderr, "%s\n", error.c_str());
  std::exit(2);
}

// How long one frame of `engine` takes, in milliseconds of wall time.
inline double FrameMs(Engine& engine, double realSeconds) {
  const auto t0 = std::chrono::steady_clock::now();
  engine.Frame(realSeconds);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The calling thread's CPU time so far, in milliseconds: what a busy machine does not inflate.
inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The 99th percentile of the samples (sorted in place; the largest is then the last).
inline double P99(std::vector<double>& samples) {
  std::sort(samples.begin(), samples.end());
  return samples[static_cast<size_t>(static_cast<double>(samples.size() - 1) * 0.99)];
}

}  // namespace meme::bench
