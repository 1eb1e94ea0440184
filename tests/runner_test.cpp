// The runner's rules on small scenes built in code: the hero, swipes, spawners, movers, the score,
// the gun, bullets, enemies and patrols.
#include <gtest/gtest.h>

#include "runner/bullets.h"
#include "runner/enemies.h"
#include "runner/enemy_guns.h"
#include "runner/gun.h"
#include "runner/movers.h"
#include "runner/patrols.h"
#include "runner/runner_controls.h"
#include "runner/spawners.h"
#include "runner_fixture.h"

namespace meme::testing {
namespace {

// Checks the runner's rules one at a time on scenes built in code, using the Runner fixture where
// a hero is needed and Enemies where targets are. Tests set fields or call component methods
// directly, advance the world with Frames, then read health, tag counts, sounds or the store. One
// frame is one physics step of 0.02 s, so the frame counts are exact timings and changing the step
// would shift them. Recorded sounds and log lines pile up until taken, so tests empty them before
// the action they check. The helper here reads the animator integer that is 1 after a crouch
// request and 0 after a jump request.
int32_t PlayerState(const Player& p) { return p.anim->GetInteger("PlayerState"); }

// ---- hero ------------------------------------------------------------------------------------

TEST(RunnerHero, ThreeHitsEndTheRunOnceAndHitsDuringTheBlinkAreIgnored) {
  TestWorld w;
  Runner run(w);
  run.Start();
  run.Sounds();
  run.player->RecountHp(-1);
  w.Frames(40);  // 0.8 s: still protected
  run.player->RecountHp(-1);
  EXPECT_EQ(run.player->GetHearts(), 2);
  EXPECT_EQ(run.Sounds(), std::vector<std::string>{"hit"});
  w.Frames(40);  // 1.6 s after the first hit: protected no more
  run.player->RecountHp(-1);
  EXPECT_EQ(run.player->GetHearts(), 1);
  // Another 1.6 s lets the protection from the second hit run out; otherwise the last hit would be
  // ignored.
  w.Frames(80);
  // The end of the run adds the 3 carried coins to the 7 stored ones. The repeated reports below
  // must leave the total at 10; banking twice would give 13.
  w.store().SetInt("coins", 7);
  run.player->coins = 3;
  run.player->RecountHp(-1);
  EXPECT_EQ(run.player->GetHearts(), 0);
  EXPECT_TRUE(run.main->LoseScreen->activeSelf());
  EXPECT_FALSE(run.runSound->isPlaying());
  run.player->RecountHp(-1);  // the end reported again
  run.player->RecountHp(0);
  EXPECT_EQ(w.store().GetInt("coins"), 10);
  EXPECT_EQ(run.player->GetHearts(), 0);
}

// The sprite goes to half opacity at once and toggles every 10 frames, 0.2 s. Eight such waits
// make 80 frames, or 1.6 s, after which opacity is full and the hero can be hit again.
TEST(RunnerHero, TheBlinkAlternatesHalfAndFullOpacityForEightWaits) {
  TestWorld w;
  Runner run(w);
  run.Start();
  SpriteRenderer* sprite = run.player->gameObject().GetComponent<SpriteRenderer>();
  run.player->RecountHp(-1);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
  EXPECT_FALSE(run.player->canHitToCoroutine);
  w.Frames(10);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.f);
  w.Frames(10);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
  // Frames 21 to 80 cover the remaining six waits, so the blink has just ended here.
  w.Frames(60);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.f);
  EXPECT_TRUE(run.player->canHitToCoroutine);
  EXPECT_FALSE(run.player->isHit);
}

