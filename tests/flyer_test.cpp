// The flyer's rules on small scenes built in code: the hero's climb and fall, coins and score
// zones, the spawner, the movers, the keyboard and the hero's look. What its run controller shares
// with the other games' is run_control_test.cpp's.
#include <gtest/gtest.h>

#include <algorithm>

#include "flyer/flyer_controls.h"
#include "flyer/world_l2.h"
#include "flyer_fixture.h"

namespace meme::testing {
namespace {

// ---- hero ------------------------------------------------------------------------------------

TEST(FlyerHero, HoldingTurnsAFallIntoAClimbAtForceAndReleasingKeepsTheClimbForGravityToSlow) {
  TestWorld w;
  Flyer fly(w);
  // Thirty 0.02 s steps at 9.81 bring the fall to about -5.9, so the bound of -4 below leaves
  // slack.
  w.Frames(30);  // falling freely
  ASSERT_LT(fly.body->velocity().y, -4.f);
  // Reading the sounds also empties the list, so the check further down sees just what is played
  // from here on.
  fly.Sounds();
  fly.player->OnButtonDown();
  w.Frames(1);
  EXPECT_EQ(fly.body->velocity(), (Vec2{0.f, Flyer::kForce}));  // no easing: the whole velocity
  // Each step starts from the climb written by the frame before, and gravity acts within the step.
  const float y = fly.heroAt().y;
  w.Frames(10);
  // The climb is written afresh each frame, so gravity takes off a single step's worth: 5 - 0.1962
  // = 4.8038, times 0.02 s, is about 0.096 a frame and 0.96 over ten. Gravity that piled up from
  // frame to frame would fall short of this.
  EXPECT_NEAR(fly.heroAt().y - y, 10 * (Flyer::kForce - 9.81f * 0.02f) * 0.02f, 1e-4f);
  fly.player->OnButtonDown();  // a second press without a release: still climbing, flapping again
  // One flap for each of the two presses; the frames of holding in between add none.
  EXPECT_EQ(fly.Sounds(), (std::vector<std::string>{"flap", "flap"}));
  fly.player->OnButtonUp();
  EXPECT_EQ(fly.Sounds(), std::vector<std::string>{});
  // After the release nothing writes the climb again, so one step leaves 4.8038 of the 5.
  w.Frames(1);
  const float after = fly.body->velocity().y;
  EXPECT_GT(after, 0.f);
  EXPECT_LT(after, Flyer::kForce);
  EXPECT_NEAR(after, Flyer::kForce - 9.81f * 0.02f, 1e-4f);
  // At 0.1962 a step the remaining climb is used up in about 25 steps, so forty leave the hero
  // falling.
  w.Frames(40);
  EXPECT_LT(fly.body->velocity().y, 0.f);
}

TEST(FlyerHero, OnlyScoreZonesCountForTheScoreAndOnlyCoinsForTheCoins) {
  struct Case {
    const char* tag;
    bool atScoreLine;  // else at the hero
    int32_t coins, score;
  };
  // The first four rows try both tags at both places; each counts at just one of them. The last
  // two nearly match a real tag, by letter case or a missing ending, and must be ignored.
  const Case cases[] = {{"ScoreL2", true, 0, 1},  {"ScoreL2", false, 0, 0}, {"CoinL2", true, 0, 0},
                        {"CoinL2", false, 10, 0}, {"scoreL2", true, 0, 0},  {"Coin", false, 0, 0}};
  for (const Case& c : cases) {
    TestWorld w;
    Flyer fly(w);
    fly.body->SetGravityScale(0.f);
    w.Frames(1);
    const Vec2 at = c.atScoreLine ? fly.score->gameObject().position() : fly.heroAt();
    fly.Thing(c.tag, at, true);
    w.Frames(2);
    EXPECT_EQ(fly.player->GetCoinsL2(), c.coins) << c.tag << " " << c.atScoreLine;
    EXPECT_EQ(fly.score->GetScoreL2(), c.score) << c.tag << " " << c.atScoreLine;
    EXPECT_EQ(fly.score->scoreText->text, std::to_string(c.score));
  }
}

TEST(FlyerHero, EveryEntryOfAScoreZoneCounts) {
  TestWorld w;
  Flyer fly(w);
  GameObject& zone = fly.Thing("ScoreL2", fly.score->gameObject().position(), true);
  // Two frames inside the zone still make one entry: resting there must not add to the score.
  w.Frames(2);
  // The zone jumps 25 units away from the line and stays for two frames, so that the contact ends
  // and the return is a new entry.
  zone.SetPosition({-20.f, 0.f});
  w.Frames(2);
  zone.SetPosition(fly.score->gameObject().position());
  w.Frames(2);
  EXPECT_EQ(fly.score->GetScoreL2(), 2);
}

// Two obstacles touched in the same physics step: the hero goes, the run ends and is banked once.
TEST(FlyerHero, TwoObstaclesInOneStepEndTheRunOnce) {
  TestWorld w;
  // Starting values other than zero tell adding from overwriting: the 20 coins of the run make 100
  // into 120 and 40 into 60, while the record of 1 is replaced by the score of 4. A second banking
  // would show as 140.
  w.store().SetInt("coins", 100);
  w.store().SetInt("CoinsEarned", 40);
  w.store().SetInt("recordScoreL2", 1);
  Flyer fly(w);
  w.Frames(1);
  fly.player->coinsL2 = 20;
  fly.score->score = 4;
  w.Frames(1);
  fly.Sounds();
  // Boxes one unit wide, 0.3 to either side of the centre, both overlap the hero, so a single step
  // reports two contacts.
  fly.Thing("LetL2", fly.heroAt() + Vec2{0.3f, 0.f}, false);
  fly.Thing("LetL2", fly.heroAt() - Vec2{0.3f, 0.f}, false);
  w.Frames(1);
  // From here on the fixture's player and body pointers belong to a hero that has left the scene,
  // so the checks below go through the store and the run controller.
  EXPECT_EQ(w.scene().FindObjectOfType<PlayerL2>(), nullptr);
  EXPECT_EQ(w.store().GetInt("coins"), 120);
  EXPECT_EQ(w.store().GetInt("CoinsEarned"), 60);
  EXPECT_EQ(w.store().GetInt("recordScoreL2"), 4);
  EXPECT_EQ(fly.Sounds(), std::vector<std::string>{"lose_high"});
  EXPECT_EQ(fly.timeScale(), 0.f);
  EXPECT_TRUE(fly.main->loseScreen->activeSelf());
  EXPECT_EQ(fly.main->coinTextL2ToLoseScreen->text, "20");
  EXPECT_EQ(fly.main->recordTextL2ToLoseScreen->text, "4");
  EXPECT_EQ(fly.main->scoreTextL2ToLoseScreen->text, "4");
  fly.main->Lose();  // reported again by anyone else: nothing more
  EXPECT_EQ(w.store().GetInt("coins"), 120);
  EXPECT_EQ(fly.Sounds(), std::vector<std::string>{});
  // The speed-up must not lift the time scale off zero once the run is over.
  w.Frames(20);
  EXPECT_EQ(fly.timeScale(), 0.f);
}

TEST(FlyerHero, OtherContactsDoNothing) {
  TestWorld w;
  Flyer fly(w);
  fly.body->SetGravityScale(0.f);
  fly.player->hasFlown = true;  // the run goes on
  w.Frames(1);
  fly.Thing("Let", fly.heroAt(), false);
  fly.Thing("ScoreL2", fly.heroAt(), false);
  w.Frames(3);
  EXPECT_NE(w.scene().FindObjectOfType<PlayerL2>(), nullptr);
  EXPECT_FALSE(fly.main->loseScreen->activeSelf());
  EXPECT_GT(fly.timeScale(), 1.f);
}

// ---- world -----------------------------------------------------------------------------------

// An obstacle template that stays where it is put.
GameObject& StillLet(TestWorld& w) {
  GameObject& let = w.scene().CreateObject("Let", nullptr, true);
  // With no speed the copies never reach the left edge where they would be removed, so they can
  // all be counted and their x compared exactly.
  let.AddComponent<LetMoveL2>().speed = 0.f;
  return let;
}

TEST(FlyerWorld, ObstaclesComeEveryTimeFromTheFirstAtX20AndHeightsWithinOneAndAHalf) {
  TestWorld w;
  w.NewScene();
  LetSpawnerL2& spawner = w.Spawn("Spawner").AddComponent<LetSpawnerL2>();
  spawner.let = &StillLet(w);
  spawner.time = 0.5f;
  // A hero, never brought to life, that has flown already: nothing waits for its first press.
  PlayerL2& hero = w.scene().CreateObject("Hero").AddComponent<PlayerL2>();
  hero.hasFlown = true;
  spawner.hero = &hero;
  w.Frames(25);  // it started in the first frame: 0.48 s ago
  EXPECT_EQ(w.scene().FindObjectsOfType<LetMoveL2>().size(), 0u);
  spawner.time = 0.02f;  // read afresh before the next wait, not before the one under way
  w.Frames(1);
  EXPECT_EQ(w.scene().FindObjectsOfType<LetMoveL2>().size(), 1u);
  w.Frames(400);
  const std::vector<LetMoveL2*> lets = w.scene().FindObjectsOfType<LetMoveL2>();
  ASSERT_EQ(lets.size(), 401u);
  float low = 2.f, high = -2.f;
  for (const LetMoveL2* let : lets) {
    const Vec2 at = let->gameObject().position();
    EXPECT_EQ(at.x, 20.f);
    EXPECT_GE(at.y, -1.5f);
    EXPECT_LE(at.y, 1.5f);
    EXPECT_EQ(let->gameObject().rotation(), 0.f);
    low = std::min(low, at.y);
    high = std::max(high, at.y);
  }
  EXPECT_LT(low, -1.4f);
  EXPECT_GT(high, 1.4f);
}

TEST(FlyerWorld, WithAHeroThePillarsAndTheSpeedUpWaitForItsFirstPress) {
  TestWorld w;
  Flyer fly(w);
  fly.body->SetGravityScale(0.f);
  LetSpawnerL2& spawner = w.Spawn("Spawner").AddComponent<LetSpawnerL2>();
  spawner.let = &StillLet(w);
  spawner.time = 0.5f;
  spawner.hero = fly.player;
  w.Frames(100);
  EXPECT_TRUE(w.scene().FindObjectsOfType<LetMoveL2>().empty());
  EXPECT_EQ(fly.timeScale(), 1.f);
  fly.player->OnButtonDown();
  fly.player->OnButtonUp();
  w.Frames(24);
  EXPECT_TRUE(w.scene().FindObjectsOfType<LetMoveL2>().empty());
  w.Frames(2);  // the first comes one wait after the press
  EXPECT_EQ(w.scene().FindObjectsOfType<LetMoveL2>().size(), 1u);
  EXPECT_GT(fly.timeScale(), 1.f);
}

TEST(FlyerWorld, AnObstacleGoesOnlyOnceLeftOfMinus25) {
  // The edge is tested after the move and is strict: exactly -25 stays, -24.9 moves to -25.1 and
  // goes, -24.7 moves to -24.9 and stays.
  struct Case {
    float x, speed;
    bool stays;
  };
  // 0.02 s frames: speed 10 moves 0.2 a frame.
  const Case cases[] = {{-25.f, 0.f, true},
                        {-25.001f, 0.f, false},
                        {-24.9f, 10.f, false},
                        {-24.7f, 10.f, true},
                        {20.f, 10.f, true}};
  for (const Case& c : cases) {
    TestWorld w;
    w.NewScene();
    GameObject& let = w.Spawn("Let", {c.x, 1.f});
    let.AddComponent<LetMoveL2>().speed = c.speed;
    w.Frames(1);
    EXPECT_EQ(w.scene().FindObjectOfType<LetMoveL2>() != nullptr, c.stays) << c.x << " " << c.speed;
  }
}

TEST(FlyerWorld, ABackgroundPieceAtOrPastEndXJumpsToStartXKeepingItsHeight) {
  struct Case {
    float x, speed, expectedX;
  };
  // Reaching endX is enough to jump, and the overshoot is dropped: -9.9 moves to -10.1 and lands
  // on 0, not on -0.1.
  const Case cases[] = {{-10.f, 0.f, 0.f}, {-9.99f, 0.f, -9.99f}, {-9.9f, 10.f, 0.f}, {-9.f, 10.f, -9.2f}};
  for (const Case& c : cases) {
    TestWorld w;
    w.NewScene();
    GameObject& piece = w.Spawn("Piece", {c.x, 2.5f});
    ParallaxL2& p = piece.AddComponent<ParallaxL2>();
    p.speed = c.speed;
    p.endX = -10.f;
    p.startX = 0.f;
    w.Frames(1);
    EXPECT_NEAR(piece.position().x, c.expectedX, 1e-5f) << c.x;
    EXPECT_EQ(piece.position().y, 2.5f);
  }
}

// ---- keyboard --------------------------------------------------------------------------------

TEST(FlyerKeys, HeldKeysFlapEscapePausesAndAReleaseDuringThePauseStillLetsGo) {
  TestWorld w;
  Flyer fly(w);
  FlyerKeyboard& keys = fly.main->gameObject().AddComponent<FlyerKeyboard>();
  keys.player = fly.player;
  keys.main = fly.main;
  keys.pauseScreen = fly.main->pauseScreen;
  Input& in = w.engine().input();
  w.Frames(1);
  fly.Sounds();
  in.KeyDown(SDLK_SPACE);
  w.Frames(3);
  EXPECT_TRUE(fly.player->btnDownOn);
  EXPECT_EQ(fly.Sounds(), std::vector<std::string>{"flap"});  // once per press, not per frame
  // Pressed and released between two frames: a tap this short must still be noticed.
  in.KeyDown(SDLK_ESCAPE);
  in.KeyUp(SDLK_ESCAPE);
  w.Frames(1);
  EXPECT_TRUE(fly.main->pauseScreen->activeSelf());
  // If this release were lost during the pause, the hero would go on climbing after it with no key
  // held.
  in.KeyUp(SDLK_SPACE);
  w.Frames(1);
  EXPECT_FALSE(fly.player->btnDownOn);
  in.KeyDown(SDLK_w);  // pressed while paused: no flap
  w.Frames(1);
  EXPECT_FALSE(fly.player->btnDownOn);
  in.KeyUp(SDLK_w);
  in.KeyDown(SDLK_ESCAPE);
  in.KeyUp(SDLK_ESCAPE);
  w.Frames(1);
  EXPECT_FALSE(fly.main->pauseScreen->activeSelf());
  EXPECT_GT(fly.timeScale(), 0.f);
  in.KeyDown(SDLK_UP);
  w.Frames(1);
  EXPECT_TRUE(fly.player->btnDownOn);
  // The list was last emptied before the pause, so a single flap also proves that the key pressed
  // while paused made no sound.
  EXPECT_EQ(fly.Sounds(), std::vector<std::string>{"flap"});
}

TEST(FlyerLook, ThePictureTipsWithTheClimbUpToItsLimitAndAPuffShowsWhereTheHeroCrashed) {
  TestWorld w;
  Flyer fly(w);
  TiltWithClimb& tilt = fly.hero().AddComponent<TiltWithClimb>();
  tilt.body = fly.body;
  tilt.limit = 20.f;
  GameObject& puff = w.Hidden("Puff");
  CrashPuff& crash = fly.main->gameObject().AddComponent<CrashPuff>();
  crash.hero = &fly.hero();
  crash.puff = &puff;
  fly.player->OnButtonDown();
  w.Frames(60);
  const float up = fly.hero().visual.rotation;
  EXPECT_NEAR(up, Flyer::kForce * tilt.degreesPerSpeed, 0.5f);
  fly.player->OnButtonUp();
  w.Frames(100);  // falling fast by now
  EXPECT_NEAR(fly.hero().visual.rotation, -20.f, 1e-3f);
  EXPECT_FALSE(puff.activeSelf());
  const Vec2 at = fly.heroAt();
  fly.Thing("LetL2", at, false);
  w.Frames(1);
  EXPECT_TRUE(puff.activeSelf());
  EXPECT_NEAR(puff.position().x, at.x, 1e-4f);
  EXPECT_NEAR(puff.position().y, at.y, 0.2f);
}

}  // namespace
}  // namespace meme::testing
