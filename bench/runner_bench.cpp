// A runner frame in the fastest case (runner_fastest.h), measured over a fixed stretch of the run:
// seconds 5 to 15 after the start (runner_long_bench follows the run for ten minutes). Reports the
// mean and the 99th percentile of the frame's work (no drawing).
//
//   taskset -c 0 build/release/bench/runner_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "runner_fastest.h"

namespace {

constexpr double kFrame = meme::bench::kRunnerFrame;

void RunnerFrameAllSpawnersAtZero(benchmark::State& state) {
  meme::bench::FastestRun run(5 * 60);
  meme::Engine& engine = run.game.engine();
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.Frame(kFrame);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p99_ms"] = ms[static_cast<size_t>(static_cast<double>(ms.size() - 1) * 0.99)];
  state.counters["max_ms"] = ms.back();
  state.counters["objects"] = static_cast<double>(engine.scene()->objects().size());
}
BENCHMARK(RunnerFrameAllSpawnersAtZero)->Iterations(10 * 60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
