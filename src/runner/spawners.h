// The runner's spawners. Each creates copies of its template at its own position, with no
// rotation. The family shares one countdown: a tick either creates an object or counts down; after
// creating, the countdown is reloaded with `startTimeBtwSpawn`, which then shrinks by `decreaseTime`
// while it is above `minTime`. So S = 3, d = 0.5, m = 0.65 wait 3, 2.5, 2, 1.5, 1, 0.5, 0.5, … s.
//
// Obstacles, the hanging ducts and the background pieces tick on physics steps and stop for good
// once the hero's health is 0; coins and enemies tick every frame (the frozen time scale stops them).
#pragma once

#include "platform/routine.h"
#include "platform/scene.h"

namespace meme {

class Player;

// One tick of the shared countdown; true when the object is to be created now.
bool SpawnCountdownTick(float& timeBtwSpawn, float& startTimeBtwSpawn, float decreaseTime, float minTime,
                        float tickSeconds);

class SpawnLet : public Component {
  MEME_COMPONENT(SpawnLet)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;

  Ref<GameObject> let;
  float timeBtwSpawn = 0.f;
  float startTimeBtwSpawn = 0.f;
  float decreaseTime = 0.f;
  float minTime = 0.f;
  Ref<Player> player;
  int32_t playerHp = 0;
};

class SpawnVentilation : public Component {
  MEME_COMPONENT(SpawnVentilation)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;

  Ref<GameObject> classmate;
  float timeBtwSpawn = 4.f;
  float startTimeBtwSpawn = 0.f;
  float decreaseTime = 0.f;
  float minTime = 0.f;
  Ref<Player> player;
  int32_t playerHp = 0;
};

class SpawnerToFon : public Component {
  MEME_COMPONENT(SpawnerToFon)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;

  Ref<GameObject> background;
  float timeBtwSpawn = 0.f;
  float startTimeBtwSpawn = 0.f;
  float decreaseTime = 0.f;
  float minTime = 0.65f;
  Ref<Player> player;
  int32_t playerHp = 0;
};

class SpawnCoins : public Component {
  MEME_COMPONENT(SpawnCoins)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Update() override;

  Ref<GameObject> coin;
  float timeBtwSpawn = 4.f;
  float startTimeBtwSpawn = 0.f;
  float decreaseTime = 0.f;
  float minTime = 0.65f;
};

class SpawnEnemy : public Component {
  MEME_COMPONENT(SpawnEnemy)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Update() override;

  Ref<GameObject> enemy;
  float timeBtwSpawn = 5.f;
  float startTimeBtwSpawn = 0.f;
  float decreaseTime = 0.f;
  float minTime = 0.f;
};

class SpawnEnemyT2 : public Component {
  MEME_COMPONENT(SpawnEnemyT2)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Update() override;

  Ref<GameObject> enemyT2;
  float timeBtwSpawn = 7.f;
  float startTimeBtwSpawn = 0.f;
  float decreaseTime = 0.f;
  float minTime = 0.f;
};

class SpawnEnemyPropeller : public Component {
  MEME_COMPONENT(SpawnEnemyPropeller)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  Ref<GameObject> enemyPropeller;
  float timeBtwSpawn = 0.f;
  float startTimeBtwSpawn = 0.f;
  float decreaseTime = 0.f;
  float minTime = 0.f;
};

// A background piece every `time` seconds of game time, the first after `time`, whatever the hero.
class SpawnToFon : public Component {
  MEME_COMPONENT(SpawnToFon)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;

  Ref<GameObject> background;
  float time = 1.f;

 private:
  Routine SpawnRepeatedly();
};

// Creates a copy of a template at the template's own position and rotation, for scene bindings
// (a button or an animation that passes the template).
class SpawnText : public Component {
  MEME_COMPONENT(SpawnText)
 public:
  void SpawnNeedObj(const GameObject& original);
};

}  // namespace meme
