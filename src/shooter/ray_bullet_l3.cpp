/*
 * Runs a bullet's life: `Start` sets its end by `lifeTime`, and `Update` flies it and routes hits
 * to the subclass's `Hit`.
 */
#include "shooter/ray_bullet_l3.h"

#include "flow/bullet_flight.h"

namespace meme {

void RayBulletL3::Start() { DestroyAfter(*this, lifeTime); }

void RayBulletL3::Update() {
  LookAheadAndFly(*this, speed, distance, whatIsSolid, [this](GameObject& target) { Hit(target); });
}

void RayBulletL3::DestroyBullet() { scene().Destroy(gameObject()); }

}  // namespace meme
