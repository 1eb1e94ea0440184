// The runner's fastest case (runner_fastest.h) followed for ten minutes of play, one benchmark per
// ten seconds of it, in order on one run. Each reports the 99th percentile of the frame's work in
// its window (goal: at most 4 ms in every window) and the number of objects at its end (goal: flat
// after the first minute). The last one sums up: the worst window and the object count's range
// after the first minute.
//
//   taskset -c 12 build/release/bench/runner_long_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "runner_fastest.h"

namespace {

constexpr int kWindowFrames = 10 * 60;
constexpr int kWindows = 60;

struct LongRun {
  meme::bench::FastestRun run{0};
  double worstP99 = 0;
  double fewestAfterMinute = 1e18, mostAfterMinute = 0;
};
std::unique_ptr<LongRun> longRun;

void Window(benchmark::State& state, int window) {
  if (!longRun) longRun = std::make_unique<LongRun>();
  meme::Engine& engine = longRun->run.game.engine();
  std::vector<double> ms;
  for (auto _ : state) {
    ms.push_back(meme::bench::FrameMs(engine, meme::bench::kRunnerFrame));
  }
  const double p99 = meme::bench::P99(ms);
  const auto objects = static_cast<double>(engine.scene()->objects().size());
  longRun->worstP99 = std::max(longRun->worstP99, p99);
  if (window >= 6) {
    longRun->fewestAfterMinute = std::min(longRun->fewestAfterMinute, objects);
    longRun->mostAfterMinute = std::max(longRun->mostAfterMinute, objects);
  }
  state.counters["p99_ms"] = p99;
  state.counters["objects"] = objects;
  state.counters["game_s"] = static_cast<double>(engine.time().gameTimeUs()) * 1e-6;
}

void Summary(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(longRun.get());
  if (!longRun) return;
  state.counters["worst_p99_ms"] = longRun->worstP99;
  state.counters["objects_min_after_1min"] = longRun->fewestAfterMinute;
  state.counters["objects_max_after_1min"] = longRun->mostAfterMinute;
}

}  // namespace

int main(int argc, char** argv) {
  for (int w = 0; w < kWindows; ++w) {
    const std::string name = "RunnerFastest/until_" + std::to_string((w + 1) * 10) + "s";
    benchmark::RegisterBenchmark(name.c_str(), [w](benchmark::State& s) { Window(s, w); })
        ->Iterations(kWindowFrames)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("RunnerFastest/summary", Summary)->Iterations(1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  longRun.reset();
}
