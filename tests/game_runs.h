// The three games' small scenes (runner_fixture.h, flyer_fixture.h, shooter_fixture.h) behind what
// their run controllers share, so that one table of tests runs on each game.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "flyer_fixture.h"
#include "runner_fixture.h"
#include "shooter_fixture.h"

namespace meme::testing {

class GameRun {
 public:
  virtual ~GameRun() = default;

  // What the player does before the first frame to get the run going: the flyer's hero waits for a
  // press (held from then on, so that it climbs); the other games go by themselves.
  virtual void TakeOff() {}
  virtual void PauseOn() = 0;
  virtual void PauseOff() = 0;
  virtual void Lose() = 0;

  virtual Component& hero() = 0;
  virtual GameObject& pauseScreen() = 0;
  virtual GameObject& loseScreen() = 0;
  virtual int32_t& coins() = 0;  // the run's own
  virtual int32_t& score() = 0;  // what the end of the run judges
  // Sets the score and its text as the game's HUD would show it.
  virtual void SetScore(int32_t value) = 0;
  // The scale the run has reached, in the games that speed up.
  virtual float* accelerationTime() { return nullptr; }

  // A coin at `at`, where the hero can touch it, and how many are still in the scene.
  virtual void PlaceCoin(Vec2 at) = 0;
  virtual size_t coinsLeft() = 0;
  Vec2 heroAt() { return hero().gameObject().position(); }

  // One hit on the hero and the screen's red flash, in the games whose hero can be hurt.
  virtual void Hurt() { ADD_FAILURE() << "nothing hurts this game's hero"; }
  virtual int32_t hearts() { return 0; }
  virtual Image* damageFlash() { return nullptr; }

  virtual Text& hudCoins() = 0;
  virtual Text& loseCoins() = 0;
  virtual Text& loseRecord() = 0;
  virtual Text& loseScore() = 0;
};

class RunnerRun final : public GameRun {
 public:
  explicit RunnerRun(TestWorld& w) : run(w) {}
  void PauseOn() override { run.main->PauseOn(); }
  void PauseOff() override { run.main->PauseOff(); }
  void Lose() override { run.main->Lose(); }
  Component& hero() override { return *run.player; }
  GameObject& pauseScreen() override { return *run.main->PauseScreen; }
  GameObject& loseScreen() override { return *run.main->LoseScreen; }
  int32_t& coins() override { return run.player->coins; }
  int32_t& score() override { return run.score->result; }
  // The score counts physics steps; the HUD shows a tenth of it.
  void SetScore(int32_t value) override {
    run.score->result = value;
    run.score->scoreText->text = std::to_string(value / 10);
  }
  float* accelerationTime() override { return &run.main->accelerationTime; }
  void PlaceCoin(Vec2 at) override {
    GameObject& coin = run.player->scene().CreateObject("Coin");
    coin.tag = "Coin";
    coin.SetPosition(at);
    auto& collider = coin.AddComponent<CircleCollider2D>();
    collider.isTrigger = true;
    run.player->scene().Awaken(coin);
  }
  size_t coinsLeft() override { return run.player->scene().CountWithTag("Coin"); }
  void Hurt() override { run.player->RecountHp(-1); }
  int32_t hearts() override { return run.player->GetHearts(); }
  Image* damageFlash() override { return run.player->damageImage.get(); }
  Text& hudCoins() override { return *run.main->coinText; }
  Text& loseCoins() override { return *run.main->coinTextToLoseScreen; }
  Text& loseRecord() override { return *run.main->recordTextToLoseScreen; }
  Text& loseScore() override { return *run.main->scoreTextToLoseScreen; }

  Runner run;
};

class FlyerRun final : public GameRun {
 public:
  explicit FlyerRun(TestWorld& w) : fly(w), w_(w) {}
  void TakeOff() override { fly.player->OnButtonDown(); }
  void PauseOn() override { fly.main->PauseOn(); }
  void PauseOff() override { fly.main->PauseOff(); }
  void Lose() override { fly.main->Lose(); }
  Component& hero() override { return *fly.player; }
  GameObject& pauseScreen() override { return *fly.main->pauseScreen; }
  GameObject& loseScreen() override { return *fly.main->loseScreen; }
  int32_t& coins() override { return fly.player->coinsL2; }
  int32_t& score() override { return fly.score->score; }
  // The score's label follows it in the next frame.
  void SetScore(int32_t value) override {
    fly.score->score = value;
    w_.Frames(1);
  }
  float* accelerationTime() override { return &fly.main->accelerationTime; }
  void PlaceCoin(Vec2 at) override { fly.Thing("CoinL2", at, true); }
  size_t coinsLeft() override { return w_.scene().CountWithTag("CoinL2"); }
  Text& hudCoins() override { return *fly.main->coinTextL2; }
  Text& loseCoins() override { return *fly.main->coinTextL2ToLoseScreen; }
  Text& loseRecord() override { return *fly.main->recordTextL2ToLoseScreen; }
  Text& loseScore() override { return *fly.main->scoreTextL2ToLoseScreen; }

  Flyer fly;

 private:
  TestWorld& w_;
};

class ArenaRun final : public GameRun {
 public:
  explicit ArenaRun(TestWorld& w) : arena(w) {}
  void PauseOn() override { arena.main->PauseOn(); }
  void PauseOff() override { arena.main->PauseOff(); }
  void Lose() override { arena.main->Lose(); }
  Component& hero() override { return *arena.player; }
  GameObject& pauseScreen() override { return *arena.main->pauseScreen; }
  GameObject& loseScreen() override { return *arena.main->loseScreen; }
  int32_t& coins() override { return arena.player->coins; }
  int32_t& score() override { return arena.player->score; }
  // The HUD and the lose screen write the kills themselves.
  void SetScore(int32_t value) override { arena.player->score = value; }
  void PlaceCoin(Vec2 at) override { arena.Place(*arena.coin, at); }
  size_t coinsLeft() override { return arena.Count("Coin"); }
  void Hurt() override { arena.player->ChangeHealth(-1); }
  int32_t hearts() override { return arena.player->health; }
  Image* damageFlash() override { return arena.player->damageImage.get(); }
  Text& hudCoins() override { return *arena.main->coinTextL3; }
  Text& loseCoins() override { return *arena.main->coinTextL3ToLoseScreen; }
  Text& loseRecord() override { return *arena.main->recordTextL3ToLoseScreen; }
  Text& loseScore() override { return *arena.main->scoreTextL3ToLoseScreen; }

  Arena arena;
};

// One game for a parameterised suite, named by its scene built in code.
struct Game {
  const char* name;
  std::unique_ptr<GameRun> (*make)(TestWorld&);
};

template <class Run>
std::unique_ptr<GameRun> MakeRun(TestWorld& w) {
  return std::make_unique<Run>(w);
}

inline const Game kRunner{"Runner", &MakeRun<RunnerRun>};
inline const Game kFlyer{"Flyer", &MakeRun<FlyerRun>};
inline const Game kArena{"Arena", &MakeRun<ArenaRun>};

inline void PrintTo(const Game& g, std::ostream* os) { *os << g.name; }

// The names of a suite's cases, for a parameter that holds a `Game game`: the game's own.
struct GameName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return info.param.game.name;
  }
};

}  // namespace meme::testing
