// A runner frame in the fastest case: every spawner at interval 0 (an object on every tick, for
// ever), a hero that cannot die and the fire button held, at 60 frames a second. Objects pile up
// as the run goes on, so the frames are measured over a fixed stretch of the run: seconds 5 to 15
// after the start. Reports the mean and the 99th percentile of the frame's work (no drawing).
//
//   taskset -c 0 build/release/bench/runner_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "headless_game.h"
#include "runner/enemies.h"
#include "runner/gun.h"
#include "runner/player.h"
#include "runner/spawners.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

template <class Spawner>
void AtFullSpeed(meme::Scene& s) {
  for (Spawner* sp : s.FindObjectsOfType<Spawner>()) {
    sp->countdown.timeBtwSpawn = 0.f;
    sp->countdown.startTimeBtwSpawn = 0.f;
    sp->countdown.decreaseTime = 0.f;
  }
}

struct FastestRun {
  FastestRun() {
    meme::Engine& engine = game.engine();
    engine.LoadSceneNow("runner");
    engine.Frame(kFrame);
    meme::Scene& s = *engine.scene();
    s.FindObjectOfType<meme::Player>()->curHp = 1'000'000'000;
    s.FindObjectOfType<meme::Gun>()->OnButtonDown();
    AtFullSpeed<meme::SpawnLet>(s);
    AtFullSpeed<meme::SpawnVentilation>(s);
    AtFullSpeed<meme::SpawnerToFon>(s);
    AtFullSpeed<meme::SpawnCoins>(s);
    AtFullSpeed<meme::SpawnEnemy>(s);
    AtFullSpeed<meme::SpawnEnemyT2>(s);
    AtFullSpeed<meme::SpawnEnemyPropeller>(s);
    for (meme::SpawnToFon* sp : s.FindObjectsOfType<meme::SpawnToFon>()) sp->time = 0.f;
    for (int i = 0; i < 5 * 60; ++i) engine.Frame(kFrame);
  }
  meme::bench::HeadlessGame game{"meme-runner-bench"};
};

void RunnerFrameAllSpawnersAtZero(benchmark::State& state) {
  FastestRun run;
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
