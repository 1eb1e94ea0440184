// The flyer's scene file as tuned: every gap between a pair of pillars lies between the floor and
// the storm clouds with room for the hero, whatever height is drawn, and a steady hand gets through
// pair after pair at the fastest time scale, also when the gaps jump from the lowest to the highest.
#include <gtest/gtest.h>

#include <cmath>

#include "flow/run_results.h"
#include "flyer/main_l2.h"
#include "flyer/player_l2.h"
#include "flyer/score_l2.h"
#include "flyer/world_l2.h"
#include "test_world.h"

namespace meme::testing {
namespace {

struct Span {
  float low, high;
};

// The vertical extent of a box collider of `o` (world).
Span BoxSpan(const GameObject& o, const BoxCollider2D& box) {
  const float centre = o.position().y + box.offset.y;
  return {centre - box.size.y * 0.5f, centre + box.size.y * 0.5f};
}

class FlyerScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.engine().LoadSceneNow("flyer"));
    s = &w.scene();
    hero = s->FindObjectOfType<PlayerL2>();
    spawner = s->FindObjectOfType<LetSpawnerL2>();
    main = s->FindObjectOfType<MainL2>();
    ASSERT_TRUE(hero && spawner && spawner->let && main);
    w.engine().Frame(1.0 / 60);  // started
  }

  float HeroRadius() const { return hero->gameObject().GetComponent<CircleCollider2D>()->radius; }
  // The free air of the gap of a pair whose root is at height 0: above the lower pillar's highest
  // collider, below the upper pillar's lowest.
  Span Gap() const {
    Span gap{-1e9f, 1e9f};
    for (const GameObject* part : spawner->let->children()) {
      if (part->tag != "LetL2") continue;
      for (const auto& c : part->components())
        if (const auto* box = dynamic_cast<const BoxCollider2D*>(c.get())) {
          const Span span = BoxSpan(*part, *box);
          if (part->position().y < 0.f)
            gap.low = std::max(gap.low, span.high);
          else
            gap.high = std::min(gap.high, span.low);
        }
    }
    return gap;
  }
  Span Sky() const {
    const GameObject* floor = s->FindPath("/Floor");
    const GameObject* ceiling = s->FindPath("/Ceiling");
    return {BoxSpan(*floor, *floor->GetComponent<BoxCollider2D>()).high,
            BoxSpan(*ceiling, *ceiling->GetComponent<BoxCollider2D>()).low};
  }
  void AtTheFastestScale() {
    main->accelerationTime = 1.5000031f;
    w.engine().time().SetTimeScale(main->accelerationTime);
  }

  // One frame of a steady hand: aims at the gap of the nearest pair not yet passed and holds the
  // control while the hero, a moment from now, would be below it. A slow hand does what it decided
  // `lateFrames` frames ago.
  void SteadyHandFrame(size_t lateFrames = 0) {
    const GameObject& h = hero->gameObject();
    const float x = h.position().x;
    const GameObject* next = nullptr;
    for (LetMoveL2* let : s->FindObjectsOfType<LetMoveL2>()) {
      const GameObject& o = let->gameObject();
      if (o.position().x > x - 1.3f && (!next || o.position().x < next->position().x)) next = &o;
    }
    const float target = next ? next->position().y : 0.f;
    // Rising, it lets go and waits for the top of the arc; falling, it holds once the hero, a tenth
    // of a second from now, would be well below the gap's middle.
    const float y = h.position().y, v = hero->rb->velocity().y;
    const float g = 9.81f * hero->rb->gravityScale;
    decisions_.push_back(v > 0.f ? y + v * v / (2.f * g) < target - 0.4f : y + 0.1f * v < target - 0.4f);
    if (decisions_.size() <= lateFrames) {
      w.engine().Frame(1.0 / 60);
      return;
    }
    const bool hold = decisions_[decisions_.size() - 1 - lateFrames];
    if (hold && !hero->btnDownOn) hero->OnButtonDown();
    if (!hold && hero->btnDownOn) hero->OnButtonUp();
    w.engine().Frame(1.0 / 60);
  }
  // The first press, which lets gravity act on the waiting hero.
  void TakeOff() {
    hero->OnButtonDown();
    w.engine().Frame(1.0 / 60);
    hero->OnButtonUp();
  }
  bool HeroAlive() const { return s->FindObjectOfType<PlayerL2>() != nullptr; }

  TestWorld w{true};
  Scene* s = nullptr;
  PlayerL2* hero = nullptr;
  LetSpawnerL2* spawner = nullptr;
  MainL2* main = nullptr;
  std::vector<bool> decisions_;
};

