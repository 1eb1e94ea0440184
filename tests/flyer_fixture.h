// A small flyer built in code: the run controller with its sounds and screens, a hero in the air
// with no floor, and the score line where the hero flies.
#pragma once

#include "flyer/main_l2.h"
#include "flyer/player_l2.h"
#include "flyer/score_l2.h"
#include "flyer/sound_effector_l2.h"
#include "test_world.h"

namespace meme::testing {

class Flyer {
 public:
  static constexpr float kForce = 5.f;

  explicit Flyer(TestWorld& w) : w_(w) {
    Scene& s = w.NewScene();
    GameObject& hero = s.CreateObject("Hero");
    hero.tag = "Player";
    hero.AddComponent<SpriteRenderer>().sprite.name = "scene/hero";
    body = &hero.AddComponent<Rigidbody2D>();
    body->freezePositionX = true;
    body->freezeRotation = true;
    body->neverSleep = true;
    hero.AddComponent<CircleCollider2D>().radius = 0.5f;
    player = &hero.AddComponent<PlayerL2>();
    player->force = kForce;

    GameObject& line = s.CreateObject("ScoreLine");
    line.SetPosition({5.f, 0.f});  // away from the hero: each is reached on its own
    line.AddComponent<Rigidbody2D>().SetBodyType(BodyType::Kinematic);
    auto& lineCollider = line.AddComponent<BoxCollider2D>();
    lineCollider.size = {0.2f, 4.f};
    lineCollider.isTrigger = true;
    score = &line.AddComponent<ScoreL2>();
    score->scoreText = &w_.Label("Score");

    GameObject& flyer = s.CreateObject("Flyer");
    main = &flyer.AddComponent<MainL2>();
    sounds = &flyer.AddComponent<SoundEffectorL2>();
    sounds->audioSourceL2 = &flyer.AddComponent<AudioSource>();
    sounds->jumpSoundL2.name = "flap";
    sounds->coinSoundL2.name = "coin";
    sounds->loseSoundL2.name = "lose_mid";
    sounds->loseSoundCoolL2.name = "lose_high";
    sounds->loseSoundLoserL2.name = "lose_low";
    player->mainL2 = main;
    player->soundEffectorL2 = sounds;

    main->soundEffectorL2 = sounds;
    main->playerL2 = player;
    main->scoreL2 = score;
    main->pauseScreen = &w_.Hidden("PauseScreen");
    main->loseScreen = &w_.Hidden("LoseScreen");
    main->coinTextL2 = &w_.Label("Coins");
    main->coinTextL2ToLoseScreen = &w_.Label("LoseCoins");
    main->recordTextL2ToLoseScreen = &w_.Label("LoseRecord");
    main->scoreTextL2ToLoseScreen = &w_.Label("LoseScore");
    main->generalListHeroesL2 = {Sprite{"hero/0"}, Sprite{"hero/1"}, Sprite{"hero/2"}};

    w.AwakenAll();
  }

  // A still object tagged `tag` with a collider at `at`: a trigger circle, or a solid box.
  GameObject& Thing(const std::string& tag, Vec2 at, bool trigger) {
    GameObject& o = w_.Spawn(tag, at);
    o.tag = tag;
    if (trigger) {
      auto& c = o.AddComponent<CircleCollider2D>();
      c.radius = 0.3f;
      c.isTrigger = true;
      c.Rebuild();
    } else {
      auto& c = o.AddComponent<BoxCollider2D>();
      c.size = {1.f, 1.f};
      c.blocks = false;
      c.Rebuild();
    }
    return o;
  }

  GameObject& hero() { return player->gameObject(); }
  Vec2 heroAt() { return hero().position(); }
  std::vector<std::string> Sounds() { return w_.engine().audio().TakePlayed(); }
  float timeScale() { return w_.engine().time().timeScale(); }

  Rigidbody2D* body;
  PlayerL2* player;
  ScoreL2* score;
  MainL2* main;
  SoundEffectorL2* sounds;

 private:
  TestWorld& w_;
};

}  // namespace meme::testing
