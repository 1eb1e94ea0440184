// The runner's spawners. Each creates copies of its template at its own position, with no
// rotation, by the shared shrinking countdown (flow/countdown.h). Each lists the countdown's fields
// under their own names after the template: `timeBtwSpawn` (the running countdown, state),
// `startTimeBtwSpawn`, `decreaseTime` and `minTime`.
//
// Obstacles, the hanging ducts and the background pieces tick on physics steps and stop for good
// once the hero's health is 0; coins and enemies tick every frame (the frozen time scale stops them).
#pragma once

#include "core/routine.h"
#include "core/scene.h"
#include "flow/countdown.h"

namespace meme {

class Player;

class SpawnLet : public Component {
  MEME_COMPONENT(SpawnLet)
 public:
  void Start() override;
  void FixedUpdate() override;

  MEME_REQUIRED(Ref<GameObject>, let);
  SpawnCountdown countdown;
  MEME_STATE_AS(timeBtwSpawn, countdown.timeBtwSpawn);
  MEME_CONFIG_AS(startTimeBtwSpawn, countdown.startTimeBtwSpawn);
  MEME_CONFIG_AS(decreaseTime, countdown.decreaseTime);
  MEME_CONFIG_AS(minTime, countdown.minTime);
  MEME_STATE(Ref<Player>, player);
  MEME_STATE(int32_t, playerHp) = 0;
};

class SpawnVentilation : public Component {
  MEME_COMPONENT(SpawnVentilation)
 public:
  void Start() override;
  void FixedUpdate() override;

  MEME_REQUIRED(Ref<GameObject>, classmate);
  SpawnCountdown countdown{.timeBtwSpawn = 4.f};
  MEME_STATE_AS(timeBtwSpawn, countdown.timeBtwSpawn);
  MEME_CONFIG_AS(startTimeBtwSpawn, countdown.startTimeBtwSpawn);
  MEME_CONFIG_AS(decreaseTime, countdown.decreaseTime);
  MEME_CONFIG_AS(minTime, countdown.minTime);
  MEME_STATE(Ref<Player>, player);
  MEME_STATE(int32_t, playerHp) = 0;
};

class SpawnerToFon : public Component {
  MEME_COMPONENT(SpawnerToFon)
 public:
  void Start() override;
  void FixedUpdate() override;

  MEME_REQUIRED(Ref<GameObject>, background);
  SpawnCountdown countdown{.minTime = 0.65f};
  MEME_STATE_AS(timeBtwSpawn, countdown.timeBtwSpawn);
  MEME_CONFIG_AS(startTimeBtwSpawn, countdown.startTimeBtwSpawn);
  MEME_CONFIG_AS(decreaseTime, countdown.decreaseTime);
  MEME_CONFIG_AS(minTime, countdown.minTime);
  MEME_STATE(Ref<Player>, player);
  MEME_STATE(int32_t, playerHp) = 0;
};

class SpawnCoins : public Component {
  MEME_COMPONENT(SpawnCoins)
 public:
  void Update() override;

  MEME_REQUIRED(Ref<GameObject>, coin);
  SpawnCountdown countdown{.timeBtwSpawn = 4.f, .minTime = 0.65f};
  MEME_STATE_AS(timeBtwSpawn, countdown.timeBtwSpawn);
  MEME_CONFIG_AS(startTimeBtwSpawn, countdown.startTimeBtwSpawn);
  MEME_CONFIG_AS(decreaseTime, countdown.decreaseTime);
  MEME_CONFIG_AS(minTime, countdown.minTime);
};

class SpawnEnemy : public Component {
  MEME_COMPONENT(SpawnEnemy)
 public:
  void Update() override;

  MEME_REQUIRED(Ref<GameObject>, enemy);
  SpawnCountdown countdown{.timeBtwSpawn = 5.f};
  MEME_STATE_AS(timeBtwSpawn, countdown.timeBtwSpawn);
  MEME_CONFIG_AS(startTimeBtwSpawn, countdown.startTimeBtwSpawn);
  MEME_CONFIG_AS(decreaseTime, countdown.decreaseTime);
  MEME_CONFIG_AS(minTime, countdown.minTime);
};

class SpawnEnemyT2 : public Component {
  MEME_COMPONENT(SpawnEnemyT2)
 public:
  void Update() override;

  MEME_REQUIRED(Ref<GameObject>, enemyT2);
  SpawnCountdown countdown{.timeBtwSpawn = 7.f};
  MEME_STATE_AS(timeBtwSpawn, countdown.timeBtwSpawn);
  MEME_CONFIG_AS(startTimeBtwSpawn, countdown.startTimeBtwSpawn);
  MEME_CONFIG_AS(decreaseTime, countdown.decreaseTime);
  MEME_CONFIG_AS(minTime, countdown.minTime);
};

class SpawnEnemyPropeller : public Component {
  MEME_COMPONENT(SpawnEnemyPropeller)
 public:
  void Start() override;
  void Update() override;

  MEME_REQUIRED(Ref<GameObject>, enemyPropeller);
  SpawnCountdown countdown;
  MEME_STATE_AS(timeBtwSpawn, countdown.timeBtwSpawn);
  MEME_CONFIG_AS(startTimeBtwSpawn, countdown.startTimeBtwSpawn);
  MEME_CONFIG_AS(decreaseTime, countdown.decreaseTime);
  MEME_CONFIG_AS(minTime, countdown.minTime);
};

// A background piece every `time` seconds of game time, the first after `time`, whatever the hero.
class SpawnToFon : public Component {
  MEME_COMPONENT(SpawnToFon)
 public:
  void Start() override;

  MEME_REQUIRED(Ref<GameObject>, background);
  MEME_CONFIG(float, time) = 1.f;

 private:
  Routine SpawnRepeatedly();
};

// Creates a copy of a template at the template's own position and rotation, for scene bindings
// (a button or an animation) that name the template as their argument:
//   {"target": "/Spawners", "op": "SpawnNeedObj", "arg": "~Template"}
class SpawnText : public Component {
  MEME_COMPONENT(SpawnText)
 public:
  static void Operations(OperationTable<SpawnText>& ops);
  void SpawnNeedObj(const GameObject& original);
};

}  // namespace meme
