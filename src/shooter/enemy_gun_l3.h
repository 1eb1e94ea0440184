// The shooting enemy's gun and its bullets. The gun turns towards the hero every frame and fires
// at a fixed interval at every distance, on screen or not; its first shot goes in its first frame.
#pragma once

#include "platform/physics.h"

namespace meme {

class PlayerL3;

class EnemyGunL3 : public Component {
  MEME_COMPONENT(EnemyGunL3)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<EnemyGunL3>& ops);
  void Start() override;
  void Update() override;

  // One bullet at the muzzle, with the muzzle's rotation.
  void Shoot();

  Ref<GameObject> bullet;
  Ref<GameObject> shotPoint;
  float startTimeBtwShots = 0.f;
  float offset = 0.f;
  float timeBtwShots = 0.f;
  float rotZ = 0.f;
  Vec2 difference;
  Ref<PlayerL3> playerL3;  // found at start
};

// The enemy bullet: looks `distance` ahead every frame, hurts the hero it meets and goes on any hit
// (a wall too); otherwise goes after `lifeTime`.
class EnemyBulletL3 : public Component {
  MEME_COMPONENT(EnemyBulletL3)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<EnemyBulletL3>& ops);
  void Start() override;
  void Update() override;

  void DestroyBullet();

  float speed = 0.f;
  float lifeTime = 0.f;
  float distance = 0.f;
  int32_t damage = 0;
  LayerMask whatIsSolid;
};

}  // namespace meme
