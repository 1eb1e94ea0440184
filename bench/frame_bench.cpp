// A frame of a busy scene: 1,000 moving objects with colliders, each with a little game logic, run
// through the engine (update + physics step), against the same bodies stepped by bare Box2D.
// Goals: the engine's frame within 2 ms on one core and within 1.1× the bare step (best of
// --benchmark_repetitions=5 on each side).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "headless_game.h"

namespace meme {
namespace {

constexpr int kObjects = 1000;
constexpr float kArena = 60.f;  // half size of the square the bodies drift in

// Turns back at the arena's walls: the kind of per-step check game components make. It reads where
// its body is and how it moves, as the bare side does, so that both movers do the same work.
class Drifter : public Component {
  MEME_COMPONENT(Drifter)
 public:
  void Start() override { body_ = gameObject().GetComponent<Rigidbody2D>(); }
  void FixedUpdate() override {
    const Vec2 p = body_->position();
    Vec2 v = body_->velocity();
    if ((p.x > kArena && v.x > 0) || (p.x < -kArena && v.x < 0)) v.x = -v.x;
    if ((p.y > kArena && v.y > 0) || (p.y < -kArena && v.y < 0)) v.y = -v.y;
    body_->SetVelocity(v);
  }

 private:
  Rigidbody2D* body_ = nullptr;
};

struct Start {
  Vec2 position, velocity;
};

std::vector<Start> Starts() {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> at(-kArena, kArena), speed(-4.f, 4.f);
  std::vector<Start> out;
  for (int i = 0; i < kObjects; ++i)
    out.push_back({{at(random), at(random)}, {speed(random), speed(random)}});
  return out;
}

void EngineFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "meme-frame-bench";
  Game game(bench::HeadlessOptions(dir), MEME_ARCADE_EXE);
  Engine& engine = game.engine();
  PhysicsSettings noGravity;
  noGravity.gravity = {0.f, 0.f};
  engine.SetScene(engine.NewScene("bench", noGravity));
  Scene& scene = *engine.scene();
  for (const Start& s : Starts()) {
    GameObject& o = scene.CreateObject("Body");
    o.SetPosition(s.position);
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.initialVelocity = s.velocity;
    rb.freezeRotation = true;
    o.AddComponent<CircleCollider2D>().radius = 0.4f;
    o.AddComponent<Drifter>();
    scene.Awaken(o);
  }
  engine.Frame(0.02);
  for (auto _ : state) engine.Frame(0.02);  // one physics step a frame at time scale 1
  std::filesystem::remove_all(dir);
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

void RawBox2DStep(benchmark::State& state) {
  b2World world({0.f, 0.f});
  std::vector<b2Body*> bodies;
  for (const Start& s : Starts()) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {s.position.x, s.position.y};
    def.linearVelocity = {s.velocity.x, s.velocity.y};
    def.fixedRotation = true;
    b2Body* b = world.CreateBody(&def);
    // The engine's collider and body defaults: another friction or mass is another simulation,
    // with other contacts to solve.
    b2CircleShape circle;
    circle.m_radius = 0.4f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.f;
    fixture.friction = CircleCollider2D().friction;
    b->CreateFixture(&fixture);
    b2MassData mass;
    b->GetMassData(&mass);
    mass.mass = Rigidbody2D().mass;
    b->SetMassData(&mass);
    bodies.push_back(b);
  }
  world.Step(0.02f, 8, 3);
  for (auto _ : state) {
    // The same turn at the walls, done directly on the bodies.
    for (b2Body* b : bodies) {
      const b2Vec2 p = b->GetPosition();
      b2Vec2 v = b->GetLinearVelocity();
      if ((p.x > kArena && v.x > 0) || (p.x < -kArena && v.x < 0)) v.x = -v.x;
      if ((p.y > kArena && v.y > 0) || (p.y < -kArena && v.y < 0)) v.y = -v.y;
      b->SetLinearVelocity(v);
    }
    world.Step(0.02f, 8, 3);
  }
}
BENCHMARK(RawBox2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace meme

BENCHMARK_MAIN();
