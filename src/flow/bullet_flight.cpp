/*
 * Per-frame movement, ray reach and timed removal for bullets, all in game time.
 */
#include "flow/bullet_flight.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace meme {

void FlyForward(Component& bullet, float speed) {
  GameObject& o = bullet.gameObject();
  o.SetPosition(o.position() + o.up() * (speed * bullet.scene().engine().time().deltaTime()));
}

float LookAhead(const Component& bullet, float speed, float distance) {
  // With speed 30, a 0.1 s frame moves 3 units, so a distance of 0.5 becomes 3.
  return std::max(distance, std::abs(speed) * bullet.scene().engine().time().deltaTime());
}

void DestroyAfter(Component& bullet, float seconds) {
  bullet.Invoke([&bullet] { bullet.scene().Destroy(bullet.gameObject()); }, seconds);
}

}  // namespace meme
