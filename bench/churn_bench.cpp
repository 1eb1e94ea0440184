// Many short-lived objects: every frame a spawner makes N bullet-like objects (a sprite, a tag, a
// mover) that remove themselves after a timed second, so about 60 × N are alive at any time. The
// frame's work per removed object must not grow with the crowd: the last benchmark reports the
// ratio of 160 a frame to 40 a frame per removed object (goal: at most 1.5).
//
//   taskset -c 12 build/release/bench/churn_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

#include "headless_game.h"
#include "render/rendering.h"

namespace meme {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kLifetime = 1.f;

class ChurnFlier : public Component {
  MEME_COMPONENT(ChurnFlier)
 public:
  void Start() override {
    Invoke([this] { scene().Destroy(gameObject()); }, kLifetime);
  }
  void Update() override {
    GameObject& o = gameObject();
    o.SetPosition(o.position() + o.up() * (6.f * scene().engine().time().deltaTime()));
  }
};

class ChurnSpawner : public Component {
  MEME_COMPONENT(ChurnSpawner)
 public:
  void Update() override {
    for (int i = 0; i < perFrame; ++i) {
      const float x = static_cast<float>(i % 40) * 0.4f - 8.f;
      scene().Instantiate(*original, {x, -4.f}, static_cast<float>(i % 7) * 10.f - 30.f);
    }
  }
  GameObject* original = nullptr;
  int perFrame = 0;
};

struct ChurnScene {
  explicit ChurnScene(int perFrame) {
    Engine& engine = game.engine();
    engine.SetScene(engine.NewScene("churn"));
    Scene& s = *engine.scene();
    GameObject& camera = s.CreateObject("Camera");
    camera.AddComponent<Camera>();
    s.Awaken(camera);
    GameObject& bullet = s.CreateObject("Bullet", nullptr, true);
    bullet.tag = "Bullet";
    auto& sprite = bullet.AddComponent<SpriteRenderer>();
    sprite.sprite.name = "runner/bullet";
    sprite.size = {0.22f, 0.44f};
    bullet.AddComponent<ChurnFlier>();
    GameObject& spawner = s.CreateObject("Spawner");
    auto& sp = spawner.AddComponent<ChurnSpawner>();
    sp.original = &bullet;
    sp.perFrame = perFrame;
    s.Awaken(spawner);
    for (int i = 0; i < 3 * 60; ++i) engine.Frame(kFrame);  // the crowd reaches its size
  }
  bench::HeadlessGame game{"meme-churn-bench"};
};

std::map<int, double> perRemovedUs;

void Churn(benchmark::State& state) {
  const int perFrame = static_cast<int>(state.range(0));
  ChurnScene churn(perFrame);
  Engine& engine = churn.game.engine();
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.Frame(kFrame);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const double us = seconds * 1e6 / static_cast<double>(state.iterations()) / perFrame;
  perRemovedUs[perFrame] = us;
  state.counters["us_per_removed"] = us;
  state.counters["alive"] = static_cast<double>(engine.scene()->objects().size());
}
BENCHMARK(Churn)->Arg(40)->Arg(160)->Iterations(600)->Unit(benchmark::kMicrosecond);

// Reads what the two runs above measured.
void ChurnRatio160To40(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(perRemovedUs.size());
  if (perRemovedUs.count(40) && perRemovedUs.count(160))
    state.counters["ratio"] = perRemovedUs[160] / perRemovedUs[40];
}
BENCHMARK(ChurnRatio160To40)->Iterations(1);

}  // namespace
}  // namespace meme

BENCHMARK_MAIN();
