// The hero's gun and its bullets. The gun aims along the joystick and fires by itself whenever the
// stick is off centre, one bullet per interval; the interval shrinks by 0.0002 s with every shot
// while it is above 0.1 s. Inside 0.1 of the centre on both axes the gun is hidden but still fires
// along the last aimed direction.
#pragma once

#include "physics/physics.h"
#include "render/rendering.h"
#include "shooter/ray_bullet_l3.h"
#include "ui/ui.h"

namespace meme {

class GunL3 : public Component {
  MEME_COMPONENT(GunL3)
 public:
  static void Operations(OperationTable<GunL3>& ops);
  void Start() override;
  void Update() override;

  void Shoot();

  static constexpr float kShownFrom = 0.1f;  // stick deflection on either axis that shows the gun
  static constexpr float kShrinkPerShot = 0.0002f;
  static constexpr float kFastestInterval = 0.1f;

  MEME_REQUIRED(Ref<GameObject>, bullet);
  MEME_REQUIRED(Ref<Joystick>, joystick);
  MEME_REQUIRED(Ref<GameObject>, shotPoint);
  MEME_CONFIG(float, startTimeBtwShots) = 0.f;
  MEME_CONFIG(float, offset) = 0.f;
  MEME_STATE(float, timeBtwShots) = 0.f;
  MEME_STATE(float, rotZ) = 0.f;
  MEME_STATE(Ref<SpriteRenderer>, spriteRenderer);  // the gun's own, found at start
};

// The hero's bullet: hurts the enemy it meets (ray_bullet_l3.h).
class BulletL3 : public RayBulletL3 {
  MEME_COMPONENT(BulletL3)
  MEME_BASE_FIELDS(RayBulletL3);

 protected:
  void Hit(GameObject& target) override;
};

// atan2 of a direction in degrees, as the guns turn by it.
float AimDegreesL3(Vec2 direction);

}  // namespace meme
