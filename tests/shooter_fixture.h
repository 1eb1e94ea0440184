// A small arena built in code: the run controller with its sounds and labels, a hero with its gun
// and joystick in the middle of a camera's view, and the templates of a bullet, both enemies, the
// coin and the death-sound object.
#pragma once

#include "shooter/enemies_l3.h"
#include "shooter/enemy_gun_l3.h"
#include "shooter/gun_l3.h"
#include "shooter/player_l3.h"
#include "shooter/shooter_main.h"
#include "shooter/sound_effector_l3.h"
#include "shooter/spawners_l3.h"
#include "test_world.h"

namespace meme::testing {

// Builds a complete shooter scene inside a TestWorld and hands tests raw pointers to its parts.
// The constructor makes the templates first, then the hero and gun that refer to them, then the
// run controller, and wakes everything once the wiring is done. Tests steer through the stick, put
// live copies of templates into the scene with Place, advance frames through the world and read
// the results from the components or from Count. The pointers own nothing and are usable only
// while the scene's objects exist.
class Arena {
 public:
  static constexpr int kHeroLayer = 8, kEnemyLayer = 9, kWallLayer = 10;

  explicit Arena(TestWorld& w) : w_(w) {
    Scene& s = w.NewScene(PhysicsSettings{.gravity = {0.f, 0.f}, .ignoredLayerPairs = {}});
    s.CreateObject("Camera").AddComponent<Camera>();
    stick = &s.CreateObject("Stick").AddComponent<Joystick>();

    coin = &s.CreateObject("Coin", nullptr, true);
    coin->tag = "CoinL3";
    coin->layer = 2;
    coin->AddComponent<SpriteRenderer>().sprite.name = "ui/coin";
    coin->AddComponent<CircleCollider2D>().isTrigger = true;
    coin->AddComponent<DestroyCoin>();
    death = &s.CreateObject("Death", nullptr, true);
    death->AddComponent<DestroyEnemyDeathSoundL3>();
    bullet = &s.CreateObject("Bullet", nullptr, true);
    BulletL3& b = bullet->AddComponent<BulletL3>();
    b.speed = 10.f;
    // At 10 units a second for 1 s, a bullet that meets nothing covers about 10 units before it
    // goes.
    b.lifeTime = 1.f;
    b.distance = 0.4f;
    b.damage = 1;
    // Sets bits 9 and 10 only. The hero's layer 8 is left out because shots start inside its
    // collider, and the coin's layer 2 is left out too.
    b.whatIsSolid = LayerMask{(1u << kEnemyLayer) | (1u << kWallLayer)};
    // Enemy copies the coin and death pointers into what it builds, so both must be set before
    // this call.
    brute = &Enemy<EnemyL3>("Brute", "EnemyL3");
    gunner = &Enemy<EnemyL3Shoots>("Gunner", "EnemyL3Shoots");

    GameObject& hero = s.CreateObject("Hero");
    hero.tag = "Player";
    hero.layer = kHeroLayer;
    hero.AddComponent<SpriteRenderer>().sprite.name = "scene/hero";
    Rigidbody2D& body = hero.AddComponent<Rigidbody2D>();
    body.gravityScale = 0.f;
    body.freezeRotation = true;
    body.neverSleep = true;
    hero.AddComponent<CircleCollider2D>().radius = 0.5f;
    player = &hero.AddComponent<PlayerL3>();
    player->speed = 5.f;
    player->health = 3;
    player->joystick = stick;
    GameObject& gunObject = s.CreateObject("Gun", &hero);
    gunObject.AddComponent<SpriteRenderer>().sprite.name = "shooter/blaster";
    gun = &gunObject.AddComponent<GunL3>();
    gun->bullet = bullet;
    gun->shotPoint = &gunObject;
    gun->joystick = stick;
    gun->startTimeBtwShots = 0.5f;
    // A bullet with no rotation flies up, while an aim of 0 degrees points right; turning by -90
    // makes the two agree.
    gun->offset = -90.f;

    GameObject& controller = s.CreateObject("Shooter");
    main = &controller.AddComponent<MainL3>();
    sounds = &controller.AddComponent<SoundEffectorL3>();
    sounds->audioSourceL3 = &controller.AddComponent<AudioSource>();
    sounds->coinSoundL3.name = "coin";
    sounds->damagePlayerSoundL3.name = "hit";
    sounds->loseSoundLoserL3.name = "lose_low";
    sounds->loseSoundCoolL3.name = "lose_high";
    player->mainL3 = main;
    player->soundEffectorL3 = sounds;
    player->damageImage = &s.CreateObject("DamageFlash").AddComponent<Image>();
    player->damageImage->color = Color::Clear();
    main->playerL3 = player;
    main->soundEffectorL3 = sounds;
    main->heartsL3 = &w.Label("Hearts");
    main->coinTextL3 = &w.Label("Coins");
    main->scoreTextL3 = &w.Label("Kills");
    main->pauseScreen = &w.Hidden("PauseScreen");
    main->loseScreen = &w.Hidden("LoseScreen");
    main->coinTextL3ToLoseScreen = &w.Label("LoseCoins");
    main->recordTextL3ToLoseScreen = &w.Label("LoseRecord");
    main->scoreTextL3ToLoseScreen = &w.Label("LoseScore");
    main->generalListHeroesL3 = {Sprite{"hero/0"}, Sprite{"hero/1"}, Sprite{"hero/2"}};

    // Comes last so that waking components find the references assigned above.
    w.AwakenAll();
  }

