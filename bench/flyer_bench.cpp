// A flyer frame in its busiest case: the time scale at its cap (just above 1.5), the pairs of
// pillars coming at the scene's interval, and a hero that never crashes (held in the middle of the
// screen, its contacts ignored), at 60 frames a second. Measured over a long stretch of the run, after
// the first pairs have filled the way; reports the mean and the 99th percentile of the frame's work
// (no drawing).
//
//   taskset -c 0 build/release/bench/flyer_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "flyer/main_l2.h"
#include "flyer/player_l2.h"
#include "flyer/world_l2.h"
#include "headless_game.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct FastestRun {
  FastestRun() {
    meme::Engine& engine = game.engine();
    meme::bench::LoadSceneOrStop(engine, "flyer");
    engine.Frame(kFrame);
    meme::Scene& s = *engine.scene();
    meme::MainL2* main = s.FindObjectOfType<meme::MainL2>();
    main->accelerationTime = 1.5000031f;
    engine.time().SetTimeScale(main->accelerationTime);
    meme::PlayerL2* hero = s.FindObjectOfType<meme::PlayerL2>();
    hero->hasFlown = true;  // the pillars come
    hero->enabled = false;  // flies through everything
    hero->rb->SetGravityScale(0.f);
    hero->rb->SetVelocity({0.f, 0.f});
    for (int i = 0; i < 20 * 60; ++i) engine.Frame(kFrame);
  }
  meme::bench::HeadlessGame game{"meme-flyer-bench"};
};

void FlyerFrameAtTheFastestScale(benchmark::State& state) {
  FastestRun run;
  meme::Engine& engine = run.game.engine();
  std::vector<double> ms;
  for (auto _ : state) {
    ms.push_back(meme::bench::FrameMs(engine, kFrame));
  }
  state.counters["p99_ms"] = meme::bench::P99(ms);
  state.counters["max_ms"] = ms.back();
  state.counters["pairs"] = static_cast<double>(engine.scene()->FindObjectsOfType<meme::LetMoveL2>().size());
  state.counters["time_scale"] = engine.time().timeScale();
}
BENCHMARK(FlyerFrameAtTheFastestScale)->Iterations(60 * 60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
