/*
 * Turns an enemy gun to the hero each frame, then counts down and fires from the shot point.
 */
#include "runner/enemy_guns.h"

#include "engine/engine.h"
#include "flow/countdown.h"
#include "runner/gun.h"

namespace meme {

void AimAndFire(Component& gun, const Ref<Player>& player, float offset, const Ref<GameObject>& bullet,
                const Ref<GameObject>& shotPoint, float& timeBtwShots, float startTimeBtwShots, float& rotZ,
                Vec2& difference, float holdFireFromY) {
  GameObject& self = gun.gameObject();
  // Without a hero the last `difference` stays, so the gun keeps its aim and goes on firing.
  if (Player* hero = player.get()) difference = hero->gameObject().position() - self.position();
  rotZ = AimDegrees(difference);
  self.SetRotation(rotZ + offset);
  // The gun has already turned by now; its countdown stands still until it drops below the limit.
  if (self.position().y >= holdFireFromY) return;  // no countdown and no shot
  // The interval never shrinks.
  if (!CountdownTick(timeBtwShots, startTimeBtwShots, gun.scene().engine().time().deltaTime())) return;
  gun.scene().Instantiate(*bullet, shotPoint->position(), shotPoint->rotation());
}

}  // namespace meme
