// Many short-lived objects: every frame a spawner makes N bullet-like objects (a sprite, a tag, a
// mover) side by side, 0.4 units apart, that remove themselves after a timed second, so about 60 × N
// are alive at any time, as densely packed whatever N is. Three kinds: bare; with a trigger collider
// and no body, as the games' spawned objects have (kept out of Box2D); and with a kinematic body and
// a trigger collider, a Box2D body each (on a layer that does not meet itself, as bullets do not
// meet bullets). The frame's work per removed object must not grow with the crowd: the ratio
// benchmarks report 160 a frame against 40 a frame per removed object (goal: at most 1.5).
//
//   taskset -c 12 build/release/bench/churn_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

#include "headless_game.h"
#include "physics/physics.h"
#include "render/rendering.h"

namespace meme {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kLifetime = 1.f;
constexpr int kBulletLayer = 8;

enum Kind { kBare, kCollider, kBody };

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
      const float x = static_cast<float>(i - perFrame / 2) * 0.4f;
      scene().Instantiate(*original, {x, -4.f}, static_cast<float>(i % 7) * 10.f - 30.f);
    }
  }
  GameObject* original = nullptr;
  int perFrame = 0;
};

struct ChurnScene {
  ChurnScene(int perFrame, Kind kind) {
    Engine& engine = game.engine();
    PhysicsSettings physics;
    physics.ignoredLayerPairs = {{kBulletLayer, kBulletLayer}};
    engine.SetScene(engine.NewScene("churn", physics));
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
    if (kind != kBare) {
      bullet.layer = kBulletLayer;
      if (kind == kBody) bullet.AddComponent<Rigidbody2D>().SetBodyType(BodyType::Kinematic);
      auto& collider = bullet.AddComponent<CircleCollider2D>();
      collider.radius = 0.11f;
      collider.isTrigger = true;
    }
    GameObject& spawner = s.CreateObject("Spawner");
    auto& sp = spawner.AddComponent<ChurnSpawner>();
    sp.original = &bullet;
    sp.perFrame = perFrame;
    s.Awaken(spawner);
    for (int i = 0; i < 3 * 60; ++i) engine.Frame(kFrame);  // the crowd reaches its size
  }
  bench::HeadlessGame game{"meme-churn-bench"};
};

// Per removed object, by kind and objects a frame.
std::map<std::pair<int, int>, double> perRemovedUs;

void Churn(benchmark::State& state) {
  const int perFrame = static_cast<int>(state.range(0));
  const auto kind = static_cast<Kind>(state.range(1));
  ChurnScene churn(perFrame, kind);
  Engine& engine = churn.game.engine();
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.Frame(kFrame);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const double us = seconds * 1e6 / static_cast<double>(state.iterations()) / perFrame;
  perRemovedUs[{kind, perFrame}] = us;
  state.counters["us_per_removed"] = us;
  state.counters["alive"] = static_cast<double>(engine.scene()->objects().size());
}
// kind: 0 bare, 1 a collider, 2 a body and a collider.
BENCHMARK(Churn)
    ->ArgNames({"per_frame", "kind"})
    ->ArgsProduct({{40, 160}, {kBare, kCollider, kBody}})
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// Reads what the runs above measured.
void ChurnRatio160To40(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(perRemovedUs.size());
  const int kind = static_cast<int>(state.range(0));
  if (perRemovedUs.count({kind, 40}) && perRemovedUs.count({kind, 160}))
    state.counters["ratio"] = perRemovedUs[{kind, 160}] / perRemovedUs[{kind, 40}];
}
BENCHMARK(ChurnRatio160To40)->ArgName("kind")->DenseRange(kBare, kBody)->Iterations(1);

}  // namespace
}  // namespace meme

BENCHMARK_MAIN();
