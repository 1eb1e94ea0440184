// A flyer frame in its busiest case: the time scale at its cap (just above 1.5) and the pairs of
// pillars coming at the scene's interval, at 60 frames a second, measured over a minute after the
// first 20 s have filled the way; each reports the mean and the 99th percentile of the frame's work
// (in wall time, and in the thread's own CPU time, which a busy machine does not inflate).
// - FlyerFrameAtTheFastestScale: the game's own work alone, with a hero that never crashes (held in
//   the middle of the screen, its contacts ignored), nothing drawn.
// - FlyerFramePlayedAndDrawn: as it is played, the hero on: the attentive scripted player
//   (tools/flyer_players.h: it sees the screen, moves 120 ms late and takes the coins on its way)
//   flies it through the gaps, the run starting at its own pace and its scale set to the cap once
//   the hero flies, and every frame is drawn with the software renderer. The player's own look at
//   the screen is timed with the frame (the positions of a few objects).
//
//   taskset -c 0 build/release/bench/flyer_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "flyer/main_l2.h"
#include "flyer/player_l2.h"
#include "flyer/world_l2.h"
#include "long_run.h"
#include "software_drawing.h"
#include "tools/flyer_players.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFillFrames = 20 * 60;

// The flyer loaded.
struct Flyer {
  Flyer() { meme::bench::LoadSceneOrStop(game.engine(), "flyer"); }
  // The run's time scale at its cap.
  void Fastest() {
    meme::MainL2* main = game.engine().scene()->FindObjectOfType<meme::MainL2>();
    main->accelerationTime = 1.5000031f;
    game.engine().time().SetTimeScale(main->accelerationTime);
  }
  meme::bench::HeadlessGame game{"meme-flyer-bench"};
};

// Times `frame` for each iteration and reports the frame's work.
template <class F>
void Measure(benchmark::State& state, meme::Engine& engine, F&& frame) {
  std::vector<double> ms, cpu;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = meme::bench::ThreadCpuMs();
    frame();
    cpu.push_back(meme::bench::ThreadCpuMs() - c0);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["p99_ms"] = meme::bench::P99(ms);
  state.counters["max_ms"] = ms.back();
  state.counters["p99_cpu_ms"] = meme::bench::P99(cpu);
  state.counters["pairs"] = static_cast<double>(engine.scene()->FindObjectsOfType<meme::LetMoveL2>().size());
  state.counters["time_scale"] = engine.time().timeScale();
}

void FlyerFrameAtTheFastestScale(benchmark::State& state) {
  Flyer run;
  meme::Engine& engine = run.game.engine();
  engine.Frame(kFrame);
  run.Fastest();
  meme::PlayerL2* hero = engine.scene()->FindObjectOfType<meme::PlayerL2>();
  hero->hasFlown = true;  // the pillars come
  hero->enabled = false;  // flies through everything
  hero->rb->SetGravityScale(0.f);
  hero->rb->SetVelocity({0.f, 0.f});
  for (int i = 0; i < kFillFrames; ++i) engine.Frame(kFrame);
  Measure(state, engine, [&] { engine.Frame(kFrame); });
}
BENCHMARK(FlyerFrameAtTheFastestScale)->Iterations(60 * 60)->Unit(benchmark::kMillisecond);

void FlyerFramePlayedAndDrawn(benchmark::State& state) {
  Flyer run;
  meme::Engine& engine = run.game.engine();
  meme::bench::SoftwareDrawing drawing(engine);
  meme::players::FlyerPlayer player(engine, meme::players::kAttentiveFlyer, 1);
  // The flight begins at the run's own pace; the scale jumps to its cap once the hero flies.
  for (int i = 0; i < kFillFrames; ++i) {
    if (i == 3 * 60) run.Fastest();
    player.Frame(drawing.drawer());
  }
  Measure(state, engine, [&] { player.Frame(drawing.drawer()); });
  if (player.lost()) state.SkipWithError("the hero crashed before the stretch was over");
  state.counters["coins"] = player.coins();
}
BENCHMARK(FlyerFramePlayedAndDrawn)->Iterations(60 * 60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