TEST(RunnerHero, JumpsOnlyFromTheGroundAndCrouchesAnywhere) {
  TestWorld w;
  Runner run(w);
  run.Start();
  ASSERT_TRUE(run.player->isGrounded);
  run.Sounds();
  // The crouch request comes first so that the jump also has to reset the animator's state from 1
  // to 0.
  run.player->Crouching();
  EXPECT_EQ(PlayerState(*run.player), 1);
  run.player->OnJumpButtonDown();
  EXPECT_EQ(PlayerState(*run.player), 0);
  EXPECT_EQ(run.Sounds(), (std::vector<std::string>{"crouch", "jump"}));
  w.Frames(5);
  EXPECT_FALSE(run.player->isGrounded);
  EXPECT_GT(run.player->gameObject().position().y, 0.9f);
  EXPECT_FALSE(run.runSound->isPlaying());  // stopped on the first frame in the air
  run.player->Crouching();
  run.player->OnJumpButtonDown();  // in the air: stands up, no jump
  EXPECT_EQ(PlayerState(*run.player), 0);
  EXPECT_EQ(run.Sounds(), std::vector<std::string>{"crouch"});
  // Three seconds, ample time to come down; landing must also restart the run loop.
  w.Frames(150);
  EXPECT_TRUE(run.player->isGrounded);
  EXPECT_TRUE(run.runSound->isPlaying());
}

// The larger component of the first movement decides: mostly up jumps, mostly down crouches.
// Sideways swipes and an exact tie such as (10, 10) do nothing, and a paused area neither acts nor
// logs.
TEST(RunnerHero, SwipesJumpOrCrouchByTheirFirstMovement) {
  struct Case {
    Vec2 movement;
    bool paused;
    std::vector<std::string> sounds;
    std::vector<std::string> log;
  };
  const Case cases[] = {{{3, 10}, false, {"jump"}, {"Вверх"}},
                        {{-3, -10}, false, {"crouch"}, {"Вниз"}},
                        {{10, 10}, false, {}, {}},
                        {{10, 3}, false, {}, {}},
                        {{3, 10}, true, {}, {}},
                        {{-3, -10}, true, {}, {}}};
  // Each case gets a fresh world, so a jump or crouch from one cannot affect the next.
  for (const Case& c : cases) {
    TestWorld w;
    Runner run(w);
    run.Start();
    run.Sounds();
    w.log.TakeLines();
    run.swipe->pauseOn = c.paused;
    // The drag handler is called directly with the movement as the event's second field; no
    // pointer input or frame is involved.
    run.swipe->OnBeginDrag(PointerEvent{{}, c.movement, {}});
    EXPECT_EQ(run.Sounds(), c.sounds) << c.movement.x << "," << c.movement.y;
    EXPECT_EQ(w.log.TakeLines(), c.log);
  }
}

TEST(RunnerHero, ACrouchLastsUntilItsAnimationStandsTheHeroUpOrAJump) {
  TestWorld w;
  Runner run(w);
  GameObject& hero = run.player->gameObject();
  // The fixture's hero has no crouch pose, so this test adds one and fills in its references and
  // sizes by hand.
  CrouchPose& crouch = hero.AddComponent<CrouchPose>();
  crouch.anim = hero.GetComponent<Animator>();
  crouch.box = hero.GetComponent<BoxCollider2D>();
  crouch.standingSize = {0.9f, 1.6f};
  crouch.crouchedSize = {0.9f, 0.6f};
  // Lowering the centre by 0.5 keeps the feet in place: the low box reaches down to -0.5 - 0.3 =
  // -0.8, the same as the standing one, -1.6 / 2.
  crouch.crouchedOffset = {0.f, -0.5f};
  // The scene's crouch: a one-shot state of 0.5 s whose end stands the hero up.
  AnimationState crouched;
  crouched.name = "crouch";
  crouched.parameter = "PlayerState";
  crouched.value = 1;
  crouched.duration = 0.5f;
  crouched.loop = false;
  // The box returns to its standing size only because the state's end calls this operation; the
  // animator's integer stays at 1.
  crouched.onEnd.push_back(Binding{&crouch, ComponentTypeOf<CrouchPose>().FindOperation("StandUp"), 0});
  crouch.anim->states = {AnimationState{}, crouched};
  run.Start();
  const Vec2 standing{0.9f, 1.6f}, low{0.9f, 0.6f};
  run.player->Crouching();
  w.Frames(1);
  EXPECT_EQ(crouch.box->size, low);
  w.Frames(20);             // 0.35 s
  run.player->Crouching();  // again: the crouch goes on, no longer
  // This is 31 frames, 0.62 s, after the first request but only 0.2 s after the second. If the
  // second request restarted the 0.5 s crouch, the box would still be low.
  w.Frames(10);
  EXPECT_EQ(crouch.box->size, standing);   // stood up by its animation
  EXPECT_EQ(PlayerState(*run.player), 1);  // only a jump request sets it back
  run.player->Crouching();                 // the finished crouch plays again
  w.Frames(2);
  EXPECT_EQ(crouch.box->size, low);
  run.player->OnJumpButtonDown();  // a jump stands up at once
  w.Frames(1);
  EXPECT_EQ(crouch.box->size, standing);
  EXPECT_EQ(PlayerState(*run.player), 0);
}

