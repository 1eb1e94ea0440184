// The arena's spawn points and what a killed enemy leaves behind.
//
// A spawn point works only while no camera sees it, so enemies walk in from outside the view: its
// countdown stands still while it is seen. Each spawn is followed by a shorter interval, down to
// the floor `minTime` (the shared countdown of flow/countdown.h). A melee point creates its first
// enemy in its first unseen frame, a shooting-enemy point after 5 s of unseen time.
#pragma once

#include "flow/countdown.h"
#include "platform/rendering.h"

namespace meme {

// Whether a camera sees this object's renderer, as the engine judges it after each frame's drawing
// (so the first frame counts as unseen). Every change is logged.
class CameraNotSeeL3 : public Component {
  MEME_COMPONENT(CameraNotSeeL3)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  bool cameraNotSee = true;
};

// What the two spawners share: the template, the countdown and the point's visibility.
struct EnemySpawnPoint {
  Ref<GameObject> enemy;
  SpawnCountdown countdown;  // timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime
  Ref<CameraNotSeeL3> cameraNotSeeL3;  // the one on the same object, found at start

  void Visit(FieldVisitor& v);
  void Start(Component& owner);
  void Update(Component& owner);
};

class SpawnEnemyL3 : public Component {
  MEME_COMPONENT(SpawnEnemyL3)
 public:
  void VisitFields(FieldVisitor& v) override { point.Visit(v); }
  void Start() override { point.Start(*this); }
  void Update() override { point.Update(*this); }

  EnemySpawnPoint point;
};

class SpawnEnemyL3Shoots : public Component {
  MEME_COMPONENT(SpawnEnemyL3Shoots)
 public:
  void VisitFields(FieldVisitor& v) override { point.Visit(v); }
  void Start() override { point.Start(*this); }
  void Update() override { point.Update(*this); }

  EnemySpawnPoint point{.enemy = {}, .countdown = {.timeBtwSpawn = 5.f}, .cameraNotSeeL3 = {}};
};

// Sits on an enemy: the coin that the enemy leaves where it dies.
class SpawnCoinL3 : public Component {
  MEME_COMPONENT(SpawnCoinL3)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<SpawnCoinL3>& ops);

  // A copy of `coin` at this object's position, unturned.
  void CreateCoinL3();

  Ref<GameObject> coin;
};

// An uncollected coin goes 10 s after it appeared.
class DestroyCoin : public Component {
  MEME_COMPONENT(DestroyCoin)
 public:
  static void Operations(OperationTable<DestroyCoin>& ops);
  void Start() override;
  void CoinDestruction();

  static constexpr float kLifetime = 10.f;
};

// The death-sound object (it plays its sound by itself) goes 2 s after it appeared.
class DestroyEnemyDeathSoundL3 : public Component {
  MEME_COMPONENT(DestroyEnemyDeathSoundL3)
 public:
  static void Operations(OperationTable<DestroyEnemyDeathSoundL3>& ops);
  void Start() override;
  void DestroySound();

  static constexpr float kLifetime = 2.f;
};

}  // namespace meme
