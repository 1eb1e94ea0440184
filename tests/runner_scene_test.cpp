// The runner's scene file as tuned: every crate can be jumped, every duct ducked under, and no
// crate and duct ever come so close together that the hero cannot do both.
#include <gtest/gtest.h>

#include <algorithm>

#include "runner/enemy_guns.h"
#include "runner/gun.h"
#include "runner/movers.h"
#include "runner/runner_controls.h"
#include "runner/spawners.h"
#include "runner_fixture.h"

namespace meme::testing {
namespace {

// Game time between two hazards that lets the hero land from a jump and crouch, or stand up and
// jump, with room to spare.
constexpr float kSafeGapSeconds = 0.9f;

struct Hazard {
  float arrival;  // seconds of game time from the start of the run until it reaches the hero
  bool high;
};

// When a physics-step spawner's objects reach the hero, over `seconds` of game time.
template <class Spawner>
std::vector<Hazard> Arrivals(const Spawner& spawner, float travelSeconds, bool high, float seconds) {
  SpawnCountdown countdown = spawner.countdown;
  std::vector<Hazard> out;
  const int steps = static_cast<int>(seconds / FrameClock::kFixedDeltaTime);
  for (int step = 1; step <= steps; ++step)
    if (countdown.Tick(FrameClock::kFixedDeltaTime))
      out.push_back({step * FrameClock::kFixedDeltaTime + travelSeconds, high});
  return out;
}

class RunnerScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.engine().LoadSceneNow("runner"));
    s = &w.scene();
    hero = s->FindObjectOfType<Player>();
    ASSERT_NE(hero, nullptr);
  }
  // Seconds from the spawner to the hero's front for an object moved by `Mover`.
  template <class Mover>
  float TravelSeconds(const GameObject& spawner, const GameObject& original) {
    const Mover* m = original.GetComponent<Mover>();
    const float front = hero->gameObject().position().x;
    return (spawner.position().x - front) / (m->speed * std::abs(m->dir.x));
  }
  static float Top(const GameObject& o) {
    const auto* box = o.GetComponent<BoxCollider2D>();
    return o.position().y + box->offset.y + box->size.y * 0.5f;
  }
  static float Bottom(const GameObject& o) {
    const auto* box = o.GetComponent<BoxCollider2D>();
    return o.position().y + box->offset.y - box->size.y * 0.5f;
  }

  TestWorld w{true};
  Scene* s = nullptr;
  Player* hero = nullptr;
};

TEST_F(RunnerScene, CratesAreLowEnoughToJumpAndDuctsHighEnoughToDuckUnder) {
  const SpawnLet* crates = s->FindObjectOfType<SpawnLet>();
  const SpawnVentilation* ducts = s->FindObjectOfType<SpawnVentilation>();
  const CrouchPose* crouch = s->FindObjectOfType<CrouchPose>();
  ASSERT_TRUE(crates && ducts && crouch);
  const Rigidbody2D& body = *hero->gameObject().GetComponent<Rigidbody2D>();
  const float ground = Bottom(hero->gameObject());
  const float v0 = hero->jumpHeight / body.mass;
  const float apex = v0 * v0 / (2.f * 9.81f * body.gravityScale);

  const GameObject& crateOriginal = *crates->let;
  const float crateHeight = Top(crateOriginal) - Bottom(crateOriginal);
  EXPECT_GT(apex, crateHeight * 1.8f) << "a jump clears a crate with room for timing";

  const float ductBottom =
      ducts->gameObject().position().y + (Bottom(*ducts->classmate) - ducts->classmate->position().y);
  const float standingTop = ground + crouch->standingSize.y;
  const float crouchedTop = ground + (crouch->crouchedOffset.y - crouch->standingOffset.y) +
                            crouch->standingSize.y * 0.5f + crouch->crouchedSize.y * 0.5f;
  EXPECT_LT(ductBottom, standingTop - 0.3f) << "standing, the hero hits a duct";
  EXPECT_GT(ductBottom, crouchedTop + 0.15f) << "crouched, it passes under";
  float crouchSeconds = 0.f;  // the crouch animation's one-shot state, which ends standing
  for (const AnimationState& state : hero->gameObject().GetComponent<Animator>()->states)
    if (state.parameter == Player::kStateParameter && state.value == Player::kCrouched)
      crouchSeconds = state.loop ? 0.f : state.duration;
  EXPECT_GT(crouchSeconds * crates->let->GetComponent<MoveLet>()->speed,
            ducts->classmate->GetComponent<BoxCollider2D>()->size.x + 1.f)
      << "a crouch lasts long enough to pass a duct";
}

TEST_F(RunnerScene, TheFlashIsRedAtATenthAndEveryEnemyGunIsReadyAtOnce) {
  EXPECT_EQ(hero->flashColour, (Color{1.f, 0.f, 0.f, 0.1f}));
  std::vector<float> firstShots;  // the drone's and the propeller's guns, in their templates
  for (const auto& o : s->objects()) {
    if (const auto* gun = o->GetComponent<GunEnemy>()) firstShots.push_back(gun->timeBtwShots);
    if (const auto* gun = o->GetComponent<GunEnemyPropeller>()) firstShots.push_back(gun->timeBtwShots);
  }
  EXPECT_EQ(firstShots, (std::vector<float>{0.f, 0.f}));
}