TEST_F(FlyerScene, EveryDrawnGapLiesBetweenFloorAndCloudsWithRoomForTheHero) {
  const Span gap = Gap(), sky = Sky();
  const float across = 2.f * HeroRadius();
  EXPECT_GT(gap.high - gap.low, across + 2.f) << "the gap leaves two units of play";
  for (float r : {LetSpawnerL2::kLowestY, LetSpawnerL2::kHighestY}) {
    EXPECT_GT(gap.low + r, sky.low + 0.5f) << "the ground never cuts into a gap";
    EXPECT_LT(gap.high + r, sky.high - 0.5f);
  }
  // The pillars reach past the floor and the clouds: nobody flies round them.
  for (const GameObject* part : spawner->let->children())
    if (part->tag == "LetL2")
      for (const auto& c : part->components())
        if (const auto* box = dynamic_cast<const BoxCollider2D*>(c.get()); box && box->size.y > 5.f) {
          const Span span = BoxSpan(*part, *box);
          if (part->position().y < 0.f)
            EXPECT_LT(span.low + LetSpawnerL2::kHighestY, sky.low);
          else
            EXPECT_GT(span.high + LetSpawnerL2::kLowestY, sky.high);
        }
  // The floor and the clouds are in view and end the run.
  EXPECT_EQ(s->FindPath("/Floor")->tag, "LetL2");
  EXPECT_EQ(s->FindPath("/Ceiling")->tag, "LetL2");
  EXPECT_GT(sky.low, -5.f);
  EXPECT_LT(sky.high, 5.f);
}

// Each pair's coin hangs in the open air behind it, half way to the next pair, where a hero that
// takes it is clear of both pairs and of the floor and the clouds, whatever height is drawn.
TEST_F(FlyerScene, EveryCoinHangsBetweenPairsWhereTheHeroFits) {
  const GameObject* coin = nullptr;
  float pillarHalf = 0.f;
  for (const GameObject* part : spawner->let->children()) {
    if (part->tag == "CoinL2") coin = part;
    if (part->tag == "LetL2")
      for (const auto& c : part->components())
        if (const auto* box = dynamic_cast<const BoxCollider2D*>(c.get()))
          pillarHalf = std::max(pillarHalf, box->size.x * 0.5f);
  }
  ASSERT_TRUE(coin);
  const Vec2 at = coin->local().localPosition;
  const float spacing = spawner->let->GetComponent<LetMoveL2>()->speed * spawner->time;
  const float reach = HeroRadius() + coin->GetComponent<CircleCollider2D>()->radius;
  EXPECT_GT(at.x - pillarHalf, reach + HeroRadius()) << "clear of its own pair";
  EXPECT_GT(spacing - at.x - pillarHalf, reach + HeroRadius()) << "and of the next";
  const Span sky = Sky();
  EXPECT_LT(at.y + LetSpawnerL2::kHighestY + HeroRadius(), sky.high - 0.5f);
  EXPECT_GT(at.y + LetSpawnerL2::kLowestY - HeroRadius(), sky.low + 0.5f);
}

// The hero waits in the air for the first press; after it, let go, it falls to the ground, and held,
// it climbs into the clouds. Either ends the run.
TEST_F(FlyerScene, TheHeroWaitsForTheFirstPressThenTheGroundAndTheCloudsEndTheRun) {
  for (bool held : {false, true}) {
    SetUp();
    w.engine().time().SetTimeScale(1.f);  // as the menu leaves it
    w.store().SetInt("coins", 100);
    const Vec2 start = hero->gameObject().position();
    for (int frame = 0; frame < 3 * 60; ++frame) w.engine().Frame(1.0 / 60);
    EXPECT_EQ(hero->gameObject().position(), start);
    hero->OnButtonDown();
    w.engine().Frame(1.0 / 60);
    if (!held) hero->OnButtonUp();
    for (int frame = 0; frame < 3 * 60 && w.engine().time().timeScale() > 0.f; ++frame)
      w.engine().Frame(1.0 / 60);
    EXPECT_FALSE(HeroAlive()) << held;
    EXPECT_TRUE(s->FindPath("/Canvas/LoseScreen")->activeSelf());
    EXPECT_EQ(w.store().GetInt("coins"), 100);
    EXPECT_EQ(w.store().GetInt("recordScoreL2"), 0);
  }
}