TEST(RunnerHero, EachSoundOperationPlaysItsOwnClip) {
  TestWorld w;
  Runner run(w);
  run.Start();
  const ComponentType& type = ComponentTypeOf<SoundEffectorRunner>();
  // One exposed operation for each row of the clip table: an operation added without its row, or
  // the reverse, fails here.
  ASSERT_EQ(type.operations.size(), std::size(SoundEffectorRunner::kClips));
  for (const auto& clip : SoundEffectorRunner::kClips) {
    // Naming each clip after its operation, through the row's member pointer, makes the recorded
    // sound tell which field was played. An operation wired to another field would report a
    // different name.
    run.sounds->*clip.clip = AudioClip{std::string(clip.operation)};
    run.Sounds();
    ASSERT_NE(type.FindOperation(clip.operation), nullptr) << clip.operation;
    Binding{run.sounds, type.FindOperation(clip.operation), 0}.Invoke();
    EXPECT_EQ(run.Sounds(), std::vector<std::string>{std::string(clip.operation)}) << clip.operation;
  }
}

// The swipe area ignores swipes while the pause screen is up, however the pause came.
TEST(RunnerHero, SwipesAreBlockedWhileTheRunIsPaused) {
  TestWorld w;
  Runner run(w);
  run.Start();
  EXPECT_FALSE(run.swipe->pauseOn);
  run.main->PauseOn();
  EXPECT_TRUE(run.swipe->pauseOn);
  run.main->PauseOff();
  EXPECT_FALSE(run.swipe->pauseOn);
  // Losing focus pauses the run without PauseOn being called here, and its effect is checked after
  // a frame has run.
  w.engine().input().FocusLost();
  w.Frames(1);
  EXPECT_TRUE(run.swipe->pauseOn);
}

// ---- world -----------------------------------------------------------------------------------

TEST(RunnerWorld, SpawnersStartOnTimeAndPhysicsStepOnesStopWhenTheHeroDies) {
  TestWorld w;
  Runner run(w);
  // Makes a template carrying the tag its copies will have. Templates are left out of
  // CountWithTag, so the counts below are of spawned copies alone.
  auto original = [&](const char* tag) {
    GameObject& o = w.scene().CreateObject(tag, nullptr, true);
    o.tag = tag;
    return &o;
  };
  GameObject& at = w.Spawn("Spawners", {9.f, 0.f});
  SpawnLet& crates = at.AddComponent<SpawnLet>();
  crates.let = original("Crate");
  crates.countdown.startTimeBtwSpawn = 1.f;
  SpawnCoins& coins = at.AddComponent<SpawnCoins>();
  coins.coin = original("Coin");
  coins.countdown.startTimeBtwSpawn = 4.f;
  auto count = [&](const char* tag) { return w.scene().CountWithTag(tag); };
  // The crate countdown starts out due and fires on step 1, while the coin spawner first waits out
  // its full 4 s.
  w.Frames(1);
  EXPECT_EQ(count("Crate"), 1u);  // on the first physics step
  EXPECT_EQ(w.scene().FindWithTag("Crate")->position(), (Vec2{9.f, 0.f}));
  // 199 frames so far, just short of the 4 s that make 200 frames.
  w.Frames(198);
  EXPECT_EQ(count("Coin"), 0u);
  w.Frames(3);  // 4 s and one tick
  EXPECT_EQ(count("Coin"), 1u);
  EXPECT_EQ(count("Crate"), 4u);  // steps 1, 52, 103, 154: each 1 s and one tick apart
  // This is after frame 202, and the fifth crate would be due on step 205, so the count stays at 4
  // only if the hero's death stops the spawner.
  run.player->curHp = 0;
  // Runs to frame 452, past the second coin at about frame 402 but before a third.
  w.Frames(250);
  EXPECT_EQ(count("Crate"), 4u);
  EXPECT_EQ(crates.playerHp, 0);
  EXPECT_EQ(count("Coin"), 2u);  // frame spawners go on while the game runs
}

