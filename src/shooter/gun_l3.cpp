/*
 * Steers and fires the hero's gun from the joystick and passes bullet hits on to the enemies.
 * Update aims first, then either counts the reload down or shoots.
 */
#include "shooter/gun_l3.h"

#include <cmath>

#include "engine/engine.h"
#include "flow/countdown.h"
#include "shooter/enemies_l3.h"
#include "shooter/shooter_tags.h"

namespace meme {

// The factor is 180/pi, and atan2 keeps the quadrant: (0, 1) gives 90 and (-1, 0) gives 180.
float AimDegreesL3(Vec2 direction) { return std::atan2(direction.y, direction.x) * 57.29578f; }

// ---- GunL3 -----------------------------------------------------------------------------------

void GunL3::Operations(OperationTable<GunL3>& ops) { ops.Add("Shoot", &GunL3::Shoot); }

void GunL3::Start() { spriteRenderer = gameObject().GetComponent<SpriteRenderer>(); }

void GunL3::Update() {
  const float h = joystick->Horizontal();
  const float v = joystick->Vertical();
  const bool aimed = std::abs(h) > kShownFrom || std::abs(v) > kShownFrom;
  if (aimed) rotZ = AimDegreesL3({h, v});
  if (SpriteRenderer* picture = spriteRenderer.get()) picture->enabled = aimed;
  gameObject().SetRotation(rotZ + offset);

  // A frame either counts down or fires, so a shot comes at the earliest one frame after the timer
  // has run out.
  if (timeBtwShots > 0.f)
    timeBtwShots -= scene().engine().time().deltaTime();
  else if (h != 0.f || v != 0.f)
    Shoot();
}

void GunL3::Shoot() {
  scene().Instantiate(*bullet, shotPoint->position(), gameObject().rotation());
  ReloadAndShrink(timeBtwShots, startTimeBtwShots, kShrinkPerShot, kFastestInterval);
}

// ---- BulletL3 --------------------------------------------------------------------------------

void BulletL3::Hit(GameObject& target) {
  // The two enemy types share no base class with TakeDamage, so the tag picks which component to
  // look for.
  if (target.tag == shooter_tags::kEnemy) {
    if (auto* enemy = target.GetComponent<EnemyL3>()) enemy->TakeDamage(damage);
  } else if (target.tag == shooter_tags::kEnemyShoots) {
    if (auto* enemy = target.GetComponent<EnemyL3Shoots>()) enemy->TakeDamage(damage);
  }
}

}  // namespace meme
