// A shooter frame under heavy load: 300 enemies (a fifth of them shooting) closing in on a hero
// that cannot die, and 500 hero bullets in flight, topped up between frames, at 60 frames a second
// (shooter_long_bench plays the arena as it is played, drawn).
// Reports the mean and the 99th percentile of the frame's work (no drawing), in wall time and in
// the thread's own CPU time (which a busy machine does not inflate). It runs at half the crowd
// too: the ratio of the two shows how the cost grows with the objects.
//
//   taskset -c 10 build/release/bench/shooter_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "headless_game.h"
#include "shooter/enemies_l3.h"
#include "shooter/gun_l3.h"
#include "shooter/player_l3.h"
#include "shooter/spawners_l3.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kShootingEvery = 5;  // one enemy in five shoots

struct Crowd {
  Crowd(int enemies, int bullets) : bulletCount(bullets) {
    meme::Engine& engine = game.engine();
    meme::bench::LoadSceneOrStop(engine, "shooter");
    engine.Frame(kFrame);
    meme::Scene& s = *engine.scene();
    s.FindObjectOfType<meme::PlayerL3>()->health = 1'000'000'000;
    s.FindObjectOfType<meme::GunL3>()->enabled = false;  // the bullets below stand for its fire
    for (auto* p : s.FindObjectsOfType<meme::SpawnEnemyL3>()) p->enabled = false;
    for (auto* p : s.FindObjectsOfType<meme::SpawnEnemyL3Shoots>()) p->enabled = false;
    brute = s.FindPath("~Brute");
    gunner = s.FindPath("~Gunner");
    bullet = s.FindPath("~HeroBullet");
    for (int i = 0; i < enemies; ++i) {
      meme::GameObject& e = s.Instantiate(i % kShootingEvery ? *brute : *gunner, Anywhere(), 0.f);
      if (auto* m = e.GetComponent<meme::EnemyL3>()) m->health = 1'000'000'000;
      if (auto* g = e.GetComponent<meme::EnemyL3Shoots>()) g->health = 1'000'000'000;
    }
    TopUp();
    for (int i = 0; i < 2 * 60; ++i) Frame();
  }

  meme::Vec2 Anywhere() {
    meme::RandomSource& r = game.engine().random();
    return {r.Range(-23.f, 23.f), r.Range(-14.f, 14.f)};
  }
  void TopUp() {
    meme::Scene& s = *game.engine().scene();
    const size_t flying = s.OfType(meme::ComponentTypeOf<meme::BulletL3>()).size();
    for (size_t i = flying; i < bulletCount; ++i)
      s.Instantiate(*bullet, Anywhere(), game.engine().random().Range(0.f, 360.f));
  }
  void Frame() {
    game.engine().Frame(kFrame);
    TopUp();
  }

  size_t bulletCount;
  meme::bench::HeadlessGame game{"meme-shooter-bench"};
  const meme::GameObject* brute = nullptr;
  const meme::GameObject* gunner = nullptr;
  const meme::GameObject* bullet = nullptr;
};

void ShooterFrame(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  meme::Engine& engine = crowd.game.engine();
  std::vector<double> ms, cpu;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = meme::bench::ThreadCpuMs();
    engine.Frame(kFrame);
    cpu.push_back(meme::bench::ThreadCpuMs() - c0);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    state.PauseTiming();
    crowd.TopUp();
    state.ResumeTiming();
  }
  state.counters["p99_ms"] = meme::bench::P99(ms);
  state.counters["max_ms"] = ms.back();
  state.counters["p99_cpu_ms"] = meme::bench::P99(cpu);
  meme::Scene& s = *engine.scene();
  state.counters["enemies"] = static_cast<double>(s.CountWithTag("EnemyL3") + s.CountWithTag("EnemyL3Shoots"));
  state.counters["bullets"] = static_cast<double>(s.OfType(meme::ComponentTypeOf<meme::BulletL3>()).size());
}
BENCHMARK(ShooterFrame)
    ->ArgNames({"enemies", "bullets"})
    ->Args({150, 250})
    ->Args({300, 500})
    ->Iterations(10 * 60)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