// A player who never presses, over 20 seeds: no pillar comes, the run does not speed up, and once
// the hero is let fall the run ends with 0 points, leaving the record as it was.
TEST_F(FlyerScene, AHeroNeverPressedMeetsNoPillarAndScoresNothing) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    w.engine().random().Reseed(seed);
    w.store().SetInt("recordScoreL2", 4);
    SetUp();
    w.engine().time().SetTimeScale(1.f);  // as the menu leaves it
    for (int frame = 0; frame < 20 * 60; ++frame) w.engine().Frame(1.0 / 60);
    EXPECT_TRUE(s->FindObjectsOfType<LetMoveL2>().empty()) << seed;
    EXPECT_EQ(w.engine().time().timeScale(), 1.f) << seed;
    TakeOff();
    for (int frame = 0; frame < 5 * 60 && HeroAlive(); ++frame) w.engine().Frame(1.0 / 60);
    EXPECT_FALSE(HeroAlive()) << seed;
    EXPECT_EQ(main->scoreL2->GetScoreL2(), 0) << seed;
    EXPECT_EQ(w.store().GetInt("recordScoreL2"), 4) << seed;
  }
}

// A finger held anywhere on the play field is the flap control, over the HUD's labels too; the pause
// button pauses instead.
TEST_F(FlyerScene, HoldingAnywhereOnThePlayFieldFlapsAndThePauseButtonPauses) {
  Input& in = w.engine().input();
  for (Vec2 at : {Vec2{640.f, 400.f}, Vec2{100.f, 60.f}, Vec2{640.f, 60.f}, Vec2{1200.f, 680.f}}) {
    in.PointerDown(at);
    w.engine().Frame(1.0 / 60);
    EXPECT_TRUE(hero->btnDownOn) << at.x << "," << at.y;
    in.PointerMove(at + Vec2{120.f, -80.f});  // the finger slides while held
    in.PointerUp(at + Vec2{120.f, -80.f});
    w.engine().Frame(1.0 / 60);
    EXPECT_FALSE(hero->btnDownOn);
  }
  const Vec2 pause = s->FindPath("/Canvas/Pause")->GetComponent<RectTransform>()->rect().center();
  in.PointerDown(pause);
  in.PointerUp(pause);
  w.engine().Frame(1.0 / 60);
  EXPECT_FALSE(hero->btnDownOn);
  EXPECT_TRUE(s->FindPath("/Canvas/PauseScreen")->activeSelf());
  EXPECT_EQ(w.engine().time().timeScale(), 0.f);
}

// At the fastest scale, the gaps alternate between the lowest and the highest height.
TEST_F(FlyerScene, ASteadyHandPassesGapsThatJumpFromLowestToHighestAtTheFastestScale) {
  const GameObject* original = spawner->let.get();
  const float spacing = original->GetComponent<LetMoveL2>()->speed * spawner->time;
  s->Destroy(spawner->gameObject());  // the pairs come from here instead, at the spawner's spacing
  AtTheFastestScale();
  const int pairs = 24;
  for (int i = 0; i < pairs; ++i) {
    const float r = i % 2 ? LetSpawnerL2::kHighestY : LetSpawnerL2::kLowestY;
    s->Awaken(s->Instantiate(*original, {LetSpawnerL2::kSpawnX + spacing * static_cast<float>(i), r}, 0.f));
  }
  const float seconds =
      (LetSpawnerL2::kSpawnX + 6.f + spacing * pairs) / original->GetComponent<LetMoveL2>()->speed / 1.5f;
  TakeOff();
  for (int frame = 0; frame < static_cast<int>(seconds * 60.f) && HeroAlive(); ++frame) SteadyHandFrame();
  EXPECT_TRUE(HeroAlive());
  EXPECT_EQ(s->FindObjectOfType<ScoreL2>()->GetScoreL2(), pairs);
  EXPECT_GE(hero->GetCoinsL2(), pairs / 3 * PlayerL2::kCoinValue)
      << "the coin behind each low gap lies on the way up to the high one";
}

// A new player, slow to react (a sixth of a second late), at the start of a run: the first pairs
// come late enough, and the gaps are wide enough, to get through a few.
TEST_F(FlyerScene, ASlowHandGetsThroughTheFirstPairs) {
  TakeOff();
  for (int frame = 0; frame < 30 * 60 && HeroAlive(); ++frame) SteadyHandFrame(10);
  EXPECT_GE(s->FindObjectOfType<ScoreL2>()->GetScoreL2(), 3);
}

// Two minutes of the real spawner at the fastest scale: every pair but those still on their way
// is passed.
TEST_F(FlyerScene, ASteadyHandFliesOnForMinutesAtTheFastestScale) {
  AtTheFastestScale();
  TakeOff();
  for (int frame = 0; frame < 120 * 60 && HeroAlive(); ++frame) SteadyHandFrame();
  EXPECT_TRUE(HeroAlive());
  const int created = static_cast<int>(120.f * main->accelerationTime / spawner->time);
  EXPECT_GT(s->FindObjectOfType<ScoreL2>()->GetScoreL2(), created - 5);
  EXPECT_LE(s->FindObjectsOfType<LetMoveL2>().size(), 8u) << "pairs leave the scene behind the hero";
}

}  // namespace
}  // namespace meme::testing