  // A live copy of a template at `at`, started.
  GameObject& Place(const GameObject& original, Vec2 at) {
    GameObject& o = w_.scene().Instantiate(original, at, 0.f);
    // Runs the copy's start now, so a test can change its fields or hit it before the first frame
    // without start running afterwards.
    w_.scene().RunPendingStarts();
    return o;
  }
  // A wall on the bullets' solid layer.
  GameObject& Wall(Vec2 at, Vec2 size) {
    GameObject& o = w_.Spawn("Wall", at);
    o.layer = kWallLayer;
    o.AddComponent<BoxCollider2D>().size = size;
    return o;
  }
  size_t Count(const std::string& name) {
    size_t n = 0;
    // A template shares its name with its copies, and a destroyed object stays listed until the
    // frame ends. With one live bullet in flight, Count("Bullet") is therefore 1, not 2.
    for (const auto& o : w_.scene().objects())
      if (!o->isTemplate() && !o->destroyed() && o->name() == name) ++n;
    return n;
  }
  std::vector<std::string> Sounds() { return w_.engine().audio().TakePlayed(); }

  Joystick* stick;
  // This and the next four are templates, so editing one, such as the bullet's speed, affects
  // copies placed afterwards.
  GameObject* coin;
  GameObject* death;
  GameObject* bullet;
  GameObject* brute;
  GameObject* gunner;
  PlayerL3* player;
  GunL3* gun;
  MainL3* main;
  SoundEffectorL3* sounds;

 private:
  template <class Kind>
  GameObject& Enemy(const std::string& name, const std::string& tag) {
    GameObject& o = w_.scene().CreateObject(name, nullptr, true);
    o.tag = tag;
    o.layer = kEnemyLayer;
    o.AddComponent<SpriteRenderer>().sprite.name = "ui/circle";
    BoxCollider2D& box = o.AddComponent<BoxCollider2D>();
    box.blocks = false;
    o.AddComponent<Animator>();
    SpawnCoinL3& coins = o.AddComponent<SpawnCoinL3>();
    coins.coin = coin;
    Kind& enemy = o.AddComponent<Kind>();
    // With bullets doing 1 damage, the third hit kills.
    enemy.health = 3;
    enemy.speed = 2.f;
    enemy.spawnCoinL3 = &coins;
    enemy.enemyDeathSound = death;
    // The branch is dropped at compile time for the shooting enemy, so that type need not have
    // these melee fields. Against the hero's 3 health, 1 damage means three strikes end the run.
    if constexpr (std::is_same_v<Kind, EnemyL3>) {
      enemy.damage = 1;
      enemy.startTimeBtwAttack = 1.f;
    }
    return o;
  }

  // Held by reference, so the world must be declared before the arena and outlive it.
  TestWorld& w_;
};

}  // namespace meme::testing
