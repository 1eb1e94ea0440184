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
    ms.push_back(meme::bench::FrameMs(engine, kFrame));
  }
  state.counters["p99_ms"] = meme::bench::P99(ms);
  state.counters["max_ms"] = ms.back();
  state.counters["objects"] = static_cast<double>(engine.scene()->objects().size());
}
BENCHMARK(RunnerFrameAllSpawnersAtZero)->Iterations(10 * 60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
