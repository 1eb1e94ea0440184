// The arena's spawn points and what a killed enemy leaves behind.
//
// A spawn point works only while no camera sees it, so enemies walk in from outside the view: its
// countdown stands still while it is seen. Each spawn is followed by a shorter interval, down to
// the floor `minTime` (the shared countdown of flow/countdown.h). A melee point creates its first
// enemy in its first unseen frame, a shooting-enemy point after 5 s of unseen time.
//
// What the engine says of the point's own picture comes from the last frame's drawing, while the
// camera has moved on since, and the enemy is bigger than the point: on its own it would let an
// enemy appear inside the view's edge, further in the lower the frame rate. So a point also counts
// as seen while the enemy it would make, at its full drawn size, lies in the view as the camera
// stands in this frame (the camera comes before the spawn points in the scene, so it has moved
// when they look).
#pragma once

#include "flow/countdown.h"
#include "render/rendering.h"

namespace meme {

// Whether a camera sees this object's renderer, as the engine judges it after each frame's drawing
// (so the first frame counts as unseen). Every change is logged.
class CameraNotSeeL3 : public Component {
  MEME_COMPONENT(CameraNotSeeL3)
 public:
  void Start() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  MEME_STATE(bool, cameraNotSee) = true;
};

// What the two spawners share: the template, the countdown and the point's visibility.
struct EnemySpawnPoint {
  Ref<GameObject> enemy;
  SpawnCountdown countdown;  // timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime
  Ref<CameraNotSeeL3> cameraNotSeeL3;  // the one on the same object, found at start
  Ref<Camera> camera;                  // the scene's, found at start
  float enemyReach = 0.f;              // how far the enemy's pictures reach from its position

  void Start(Component& owner);
  void Update(Component& owner);
  bool Seen(const Component& owner) const;
};

// The two spawners: the same code under two names, apart from the wait before the first enemy.
template <class Self>
class EnemySpawner : public Component {
 public:
  MEME_FIELDS_OF(EnemySpawner);
  void Start() override { point.Start(*this); }
  void Update() override { point.Update(*this); }

  EnemySpawnPoint point{.enemy = {}, .countdown = {.timeBtwSpawn = Self::kFirstWait}, .cameraNotSeeL3 = {}, .camera = {}};
  MEME_REQUIRED_AS(enemy, point.enemy);
  // Set per point in the scene, so that the points of one arena start one after another.
  MEME_CONFIG_AS(timeBtwSpawn, point.countdown.timeBtwSpawn);
  MEME_CONFIG_AS(startTimeBtwSpawn, point.countdown.startTimeBtwSpawn);
  MEME_CONFIG_AS(decreaseTime, point.countdown.decreaseTime);
  MEME_CONFIG_AS(minTime, point.countdown.minTime);
  MEME_STATE_AS(cameraNotSeeL3, point.cameraNotSeeL3);
};

class SpawnEnemyL3 : public EnemySpawner<SpawnEnemyL3> {
  MEME_COMPONENT(SpawnEnemyL3)
  MEME_BASE_FIELDS(EnemySpawner<SpawnEnemyL3>);

 public:
  static constexpr float kFirstWait = 0.f;
};

class SpawnEnemyL3Shoots : public EnemySpawner<SpawnEnemyL3Shoots> {
  MEME_COMPONENT(SpawnEnemyL3Shoots)
  MEME_BASE_FIELDS(EnemySpawner<SpawnEnemyL3Shoots>);

 public:
  static constexpr float kFirstWait = 5.f;
};

// Sits on an enemy: the coin that the enemy leaves where it dies.
class SpawnCoinL3 : public Component {
  MEME_COMPONENT(SpawnCoinL3)
 public:
  static void Operations(OperationTable<SpawnCoinL3>& ops);

  // A copy of `coin` at this object's position, unturned.
  void CreateCoinL3();

  MEME_REQUIRED(Ref<GameObject>, coin);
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
