// The shooter's rules on a small arena built in code: the hero, its gun and bullets, both enemies,
// their hit flash and death, the spawn points and the HUD. What its run controller shares with the
// other games' is run_control_test.cpp's.
#include <gtest/gtest.h>

#include <set>

#include "shooter_fixture.h"

namespace meme::testing {
namespace {

// ---- hero and gun ----------------------------------------------------------------------------

TEST(ShooterHero, AnyDeflectionMovesAtFullSpeedAndTheGunHidesOnlyNearTheCentre) {
  struct Case {
    Vec2 stick;
    bool gunShown;
    bool fires;
  };
  const Case cases[] = {{{1.f, 0.f}, true, true},
                        {{0.05f, 0.f}, false, true},  // still fires, hidden, along the last aim
                        {{0.f, 0.f}, false, false}};  // released: still, hidden, silent
  for (const Case& c : cases) {
    TestWorld w;
    Arena a(w);
    w.Frames(1);
    a.stick->Set(c.stick.x, c.stick.y);
    w.Frames(50);  // 1 s
    const float moved = a.player->gameObject().position().length();
    EXPECT_NEAR(moved, c.stick.length() > 0.f ? 5.f : 0.f, 0.15f) << c.stick.x;
    EXPECT_EQ(a.gun->spriteRenderer->enabled, c.gunShown) << c.stick.x;
    EXPECT_EQ(a.Count("Bullet") > 0, c.fires) << c.stick.x;
    EXPECT_FLOAT_EQ(a.gun->rotZ, 0.f);  // aimed right or never aimed
  }
}

// The hero is turned by mirroring its local x scale, so the flag and the sign of the scale are
// checked together and must agree.
TEST(ShooterHero, TurnsOnlyWhenTheStickCrossesToTheOtherSide) {
  TestWorld w;
  Arena a(w);
  w.Frames(1);
  a.stick->Set(-1.f, 0.f);
  w.Frames(5);
  EXPECT_FALSE(a.player->facingRight);
  EXPECT_FLOAT_EQ(a.player->gameObject().local().localScale.x, -1.f);
  a.stick->Set(0.f, 1.f);  // H = 0 keeps the facing
  w.Frames(2);
  EXPECT_FALSE(a.player->facingRight);
  // A weak push to the right is enough: the sign of the horizontal part decides, not its size, and
  // the turn shows within one frame.
  a.stick->Set(0.3f, 0.f);
  w.Frames(1);
  EXPECT_TRUE(a.player->facingRight);
  EXPECT_FLOAT_EQ(a.player->gameObject().local().localScale.x, 1.f);
}

TEST(ShooterGun, TheIntervalShrinksByATinyStepPerShotDownToATenthOfASecond) {
  TestWorld w;
  Arena a(w);
  w.Frames(1);
  // Calling Shoot directly passes no time, so the wait between shots plays no part and each call
  // shrinks the interval.
  for (int i = 0; i < 1000; ++i) a.gun->Shoot();
  EXPECT_NEAR(a.gun->startTimeBtwShots, 0.3f, 1e-3f);
  for (int i = 0; i < 2000; ++i) a.gun->Shoot();
  EXPECT_LE(a.gun->startTimeBtwShots, 0.1f);
  // The last shrink may carry the interval slightly under 0.1, so the lower bound allows an
  // overshoot of less than one step. A second step below the limit would fail here.
  EXPECT_GT(a.gun->startTimeBtwShots, 0.1f - GunL3::kShrinkPerShot);
}

TEST(ShooterHero, HealthSaturatesEndsTheRunOnceAndNeverHeals) {
  TestWorld w;
  Arena a(w);
  w.Frames(1);
  w.store().SetInt("coins", 5);
  a.player->ChangeHealth(0);
  // Health is already at its maximum of 3, so a gain of 4 changes nothing.
  a.player->ChangeHealth(4);
  EXPECT_EQ(a.player->health, 3);
  EXPECT_FALSE(a.main->ended());
  // These are the run's own coins, apart from the 5 already in the store. The end of the run adds
  // them, 5 + 20 = 25, and records the 20 under its own key.
  a.player->coins = 20;
  a.player->SetScore(3);
  a.player->ChangeHealth(INT32_MIN);  // no wrap-around into a huge health
  EXPECT_EQ(a.player->health, 0);
  EXPECT_TRUE(a.main->loseScreen->activeSelf());
  EXPECT_EQ(w.engine().time().timeScale(), 0.f);
  EXPECT_FALSE(a.player->enabled);
  a.player->ChangeHealth(0);  // the end reported again banks nothing more
  a.player->ChangeHealth(-1);
  EXPECT_EQ(w.store().GetInt("coins"), 25);
  EXPECT_EQ(w.store().GetInt("CoinsEarned"), 20);
  EXPECT_EQ(w.store().GetInt("recordScoreL3"), 3);
  // Of the five changes only the two negative ones sound a hit, even the one after the end. The
  // lose sound comes once, and it is the high one because the score is 3.
  EXPECT_EQ(a.Sounds(), (std::vector<std::string>{"hit", "lose_high", "hit"}));
}

// ---- bullets ---------------------------------------------------------------------------------

TEST(ShooterBullet, StopsAtTheFirstThingOnItsRayAndHurtsOnlyEnemies) {
  TestWorld w;
  Arena a(w);
  w.Frames(1);  // frames of 0.02 s from here on
  // The brute stands straight above the first bullet, and bullets fly up the y axis here, so
  // without the wall this one would be on course for it.
  GameObject& enemy = a.Place(*a.brute, {3.f, 5.f});
  a.Wall({3.f, 4.2f}, {2.f, 0.2f});  // between the first bullet and the enemy
  GameObject& walled = a.Place(*a.bullet, {3.f, 3.6f});
  GameObject& free = a.Place(*a.bullet, {-3.f, 0.f});
  // The gunner is 0.6 above this bullet with nothing between them, which makes it the case of a
  // direct hit.
  GameObject& aimed = a.Place(*a.bullet, {6.f, -2.f});
  GameObject& target = a.Place(*a.gunner, {6.f, -1.4f});
  // Calling the update directly leaves the destroyed bullets in place, so their flags and
  // positions can still be read below.
  w.scene().UpdateAll();  // one frame's updates; the removals come at its end
  EXPECT_TRUE(walled.destroyed());
  EXPECT_EQ(enemy.GetComponent<EnemyL3>()->health, 3);
  EXPECT_FALSE(free.destroyed());
  EXPECT_NEAR(free.position().y, 0.2f, 1e-4f);  // 10 units/s for 0.02 s
  EXPECT_TRUE(aimed.destroyed());
  EXPECT_NEAR(aimed.position().y, -1.8f, 1e-4f);  // it moves in the frame of its hit too
  EXPECT_EQ(target.GetComponent<EnemyL3Shoots>()->health, 2);
  // A whole frame carries out the removals: the walled and the aimed bullet go, and the free one
  // is left.
  w.Frames(1);
  EXPECT_EQ(a.Count("Bullet"), 1u);
  w.Frames(50);
  EXPECT_EQ(a.Count("Bullet"), 0u);  // the free one after its lifetime
}

// Fires at a still target `away` units off for 2 s at `fps` frames a second, with or without a thin
// wall half way, and lets the last bullets land: how many were fired, and how many hit.
enum class Shooter { Hero, Enemy };
struct Volley {
  size_t fired;
  size_t hits;
};
Volley FireAtAStillTarget(Shooter shooter, int fps, float away, bool walled) {
  constexpr int32_t kTough = 1'000'000;
  TestWorld w;
  Arena a(w);
  a.player->speed = 0.f;
  a.player->health = kTough;
  int32_t* targetHealth = &a.player->health;
  std::string bulletName = "EnemyBullet";
  if (shooter == Shooter::Hero) {
    a.bullet->GetComponent<BulletL3>()->speed = 16.f;  // as in the arena
    EnemyL3& brute = *a.Place(*a.brute, {0.f, away}).GetComponent<EnemyL3>();
    brute.speed = 0.f;
    brute.health = kTough;
    targetHealth = &brute.health;
    bulletName = "Bullet";
    a.stick->Set(0.f, 1.f);
  } else {
    GameObject& bulletTemplate = w.scene().CreateObject(bulletName, nullptr, true);
    EnemyBulletL3& b = bulletTemplate.AddComponent<EnemyBulletL3>();
    b.speed = 4.5f;  // as in the arena
    b.lifeTime = 5.f;
    b.distance = 0.3f;
    b.damage = 1;
    b.whatIsSolid = LayerMask{(1u << Arena::kHeroLayer) | (1u << Arena::kWallLayer)};
    EnemyGunL3& gun = w.Spawn("Holder", {0.f, -away}).AddComponent<EnemyGunL3>();
    gun.bullet = &bulletTemplate;
    gun.shotPoint = &gun.gameObject();
    gun.startTimeBtwShots = 0.5f;
    gun.offset = -90.f;
  }
  if (walled) a.Wall({0.f, (shooter == Shooter::Hero ? 1.f : -1.f) * away * 0.55f}, {4.f, 0.2f});
  std::set<std::pair<uint32_t, uint32_t>> fired;
  const double dt = 1.0 / fps;
  for (int frame = 0; frame < 2 * fps; ++frame) {
    w.Frames(1, dt);
    for (const auto& o : w.scene().objects())
      if (!o->isTemplate() && o->name() == bulletName)
        fired.insert({o->handle().index, o->handle().generation});
  }
  a.stick->Set(0.f, 0.f);
  if (shooter == Shooter::Enemy) w.scene().FindPath("/Holder")->SetActive(false);
  w.Frames(3 * fps / 2, dt);
  EXPECT_EQ(a.Count(bulletName), 0u) << "every bullet landed";
  return {fired.size(), static_cast<size_t>(kTough - *targetHealth)};
}

// Whatever the frame rate, a still target in the line of fire takes every bullet, the hero's and
// the enemies'; behind a wall it takes none. Two distances, so that the bullets' steps fall
// differently about the target.
TEST(ShooterBullet, EveryBulletHitsAStillTargetAtAnyFrameRateAndNoneGoesThroughAWall) {
  for (const Shooter shooter : {Shooter::Hero, Shooter::Enemy})
    for (const int fps : {10, 20, 30, 60, 144})
      for (const float away : {5.f, 5.8f})
        for (const bool walled : {false, true}) {
          const Volley v = FireAtAStillTarget(shooter, fps, away, walled);
          const char* who = shooter == Shooter::Hero ? "hero" : "enemy";
          EXPECT_GE(v.fired, 3u) << who;
          EXPECT_EQ(v.hits, walled ? 0u : v.fired)
              << who << " bullets at " << fps << " fps, " << away << " away";
        }
}

// ---- enemies ---------------------------------------------------------------------------------

TEST(ShooterEnemies, MeleeStrikesFromItsReachAndShootersStandAtThree) {
  // The kind is a pointer to a member, not an object, because each row builds its own Arena and
  // must take the template from that one.
  struct Case {
    GameObject* Arena::*kind;
    float distance;
    bool walks;
  };
  // Each pair straddles a limit. At exactly 2.35 or 3 the enemy already stands still, and 0.01
  // further out it walks.
  const Case cases[] = {{&Arena::brute, 2.35f, false},
                        {&Arena::brute, 2.36f, true},
                        {&Arena::gunner, 3.f, false},
                        {&Arena::gunner, 3.01f, true}};
  for (const Case& c : cases) {
    TestWorld w;
    Arena a(w);
    w.Frames(1);
    w.log.TakeLines();
    GameObject& enemy = a.Place(*(a.*c.kind), {c.distance, 0.f});
    w.Frames(1);
    // The hero is at the origin and the enemy on the positive x axis, so a step towards the hero
    // makes x smaller.
    EXPECT_EQ(enemy.position().x < c.distance, c.walks) << c.distance;
    const bool melee = c.kind == &Arena::brute;
    const std::string walk = melee ? "StateEnemyL3" : "StateEnemyL3Shoots";
    EXPECT_EQ(enemy.GetComponent<Animator>()->GetInteger(walk), c.walks ? 1 : 0) << c.distance;
    const bool struck = melee && !c.walks;
    EXPECT_EQ(a.player->health, struck ? 2 : 3) << c.distance;
    const auto lines = w.log.TakeLines();
    // The logged word is Russian for a strike and has to match exactly; it must appear once for a
    // strike and not at all otherwise.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Удар"), struck ? 1 : 0) << c.distance;
  }
}

TEST(ShooterEnemies, TheStrikeTimerRunsOnlyInReach) {
  TestWorld w;
  Arena a(w);
  w.Frames(1);
  GameObject& enemy = a.Place(*a.brute, {2.f, 0.f});
  EnemyL3* brute = enemy.GetComponent<EnemyL3>();
  // With no speed the brute stays where the test puts it, so only SetPosition decides whether the
  // hero is in reach.
  brute->speed = 0.f;
  w.Frames(1);  // the first strike lands at once
  // Half a second in reach uses up half of the wait, which leaves the 0.5 that is checked after
  // the spell out of reach.
  w.Frames(25);
  EXPECT_EQ(a.player->health, 2);
  enemy.SetPosition({5.f, 0.f});
  w.Frames(100);  // out of reach: the timer keeps what was left
  EXPECT_NEAR(brute->timeBtwAttack, 0.5f, 0.03f);
  enemy.SetPosition({2.f, 0.f});
  // 23 frames are 0.46 s, just short of the 0.5 s left; the 4 after them bring it to 0.54 s and
  // the second strike. The spare frames on both sides absorb rounding in the timer.
  w.Frames(23);
  EXPECT_EQ(a.player->health, 2);
  w.Frames(4);
  EXPECT_EQ(a.player->health, 1);
}

TEST(ShooterEnemies, FaceTheHeroAndTurnAwayAtEqualX) {
  TestWorld w;
  Arena a(w);
  w.Frames(1);
  // Named for the way it must look: it stands left of the hero, so it faces right with a positive
  // scale.
  GameObject& right = a.Place(*a.brute, {-6.f, 0.f});
  GameObject& level = a.Place(*a.gunner, {0.f, 6.f});
  w.Frames(1);
  EXPECT_GT(right.local().localScale.x, 0.f);
  // With equal x neither side is nearer, and the tie goes to the mirrored, negative scale.
  EXPECT_LT(level.local().localScale.x, 0.f);
  EXPECT_FLOAT_EQ(level.position().x, 0.f);
}

TEST(ShooterEnemies, TheThirdHitKillsOnceLeavingASoundAndACoinThatGoAfterTheirTime) {
  TestWorld w;
  Arena a(w);
  w.Frames(1);
  // Far from the hero, so that the coin left behind is not picked up and stays until its own time
  // runs out.
  GameObject& enemy = a.Place(*a.brute, {-8.f, 4.f});
  EnemyL3* brute = enemy.GetComponent<EnemyL3>();
  brute->speed = 0.f;
  brute->TakeDamage(1);
  brute->TakeDamage(1);
  // Two hits leave a brute with 1 of its 3 health, so no kill is counted yet.
  EXPECT_EQ(a.player->score, 0);
  brute->TakeDamage(1);
  brute->TakeDamage(1);  // a second bullet in the same frame finds it dead
  EXPECT_EQ(a.player->score, 1);
  w.Frames(1);
  EXPECT_EQ(a.Count("Death"), 1u);
  EXPECT_EQ(a.Count("Coin"), 1u);
  w.Frames(100);  // 2 s
  EXPECT_EQ(a.Count("Death"), 0u);
  EXPECT_EQ(a.Count("Coin"), 1u);
  w.Frames(400);  // 10 s
  EXPECT_EQ(a.Count("Coin"), 0u);
}

TEST(ShooterEnemies, TheHitFlashDarkensThenLightensInSinglePrecision) {
  TestWorld w;
  Arena a(w);
  w.Frames(1);
  GameObject& enemy = a.Place(*a.gunner, {-8.f, 4.f});
  SpriteRenderer* sprite = enemy.GetComponent<SpriteRenderer>();
  EnemyL3Shoots* gunner = enemy.GetComponent<EnemyL3Shoots>();
  // Enough health that the hits below only flash and do not kill.
  gunner->health = 100;
  gunner->TakeDamage(1);
  // The first value is read before a frame has passed: the hit itself takes the first step, from 1
  // to 0.7.
  std::vector<float> greens{sprite->color.g};
  for (int i = 0; i < 8; ++i) {
    w.Frames(1);
    greens.push_back(sprite->color.g);
  }
  float g = 1.f;
  std::vector<float> expected;
  // The sum is built step by step in float, in the order the flash takes its steps, because the
  // lists are compared exactly. Computing 1 - 0.3 * n instead could round differently in the last
  // bit.
  for (float step : {-0.3f, -0.3f, -0.3f, -0.3f, 0.3f, 0.3f, 0.3f, 0.3f}) expected.push_back(g += step);
  expected.push_back(1.f);  // ended
  EXPECT_EQ(greens, expected);
  EXPECT_EQ(greens[7], 1.f);
  EXPECT_FALSE(gunner->isDamage);

  gunner->TakeDamage(1);  // 0.7
  w.Frames(1);            // 0.4
  w.Frames(1);            // 0.1
  gunner->TakeDamage(1);  // darkens again from what it found, and turns at once
  EXPECT_FLOAT_EQ(sprite->color.g, 0.1f - 0.3f);
  // The hit found green at 0.1 and took it to -0.2, low enough to end the darkening at once, so
  // the next frame adds 0.3 instead of taking it away.
  EXPECT_FALSE(gunner->isDamage);
  w.Frames(1);
  EXPECT_NEAR(sprite->color.g, 0.1f, 1e-6f);
}

TEST(ShooterEnemies, TheEnemyGunFiresAtOnceAtAnyDistanceThenAtItsInterval) {
  TestWorld w;
  Arena a(w);
  GameObject& bulletTemplate = w.scene().CreateObject("EnemyBullet", nullptr, true);
  EnemyBulletL3& b = bulletTemplate.AddComponent<EnemyBulletL3>();
  b.speed = 5.f;
  b.lifeTime = 20.f;
  b.distance = 0.3f;
  b.damage = 1;
  b.whatIsSolid = LayerMask{1u << Arena::kHeroLayer};
  GameObject& holder = w.Spawn("Holder", {0.f, -30.f});
  EnemyGunL3& gun = holder.AddComponent<EnemyGunL3>();
  gun.bullet = &bulletTemplate;
  gun.shotPoint = &holder;
  gun.startTimeBtwShots = 1.f;
  gun.offset = -90.f;
  w.Frames(1);
  EXPECT_EQ(a.Count("EnemyBullet"), 1u);
  EXPECT_FLOAT_EQ(gun.rotZ, 90.f);
  w.Frames(48);
  EXPECT_EQ(a.Count("EnemyBullet"), 1u);
  w.Frames(4);
  EXPECT_EQ(a.Count("EnemyBullet"), 2u);
  w.Frames(300);  // the first has flown 30 units up into the hero
  EXPECT_LT(a.player->health, 3);
}

// ---- spawning --------------------------------------------------------------------------------

TEST(ShooterSpawning, APointInViewNeitherSpawnsNorCountsDown) {
  TestWorld w;
  Arena a(w);
  auto point = [&](Vec2 at) -> SpawnEnemyL3& {
    GameObject& o = w.Spawn("Point", at);
    SpriteRenderer& picture = o.AddComponent<SpriteRenderer>();
    picture.sprite.name = "ui/circle";
    picture.size = {0.1f, 0.1f};
    o.AddComponent<CameraNotSeeL3>();
    SpawnEnemyL3& s = o.AddComponent<SpawnEnemyL3>();
    s.point.enemy = a.brute;
    s.point.countdown = {.timeBtwSpawn = 0.f, .startTimeBtwSpawn = 3.f, .decreaseTime = 0.5f, .minTime = 1.f};
    return s;
  };
  const float viewEdge = w.scene().FindObjectOfType<Camera>()->ViewBounds().second.x;
  SpawnEnemyL3& inView = point({2.f, 2.f});
  // The point's own picture is out of view, but the enemy it would make would show at the edge.
  SpawnEnemyL3& atTheEdge = point({viewEdge + 0.3f, 0.f});
  SpawnEnemyL3& outside = point({20.f, 0.f});
  w.Frames(1);  // the engine has not judged them yet: only the one out of view creates
  EXPECT_EQ(a.Count("Brute"), 1u);
  const auto lines = w.log.TakeLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Камера видит"), 1);
  w.Frames(100);
  EXPECT_FLOAT_EQ(inView.point.countdown.timeBtwSpawn, 0.f);
  EXPECT_FLOAT_EQ(atTheEdge.point.countdown.timeBtwSpawn, 0.f);
  EXPECT_LT(outside.point.countdown.timeBtwSpawn, 1.1f);
  EXPECT_TRUE(outside.point.cameraNotSeeL3->cameraNotSee);
  EXPECT_TRUE(atTheEdge.point.cameraNotSeeL3->cameraNotSee);
  EXPECT_FALSE(inView.point.cameraNotSeeL3->cameraNotSee);
  w.log.TakeLines();
  const size_t before = a.Count("Brute");
  inView.gameObject().SetPosition({-20.f, 0.f});
  w.Frames(3);
  const auto later = w.log.TakeLines();
  EXPECT_EQ(std::count(later.begin(), later.end(), "Камера не видит"), 1);
  EXPECT_EQ(a.Count("Brute"), before + 1) << "out of view it goes on from where it stood";
  EXPECT_LT(inView.point.countdown.timeBtwSpawn, 3.f);
}

TEST(ShooterSpawning, AShootingPointWaitsFiveSecondsOfUnseenTime) {
  SpawnEnemyL3Shoots shooters;
  SpawnEnemyL3 melee;
  // Read from components that were just constructed, so these are the defaults: a melee point is
  // ready in its first unseen frame, a shooting point only after 5 s.
  EXPECT_FLOAT_EQ(shooters.point.countdown.timeBtwSpawn, 5.f);
  EXPECT_FLOAT_EQ(melee.point.countdown.timeBtwSpawn, 0.f);
}

// ---- HUD -------------------------------------------------------------------------------------

TEST(ShooterRun, TheHudShowsHealthCoinsAndKillsEveryFrame) {
  TestWorld w;
  Arena a(w);
  w.Frames(1);
  a.player->coins = 40;
  a.player->score = 4;
  a.player->health = 2;
  w.Frames(1);
  EXPECT_EQ(a.main->heartsL3->text, "2");
  EXPECT_EQ(a.main->coinTextL3->text, "40");
  EXPECT_EQ(a.main->scoreTextL3->text, "4");
}

}  // namespace
}  // namespace meme::testing