TEST(RunnerWorld, MoversLeaveJustPastTheirLimitAndStandStillAfterTheHerosDeath) {
  TestWorld w;
  Runner run(w);
  // Zero speed holds each object where it was put, so only the limit check can remove it.
  auto make = [&](float x) -> GameObject& {
    GameObject& o = w.Spawn("Thing", {x, 3.f});
    auto& m = o.AddComponent<MoveLet>();
    m.speed = 0.f;
    m.dir = {-1.f, 0.f};
    return o;
  };
  GameObject& at = make(-15.f);
  // Held by Ref because the object is destroyed during the frames below: the Ref then reads as
  // null, where a plain reference would dangle. The limit is strict, so exactly -15 stays and
  // -15.0001 goes.
  Ref<GameObject> past = &make(-15.0001f);
  GameObject& fon = w.Spawn("Fon", {-29.f, 3.f});
  fon.AddComponent<MoveFon>().speed = 0.f;
  w.Frames(2);
  EXPECT_FALSE(at.destroyed());
  EXPECT_TRUE(past.IsNull());
  EXPECT_FALSE(fon.destroyed());  // background pieces go only below -30
  at.GetComponent<MoveLet>()->speed = 10.f;
  // At speed 10, ten frames would carry a moving object 2 units, to -17 and past the limit. An
  // unchanged position shows that the hero's death stops it.
  run.player->curHp = 0;
  w.Frames(10);
  EXPECT_EQ(at.position().x, -15.f);
}

// The end is tested after the move: -9.5 - 0.6 = -10.1 passes -10 within a single frame. The layer
// then lands exactly on startX, without carrying over the 0.1 overshoot, and keeps its height.
TEST(RunnerWorld, TheLayerJumpsBackAtItsEnd) {
  TestWorld w;
  w.NewScene();
  GameObject& layer = w.Spawn("Layer", {-9.5f, 2.f});
  Paralax& p = layer.AddComponent<Paralax>();
  p.speed = 30.f;  // 0.6 a frame
  p.endX = -10.f;
  p.startX = 8.f;
  w.Frames(1);
  EXPECT_FLOAT_EQ(layer.position().x, 8.f);
  EXPECT_EQ(layer.position().y, 2.f);
}

TEST(RunnerWorld, TheScoreCountsStepsOfALivingHero) {
  TestWorld w;
  Runner run(w);
  // The first frame adds nothing, so 25 frames give 24 points. The label shows a tenth of that in
  // whole numbers: 24 becomes "2".
  w.Frames(25);
  EXPECT_EQ(run.score->result, 24);
  EXPECT_EQ(run.score->scoreText->text, "2");
  run.player->curHp = 0;
  w.Frames(30);
  EXPECT_EQ(run.score->result, 24);
}

// ---- combat ----------------------------------------------------------------------------------

TEST(RunnerCombat, TheHitFlashTurnsRedAndBackInEightSteps) {
  // The step function needs only a sprite and a flag, so no world is built.
  SpriteRenderer sprite;
  bool isDamage = true;
  std::vector<float> greens;
  bool ended = false;
  // Green falls by 0.3 a step until it drops below zero, then climbs back to 1, where the step
  // reports the end. Values like 0.1 occur on both ways, so it is the flag, changed by the step
  // itself, that tells falling from rising.
  while (!ended) {
    ended = HitFlashStep(&sprite, isDamage);
    greens.push_back(sprite.color.g);
  }
  ASSERT_EQ(greens.size(), 8u);
  const float expected[] = {0.7f, 0.4f, 0.1f, -0.2f, 0.1f, 0.4f, 0.7f, 1.f};
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(greens[i], expected[i], 1e-6f) << i;
  EXPECT_EQ(sprite.color, Color::White());
}

