// The shooting enemy's gun and its bullets. The gun turns towards the hero every frame and fires
// at a fixed interval at every distance, on screen or not; its first shot goes in its first frame.
#pragma once

#include "physics/physics.h"
#include "shooter/ray_bullet_l3.h"

namespace meme {

class PlayerL3;

class EnemyGunL3 : public Component {
  MEME_COMPONENT(EnemyGunL3)
 public:
  static void Operations(OperationTable<EnemyGunL3>& ops);
  void Start() override;
  void Update() override;

  // One bullet at the muzzle, with the muzzle's rotation.
  void Shoot();

  MEME_REQUIRED(Ref<GameObject>, bullet);
  MEME_REQUIRED(Ref<GameObject>, shotPoint);
  MEME_CONFIG(float, startTimeBtwShots) = 0.f;
  MEME_CONFIG(float, offset) = 0.f;
  MEME_STATE(float, timeBtwShots) = 0.f;
  MEME_STATE(float, rotZ) = 0.f;
  MEME_STATE(Vec2, difference);
  MEME_STATE(Ref<PlayerL3>, playerL3);  // found at start
};

// The enemy bullet: hurts the hero it meets (ray_bullet_l3.h).
class EnemyBulletL3 : public RayBulletL3 {
  MEME_COMPONENT(EnemyBulletL3)
  MEME_BASE_FIELDS(RayBulletL3);

 protected:
  void Hit(GameObject& target) override;
};

}  // namespace meme
