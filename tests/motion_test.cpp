// Smooth motion: what the fixed steps move is drawn between its last two step poses, so that it
// moves evenly at any display rate; jumps and new objects are drawn where they are.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <set>

#include "render/renderer.h"
#include "software_canvas.h"
#include "test_world.h"
#include "case_names.h"

namespace meme::testing {
namespace {

// Runs a small world frame by frame and compares the game clock, the pose that game logic sees and
// the pose that PoseToDraw gives for the screen. The first suite moves objects at a constant speed
// and expects the drawn pose to trail game time by one fixed step. The second puts an object
// somewhere else during the run and expects no blending with its old place. The last test reads
// pixels to show that the renderer draws the blended pose too. Steps must have run before a check,
// since blending needs two step poses.
constexpr float kSpeed = 3.f;  // units per second, along x

// Moves its object in FixedUpdate, as game logic that runs with the physics does.
class StepMover : public Component {
  MEME_COMPONENT(StepMover)
 public:
  void FixedUpdate() override {
    GameObject& o = gameObject();
    o.SetPosition(o.position() + Vec2{kSpeed * FrameClock::kFixedDeltaTime, 0.f});
    // Runs after the move, so a position set by the callback replaces this step's 3 * 0.02 = 0.06
    // units.
    if (onStep) onStep(*this);
  }
  std::function<void(StepMover&)> onStep;
};

// Position and velocity are set before Awaken, so the body starts with both. The scene needs zero
// gravity, or y would drift away from the expected value.
GameObject& MovingBody(TestWorld& w, Vec2 at = {}, float speed = kSpeed) {
  GameObject& o = w.scene().CreateObject("Body");
  o.SetPosition(at);
  Rigidbody2D& rb = o.AddComponent<Rigidbody2D>();
  rb.initialVelocity = {speed, 0.f};
  w.scene().Awaken(o);
  return o;
}

// A float holds whole numbers exactly up to 16,777,216, which is about 16.8 s in microseconds. The
// tests run for about two seconds, so the cast loses nothing.
float GameSeconds(TestWorld& w) { return static_cast<float>(w.engine().time().gameTimeUs()) * 1e-6f; }

struct Mover {
  const char* name;
  std::function<GameObject&(TestWorld&)> make;  // starts at x = 0, drawn object returned
  // Stays constant during the run: 0 for objects that move themselves, 1 for the child that is
  // held one unit above its parent.
  float drawnY;
};

// GoogleTest finds this by argument type and prints the name in failures instead of the raw bytes
// of the struct.
void PrintTo(const Mover& m, std::ostream* os) { *os << m.name; }

class EvenMotion : public ::testing::TestWithParam<Mover> {};

TEST_P(EvenMotion, IsDrawnOneStepBehindAtEvenlySpacedPlacesAtEveryDisplayRate) {
  TestWorld w;
  w.NewScene(NoGravity());
  GameObject& o = GetParam().make(w);
  w.Frames(3);  // steps are under way
  std::set<int> stepsSeen;
  float drawnBefore = PoseToDraw(o).position.x;
  // The rates run on in one world, so the changes between them must be smooth as well. A frame at
  // 144 Hz lasts 6.9 ms and holds no step or one; a frame at 30 Hz lasts 33.3 ms and holds one or
  // two.
  for (const double rate : {144.0, 120.0, 60.0, 30.0}) {
    SCOPED_TRACE(rate);
    for (int frame = 0; frame < 30; ++frame) {
      // The expected distance comes from the game time that really passed, not from 1 / rate, so
      // rounding in the clock does not count as uneven motion.
      const float before = GameSeconds(w);
      w.Frames(1, 1.0 / rate);
      stepsSeen.insert(w.engine().time().stepsThisFrame());
      const DrawnPose drawn = PoseToDraw(o);
      const float steps = static_cast<float>(w.scene().fixedStepCount());
      EXPECT_NEAR(drawn.position.x - drawnBefore, kSpeed * (GameSeconds(w) - before), 1e-4f);
      EXPECT_NEAR(drawn.position.x, kSpeed * (GameSeconds(w) - FrameClock::kFixedDeltaTime), 1e-4f);
      EXPECT_FLOAT_EQ(drawn.position.y, GetParam().drawnY);
      EXPECT_NEAR(o.position().x, kSpeed * steps * FrameClock::kFixedDeltaTime, 1e-4f)
          << "the game sees the pose of the last step";
      drawnBefore = drawn.position.x;
    }
  }
  // Proves that the loop covered frames without a step, with one and with two; otherwise the
  // checks above could pass without meeting the hard cases.
  EXPECT_EQ(stepsSeen, (std::set<int>{0, 1, 2}));
}

// The lambdas spell out their reference return type because a deduced one would drop the
// reference, and the test has to watch the object in the scene.
INSTANTIATE_TEST_SUITE_P(Motion, EvenMotion,
                         ::testing::Values(Mover{"Body", [](TestWorld& w) -> GameObject& { return MovingBody(w); },
                                                 0.f},
                                           Mover{"FixedUpdate",
                                                 [](TestWorld& w) -> GameObject& {
                                                   GameObject& o = w.Spawn("Mover");
                                                   o.AddComponent<StepMover>();
                                                   return o;
                                                 },
                                                 0.f},
                                           Mover{"ChildOfBody",
                                                 [](TestWorld& w) -> GameObject& {
                                                   // The gun has no body or mover of its own. Its
                                                   // motion comes from the parent, so its drawn pose
                                                   // must follow the parent's drawn pose and not the
                                                   // parent's last step.
                                                   GameObject& gun = w.scene().CreateObject("Gun", &MovingBody(w));
                                                   gun.SetLocalPosition({0.f, 1.f});
                                                   return gun;
                                                 },
                                                 1.f}),
                         [](const auto& c) { return std::string(c.param.name); });

// Each case makes an object named "Jumper" (or its original) that lands at (10, 0) during the
// second step's frame.
struct Jump {
  const char* name;
  std::function<void(TestWorld&)> make;
};

void PrintTo(const Jump& j, std::ostream* os) { *os << j.name; }

class Jumps : public ::testing::TestWithParam<Jump> {};

// The jump happens in the second of two steps, and the extra 0.01 s then stops half way to the
// third. A blended pose would show the object near x = 5, between about 0 and 10.
TEST_P(Jumps, AreDrawnWhereTheyLandWithoutAGlide) {
  TestWorld w;
  w.NewScene(NoGravity());
  GetParam().make(w);
  w.Frames(2);
  w.Frames(1, 0.01);  // half way to the next step
  ASSERT_EQ(w.engine().time().stepsThisFrame(), 0);
  const GameObject* o = w.scene().FindPath("/Jumper");
  ASSERT_TRUE(o);
  EXPECT_NEAR(o->position().x, 10.f, 0.1f);
  EXPECT_EQ(PoseToDraw(*o).position, o->position());
}

INSTANTIATE_TEST_SUITE_P(
    Motion, Jumps,
    ::testing::Values(Jump{"BodyPlacedByGameLogic",
                           [](TestWorld& w) {
                             GameObject& o = MovingBody(w);
                             o.set_name("Jumper");
                             w.AddProbe(o).onUpdate = [](Probe& p) {
                               // Sets the place from Update, outside the steps, and needs no
                               // further call to be drawn there at once.
                               if (p.scene().fixedStepCount() == 2) p.gameObject().SetPosition({10.f, 0.f});
                             };
                           }},
                      Jump{"JumpInsideFixedUpdate",
                           [](TestWorld& w) {
                             w.Spawn("Jumper").AddComponent<StepMover>().onStep = [](StepMover& m) {
                               if (m.scene().fixedStepCount() != 2) return;
                               m.gameObject().SetPosition({10.f, 0.f});
                               // A change made inside FixedUpdate looks like ordinary step motion
                               // and would be blended, so the jump has to be declared.
                               m.gameObject().SkipInterpolation();
                             };
                           }},
                      Jump{"MadeInAStep",
                           [](TestWorld& w) {
                             GameObject& original = w.scene().CreateObject("Jumper", nullptr, true);
                             w.Spawn("Spawner").AddComponent<StepMover>().onStep = [&original](StepMover& m) {
                               // The copy has no pose from an earlier step to blend from. The
                               // original is never placed at x = 10, so the test's position check
                               // tells the two apart.
                               if (m.scene().fixedStepCount() == 2)
                                 m.scene().Instantiate(original, {10.f, 0.f}, 0.f);
                             };
                           }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(MotionDrawing, ASpriteOnABodyIsDrawnBetweenItsStepPoses) {
  TestWorld w;
  Scene& s = w.NewScene(NoGravity());
  GameObject& camera = s.CreateObject("Camera");
  // Black makes a pixel of 0 mean that no sprite covers it.
  camera.AddComponent<Camera>().backgroundColor = Color{0.f, 0.f, 0.f, 1.f};
  s.Awaken(camera);
  GameObject& body = MovingBody(w, {}, 50.f);  // one unit a step
  SpriteRenderer& sprite = body.AddComponent<SpriteRenderer>();
  sprite.sprite.name = "ui/white";
  sprite.size = {1.f, 1.f};
  w.Frames(1);        // the step takes it from 0 to 1
  w.Frames(1, 0.01);  // half way to the next one: drawn over 0 … 1, the real pose covers 0.5 … 1.5
  DrawnCanvas drawn(w, 1280, 720);
  SoftwareCanvas& output = drawn.output;
  Renderer& renderer = drawn.renderer;
  renderer.Draw(s);
  // World x = 0 is the middle column, 640, and a unit is 72 pixels: 0.25 reads column 658 and 1.25
  // reads column 730. Drawn at the real pose, the sprite would swap both results.
  auto at = [&](float worldX) { return output.At(640 + static_cast<int>(worldX * 72.f), 360); };
  EXPECT_EQ(at(0.25f), 0xFFFFFFu);
  EXPECT_EQ(at(1.25f), 0u);
}

}  // namespace
}  // namespace meme::testing