// An enemy of each kind with a sprite, and a death object template.
struct Enemies {
  // Lays out one enemy of each kind at different directions from the origin, so the aim of a gun
  // placed there reveals its target. It builds its own scene without a hero, and tests then adjust
  // health as they need.
  explicit Enemies(TestWorld& w) {
    Scene& s = w.NewScene();
    GameObject& death = s.CreateObject("Death", nullptr, true);
    death.tag = "Death";
    death.AddComponent<DestroyEnemyDeathSound>();
    enemy = &Make<Enemy>(w, "Enemy", {3.f, 3.f});
    enemy->enemyDeathSound = &death;
    t2 = &Make<EnemyT2>(w, "EnemyT2", {3.f, 0.f});
    t2->enemyDeathSound = &death;
    propeller = &Make<EnemyPropeller>(w, "EnemyPropeller", {3.f, -3.f});
    // Long enough that the propeller does not expire by itself during a test.
    propeller->lifetime = 100.f;
    w.Frames(1);
  }
  // The sprite and collider are added before the enemy component, so they are already there when
  // it joins the object. Health starts at 3.
  template <class Kind>
  Kind& Make(TestWorld& w, const char* tag, Vec2 at) {
    GameObject& o = w.Spawn(tag, at);
    o.tag = tag;
    o.AddComponent<SpriteRenderer>();
    o.AddComponent<BoxCollider2D>();
    Kind& k = o.AddComponent<Kind>();
    k.health = 3;
    return k;
  }
  Enemy* enemy;
  EnemyT2* t2;
  EnemyPropeller* propeller;
};

TEST(RunnerCombat, DamageChangesHealthAndOnlyAPositiveHitFlashes) {
  TestWorld w;
  Enemies e(w);
  SpriteRenderer* sprite = e.enemy->gameObject().GetComponent<SpriteRenderer>();
  // Zero changes nothing and a negative amount heals, 3 + 2 = 5; neither starts a flash.
  e.enemy->TakeDamage(0);
  e.enemy->TakeDamage(-2);
  EXPECT_EQ(e.enemy->health, 5);
  EXPECT_EQ(sprite->color, Color::White());
  e.enemy->TakeDamage(1);
  EXPECT_EQ(e.enemy->health, 4);
  EXPECT_TRUE(e.enemy->isDamage);
  // The first flash step is taken inside the call itself, before any frame runs: 1 - 0.3 = 0.7.
  EXPECT_NEAR(sprite->color.g, 0.7f, 1e-6f);
  w.Frames(3);
  e.enemy->TakeDamage(1);  // again while flashing: a new flash from the current colour
  w.Frames(20);
  EXPECT_EQ(sprite->color, Color::White());
  EXPECT_FALSE(e.enemy->isDamage);
}

TEST(RunnerCombat, AKilledEnemyLeavesExactlyOneDeathObject) {
  TestWorld w;
  Enemies e(w);
  e.enemy->health = 1;
  e.enemy->TakeDamage(1);
  e.enemy->TakeDamage(1);  // a second bullet in the same frame
  w.Frames(2);
  EXPECT_EQ(w.scene().CountWithTag("Enemy"), 0u);
  EXPECT_EQ(w.scene().CountWithTag("Death"), 1u);
  // Its full health of 3 in one hit, so the propeller must be gone a frame later.
  e.propeller->TakeDamage(3);
  w.Frames(1);
  EXPECT_EQ(w.scene().CountWithTag("EnemyPropeller"), 0u);
  w.Frames(120);  // the death object goes after 2 s
  EXPECT_EQ(w.scene().CountWithTag("Death"), 0u);
}

TEST(RunnerCombat, TheGunAimsAtAnEnemyBeforeAContactEnemyBeforeAPropeller) {
  TestWorld w;
  Enemies e(w);
  GameObject& at = w.Spawn("Gun", {0.f, 0.f});
  Gun& gun = at.AddComponent<Gun>();
  w.FillRequired(gun);
  w.Frames(1);
  // The difference is target minus gun, and the gun is at the origin, so it equals the target's
  // position.
  EXPECT_EQ(gun.difference, (Vec2{3.f, 3.f}));
  // A rotation of 0 points the gun along its up axis, so 90 is taken off the 45 degree direction
  // to (3, 3).
  EXPECT_FLOAT_EQ(at.rotation(), 45.f - 90.f);
  e.enemy->health = 0;  // dying: skipped at once
  w.Frames(1);
  EXPECT_EQ(gun.difference, (Vec2{3.f, 0.f}));
  w.scene().Destroy(e.t2->gameObject());
  w.Frames(2);
  EXPECT_EQ(gun.difference, (Vec2{3.f, -3.f}));
  w.scene().Destroy(e.propeller->gameObject());
  w.Frames(2);
  EXPECT_EQ(gun.difference, (Vec2{3.f, -3.f}));  // keeps its last aim
}

