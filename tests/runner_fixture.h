// A small runner built in code: the run controller with its score and sounds, a hero standing on a
// ground, the HUD labels, the swipe area and the two screens.
#pragma once

#include "runner/runner_main.h"
#include "runner/player.h"
#include "runner/score.h"
#include "runner/sound_effector_runner.h"
#include "runner/ui_swipe.h"
#include "test_world.h"

namespace meme::testing {

// Builds a small playable scene in the constructor and wires it by raw pointers: hero to
// controller and sounds, controller to labels, screens and swipe area, score to its label.
// Awakening comes last, once the references are set. A test creates it on a TestWorld, calls
// Start() so the hero settles, acts through the public pointers and reads back Sounds(),
// timeScale() or component fields. The pointers lead into the scene, so they are good only while
// that scene lives.
class Runner {
 public:
  explicit Runner(TestWorld& w) : w_(w) {
    Scene& s = w.NewScene();
    GameObject& ground = s.CreateObject("Ground");
    // A box 2 high centred at y = -1 puts the ground's surface at y = 0; the hero's 1.6 high box
    // centred at 0.8 therefore starts with its bottom on it.
    ground.SetPosition({0.f, -1.f});
    ground.AddComponent<BoxCollider2D>().size = {40.f, 2.f};

    GameObject& hero = s.CreateObject("Hero");
    hero.tag = "Player";
    hero.SetPosition({0.f, 0.8f});
    hero.AddComponent<SpriteRenderer>().sprite.name = "scene/hero";
    Rigidbody2D& body = hero.AddComponent<Rigidbody2D>();
    body.freezePositionX = true;
    body.freezeRotation = true;
    body.neverSleep = true;
    hero.AddComponent<BoxCollider2D>().size = {0.9f, 1.6f};
    hero.AddComponent<Animator>();
    runSound = &hero.AddComponent<AudioSource>();
    runSound->clip.name = "run_loop";
    runSound->loop = true;
    player = &hero.AddComponent<Player>();
    // An impulse rather than a height: divided by the body's mass it gives the take-off speed.
    player->jumpHeight = 10.f;
    GameObject& feet = s.CreateObject("GroundCheck", &hero);
    // Half the hero's box height below its centre, so the check sits at the soles.
    feet.SetLocalPosition({0.f, -0.8f});
    player->groundCheck = &feet;
    player->soundRunHero = runSound;

    GameObject& runner = s.CreateObject("Runner");
    main = &runner.AddComponent<Main>();
    score = &runner.AddComponent<Score>();
    sounds = &runner.AddComponent<SoundEffectorRunner>();
    sounds->audioSource = &runner.AddComponent<AudioSource>();
    // Sounds() reports clips by name, so tests compare against these strings.
    sounds->jumpSound.name = "jump";
    sounds->coinSound.name = "coin";
    sounds->crouchingSound.name = "crouch";
    sounds->damagePlayerSound.name = "hit";
    sounds->loseSoundLoser.name = "lose_low";
    sounds->loseSoundLoserTwo.name = "lose_mid";
    sounds->loseSoundCool.name = "lose_high";
    player->main = main;
    player->soundEffectorRunner = sounds;
    player->damageImage = &s.CreateObject("DamageFlash").AddComponent<Image>();
    player->damageImage->color = Color::Clear();

    main->player = player;
    main->soundEffectorRunner = sounds;
    main->hearts = &w_.Label("Hearts");
    main->coinText = &w_.Label("Coins");
    score->scoreText = &w_.Label("Score");
    main->PauseScreen = &w_.Hidden("PauseScreen");
    main->LoseScreen = &w_.Hidden("LoseScreen");
    main->coinTextToLoseScreen = &w_.Label("LoseCoins");
    main->recordTextToLoseScreen = &w_.Label("LoseRecord");
    main->scoreTextToLoseScreen = &w_.Label("LoseScore");
    main->generalListHeroes = {Sprite{"hero/0"}, Sprite{"hero/1"}, Sprite{"hero/2"}};
    swipe = &s.CreateObject("Swipe").AddComponent<UISwipe>();
    main->swipeUI = swipe;

    w.AwakenAll();
  }

  // Frames of one physics step each, until the hero stands on the ground.
  void Start() { w_.Frames(10); }
  // Taking the list also empties it; call it once before the action under test to drop earlier
  // sounds.
  std::vector<std::string> Sounds() { return w_.engine().audio().TakePlayed(); }
  float timeScale() { return w_.engine().time().timeScale(); }

  Player* player;
  Main* main;
  Score* score;
  SoundEffectorRunner* sounds;
  AudioSource* runSound;
  UISwipe* swipe;

 private:
  TestWorld& w_;
};

}  // namespace meme::testing
