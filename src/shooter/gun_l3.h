// The hero's gun and its bullets. The gun aims along the joystick and fires by itself whenever the
// stick is off centre, one bullet per interval; the interval shrinks by 0.0002 s with every shot
// while it is above 0.1 s. Inside 0.1 of the centre on both axes the gun is hidden but still fires
// along the last aimed direction.
#pragma once

#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/ui.h"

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
  MEME_CONFIG(Ref<GameObject>, shotPoint);  // without one, bullets start at the gun
  MEME_CONFIG(float, startTimeBtwShots) = 0.f;
  MEME_CONFIG(float, offset) = 0.f;
  MEME_STATE(float, timeBtwShots) = 0.f;
  MEME_STATE(float, rotZ) = 0.f;
  MEME_STATE(Ref<SpriteRenderer>, spriteRenderer);  // the gun's own, found at start
};

// The hero's bullet: looks `distance` ahead along its own up axis every frame, hurts the enemy it
// meets and goes on any hit (a wall on a `whatIsSolid` layer too); otherwise goes after `lifeTime`.
class BulletL3 : public Component {
  MEME_COMPONENT(BulletL3)
 public:
  static void Operations(OperationTable<BulletL3>& ops);
  void Start() override;
  void Update() override;

  void DestroyBullet();

  MEME_CONFIG(float, speed) = 0.f;
  MEME_CONFIG(float, lifeTime) = 0.f;
  MEME_CONFIG(float, distance) = 0.f;
  MEME_CONFIG(int32_t, damage) = 0;
  MEME_CONFIG(LayerMask, whatIsSolid);
};

// atan2 of a direction in degrees, as the guns turn by it.
float AimDegreesL3(Vec2 direction);

// Moves `c`'s object along its own up axis by `speed` × this frame's game time.
void FlyAlongUp(Component& c, float speed);

}  // namespace meme