TEST(RunnerCombat, AHeldButtonFiresOnItsFirstFrameAndThenEveryInterval) {
  TestWorld w;
  w.NewScene();
  GameObject& shot = w.scene().CreateObject("Shot", nullptr, true);
  shot.tag = "Shot";
  GameObject& at = w.Spawn("Gun");
  Gun& gun = at.AddComponent<Gun>();
  gun.bullet = &shot;
  gun.shotPoint = &at;
  gun.startTimeBtwShots = 0.5f;
  w.Frames(1);
  EXPECT_FLOAT_EQ(at.rotation(), -90.f);  // no target yet: along +x
  gun.OnButtonDown();
  w.Frames(1);
  EXPECT_EQ(w.scene().CountWithTag("Shot"), 1u);
  // Each shot shortens the interval by 0.0001, so holding the button fires gradually faster.
  EXPECT_FLOAT_EQ(gun.startTimeBtwShots, 0.4999f);
  // A copy turned by -90 degrees has its up axis along +x, which shows that the shot takes the
  // gun's direction.
  EXPECT_NEAR(w.scene().FindWithTag("Shot")->up().x, 1.f, 1e-6f);
  w.Frames(25);  // 0.5 s counted down; the next frame fires
  EXPECT_EQ(w.scene().CountWithTag("Shot"), 1u);
  w.Frames(1);
  EXPECT_EQ(w.scene().CountWithTag("Shot"), 2u);
  gun.OnButtonUp();
  // More than two intervals pass with the button released, and no shot may appear.
  w.Frames(60);
  EXPECT_EQ(w.scene().CountWithTag("Shot"), 2u);
  gun.startTimeBtwShots = 0.1f;
  gun.Shoot();
  EXPECT_EQ(gun.startTimeBtwShots, 0.1f);  // 0.1 or less never shrinks
}

// A bullet of either side is removed by whatever its ray meets, but harms only the other side: the
// hero's takes 1 from an enemy, an enemy's takes one heart, and a wall or the bullet's own side
// loses nothing.
TEST(RunnerCombat, BulletsHurtWhatTheirRayMeetsAndAreRemovedOnAnyHit) {
  struct Case {
    const char* tag;
    bool enemyBullet;
    int32_t healthAfter;  // of the enemy target
    int32_t heartsAfter;  // of the hero
  };
  for (const Case& c : {Case{"Enemy", false, 2, 3}, Case{"Wall", false, 3, 3}, Case{"Player", false, 3, 3},
                        Case{"Player", true, 3, 2}}) {
    TestWorld w;
    Runner run(w);
    run.Start();
    // The hero comes from the fixture. Other targets stand at x = 3 at the hero's height, far
    // enough away that the bullet meets neither hero nor ground first.
    GameObject& target =
        std::string(c.tag) == "Player" ? run.player->gameObject() : w.Spawn(c.tag, {3.f, 0.8f});
    Enemy* enemy = nullptr;
    if (&target != &run.player->gameObject()) {
      target.tag = c.tag;
      target.AddComponent<BoxCollider2D>();
      if (std::string(c.tag) == "Enemy") {
        enemy = &target.AddComponent<Enemy>();
        enemy->health = 3;
        // Fills the references the enemy needs, since none are set by hand here.
        w.FillRequired(*enemy);
      }
    }
    // From 0.8 left of the centre, the 0.5 ray ends 0.3 short of it, inside the hero's box, whose
    // edge is 0.45 out. The hit is therefore found without relying on the slow flight of 0.02 a
    // frame.
    GameObject& b = w.Spawn("Bullet", target.position() + Vec2{-0.8f, 0.f});
    b.SetRotation(-90.f);  // flying along +x
    Bullet& bullet = b.AddComponent<Bullet>();
    bullet.speed = 1.f;
    // Far longer than the two frames run, so a missing bullet means a hit and not old age.
    bullet.lifetime = 10.f;
    bullet.distance = 0.5f;
    bullet.damage = 1;
    bullet.enemyBullet = c.enemyBullet;
    bullet.whatIsSolid = kAllLayers;
    const Ref<GameObject> flying = &b;
    w.Frames(2);
    EXPECT_TRUE(flying.IsNull()) << c.tag;
    if (enemy) {
      EXPECT_EQ(enemy->health, c.healthAfter);
    }
    EXPECT_EQ(run.player->GetHearts(), c.heartsAfter) << c.tag << c.enemyBullet;
  }
}

