// What the arena's two bullets share: each looks `distance` ahead along its own up axis every
// frame, lets its kind hurt what it meets and goes on any hit (a wall on a `whatIsSolid` layer
// too); otherwise it flies on at `speed` and goes after `lifeTime` (flow/bullet_flight.h).
#pragma once

#include "physics/physics.h"

namespace meme {

class RayBulletL3 : public Component {
 public:
  MEME_FIELDS_OF(RayBulletL3);
  // Scenes bind "DestroyBullet" on either kind.
  template <class Self>
  static void Operations(OperationTable<Self>& ops) {
    void (Self::*destroy)() = &RayBulletL3::DestroyBullet;
    ops.Add("DestroyBullet", destroy);
  }
  void Start() override;
  void Update() override;

  void DestroyBullet();

  MEME_CONFIG(float, speed) = 0.f;
  MEME_CONFIG(float, lifeTime) = 0.f;
  MEME_CONFIG(float, distance) = 0.f;
  MEME_CONFIG(int32_t, damage) = 0;
  MEME_CONFIG(LayerMask, whatIsSolid);

 protected:
  // What the bullet met; it goes right after.
  virtual void Hit(GameObject& target) = 0;
};

}  // namespace meme