TEST_F(RunnerScene, CratesAndDuctsNeverComeTooCloseInTenMinutes) {
  const SpawnLet* crates = s->FindObjectOfType<SpawnLet>();
  const SpawnVentilation* ducts = s->FindObjectOfType<SpawnVentilation>();
  std::vector<Hazard> hazards =
      Arrivals(*crates, TravelSeconds<MoveLet>(crates->gameObject(), *crates->let), false, 600.f);
  const std::vector<Hazard> high =
      Arrivals(*ducts, TravelSeconds<MoveVentilation>(ducts->gameObject(), *ducts->classmate), true, 600.f);
  hazards.insert(hazards.end(), high.begin(), high.end());
  std::sort(hazards.begin(), hazards.end(),
            [](const Hazard& a, const Hazard& b) { return a.arrival < b.arrival; });
  ASSERT_GT(hazards.size(), 400u);
  for (size_t i = 1; i < hazards.size(); ++i)
    ASSERT_GE(hazards[i].arrival - hazards[i - 1].arrival, kSafeGapSeconds)
        << "at " << hazards[i].arrival << " s";
}

TEST_F(RunnerScene, AnIdleHeroLosesWithinAMinuteAndTheRunIsBanked) {
  w.store().SetInt("coins", 100);
  for (int frame = 0; frame < 60 * 60 && w.engine().time().timeScale() > 0.f; ++frame)
    w.engine().Frame(1.0 / 60);
  EXPECT_EQ(hero->GetHearts(), 0);
  EXPECT_EQ(w.store().GetInt("coins"), 100 + hero->GetCoins());
  EXPECT_GT(w.store().GetInt("recordScore"), 0);
}

// A careful player: jumps when a crate or a walker is about to reach the hero, ducks when a duct or
// an enemy bullet is, and keeps firing. It gets through the first minute.
TEST_F(RunnerScene, ACarefulPlayerGetsThroughTheFirstMinute) {
  Engine& engine = w.engine();
  s->FindObjectOfType<Gun>()->OnButtonDown();
  const float heroX = hero->gameObject().position().x;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    bool jump = false, duck = false;
    for (const auto& o : s->objects()) {
      if (o->isTemplate() || o->destroyed()) continue;
      const float ahead = o->position().x - heroX;
      const bool low = o->GetComponent<MoveLet>() || o->GetComponent<MoveEnemyT2>();
      jump |= low && ahead > 0.6f && ahead < 1.7f;
      duck |= o->GetComponent<MoveVentilation>() && ahead > 0.2f && ahead < 1.6f;
      // Shots are aimed at the standing hero: duck under them.
      duck |= o->name() == "EnemyBullet" && ahead > -0.5f && ahead < 1.5f && o->position().y < 1.f;
    }
    if (jump && std::abs(hero->rb->velocity().y) < 0.5f) hero->OnJumpButtonDown();  // one swipe a jump
    if (duck) hero->Crouching();
    engine.Frame(1.0 / 60);
  }
  EXPECT_GT(hero->GetHearts(), 0);
  EXPECT_GT(engine.time().timeScale(), 1.f);
}

// Two fingers at once: one holds «Огонь» while the other swipes up; each control follows its own
// finger, so the hero fires and jumps, and letting go of the swipe leaves the fire held.
TEST_F(RunnerScene, OneFingerHoldsFireWhileAnotherSwipesUp) {
  Engine& engine = w.engine();
  for (int frame = 0; frame < 30; ++frame) engine.Frame(1.0 / 60);  // on the ground
  Input& in = engine.input();
  const Vec2 fire = s->FindPath("/Canvas/Fire")->GetComponent<RectTransform>()->rect().center();
  const Vec2 swipe{640.f, 420.f};
  const Gun* gun = s->FindObjectOfType<Gun>();
  constexpr PointerId kThumb = 1, kFinger = 2;
  in.PointerDown(fire, kThumb);
  engine.Frame(1.0 / 60);
  ASSERT_TRUE(gun->btnDownOn);
  in.PointerDown(swipe, kFinger);
  engine.Frame(1.0 / 60);
  in.PointerMove(swipe + Vec2{0.f, -60.f}, kFinger);
  engine.Frame(1.0 / 60);
  in.PointerMove(swipe + Vec2{0.f, -140.f}, kFinger);
  in.PointerUp(swipe + Vec2{0.f, -140.f}, kFinger);
  engine.Frame(1.0 / 60);
  EXPECT_GT(hero->rb->velocity().y, 1.f) << "the swipe jumped";
  EXPECT_TRUE(gun->btnDownOn) << "while the other finger still holds the fire";
  in.PointerUp(fire, kThumb);
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(gun->btnDownOn);
}

}  // namespace
}  // namespace meme::testing