TEST(RunnerCombat, APropellerGunHoldsFireFromHeight6) {
  TestWorld w;
  Runner run(w);
  GameObject& shot = w.scene().CreateObject("Shot", nullptr, true);
  shot.tag = "Shot";
  // Exactly at the limit, where the gun must still hold fire.
  GameObject& at = w.Spawn("Gun", {2.f, 6.f});
  auto& gun = at.AddComponent<GunEnemyPropeller>();
  gun.bullet = &shot;
  gun.shotPoint = &at;
  gun.startTimeBtwShots = 0.5f;
  gun.timeBtwShots = 0.1f;
  w.Frames(30);
  EXPECT_EQ(w.scene().CountWithTag("Shot"), 0u);
  // The countdown is frozen as well: 30 frames are 0.6 s, yet the 0.1 s left has not moved.
  EXPECT_EQ(gun.timeBtwShots, 0.1f);
  at.SetPosition({2.f, 5.99f});
  // The remaining 0.1 s takes about 5 of these 7 frames, and the next shot is 0.5 s further on, so
  // exactly one appears.
  w.Frames(7);
  EXPECT_EQ(w.scene().CountWithTag("Shot"), 1u);
  EXPECT_NEAR(gun.rotZ, AimDegrees(run.player->gameObject().position() - at.position()), 1e-4f);
}

// The index names the point being flown to and changes once the patrol is done there, so its value
// before the change is the point just visited. The list starts with 1 because the patrol is first
// placed at point 0.
TEST(RunnerCombat, PatrolsVisitTheirPointsInOrder) {
  TestWorld w;
  w.NewScene();
  std::vector<Ref<GameObject>> points;
  for (Vec2 p : {Vec2{0.f, 0.f}, Vec2{1.f, 0.f}, Vec2{1.f, 1.f}}) points.push_back(&w.Spawn("Point", p));
  GameObject& drone = w.Spawn("Drone", {5.f, 5.f});
  auto& patrol = drone.AddComponent<AdvancedAirPatrol>();
  patrol.points = points;
  patrol.speed = 5.f;
  patrol.waitTime = 0.5f;
  std::vector<int32_t> visits;
  // Five legs and waits take about 3.6 s, or 180 frames; the cap of 400 ends the loop if the
  // patrol gets stuck.
  for (int frame = 0; frame < 400 && visits.size() < 5; ++frame) {
    const int32_t before = patrol.i;
    w.Frames(1);
    if (patrol.i != before) visits.push_back(before);
  }
  EXPECT_EQ(visits, (std::vector<int32_t>{1, 2, 0, 1, 2}));

  GameObject& lonely = w.Spawn("Lonely", {4.f, 4.f});
  auto& stuck = lonely.AddComponent<AdvancedAirPatrol>();
  // With a single point there is no next one to go to, so the index must not run past the list.
  stuck.points = {points[1]};
  w.Frames(10);
  EXPECT_EQ(lonely.position(), (Vec2{1.f, 0.f}));  // placed at its one point, and stays

  GameObject& t2 = w.Spawn("T2");
  auto& pingPong = t2.AddComponent<AirPatrolT2>();
  pingPong.point1 = points[0];
  pingPong.point2 = points[1];
  pingPong.speed = 5.f;
  w.Frames(1);
  EXPECT_EQ(pingPong.point1.get(), points[1].get());  // already at the first: heads for the other
  // One unit at speed 5 is 0.1 a frame: ten frames to arrive and one more for the points to swap
  // back.
  w.Frames(11);
  EXPECT_EQ(pingPong.point1.get(), points[0].get());
}

}  // namespace
}  // namespace meme::testing
