#include "runner/enemy_guns.h"

#include "platform/engine.h"
#include "runner/gun.h"

namespace meme {

void AimAndFire(Component& gun, const Ref<Player>& player, float offset, const Ref<GameObject>& bullet,
                const Ref<GameObject>& shotPoint, float& timeBtwShots, float startTimeBtwShots, float& rotZ,
                Vec2& difference, float holdFireFromY) {
  GameObject& self = gun.gameObject();
  if (Player* hero = player.get()) difference = hero->gameObject().position() - self.position();
  rotZ = AimDegrees(difference);
  self.SetRotation(rotZ + offset);
  if (self.position().y >= holdFireFromY) return;  // no countdown and no shot
  // Fires when the countdown has run out, otherwise counts down; the interval never shrinks.
  if (timeBtwShots <= 0.f) {
    const GameObject* point = shotPoint ? shotPoint.get() : &self;
    if (const GameObject* original = bullet.get())
      gun.scene().Instantiate(*original, point->position(), point->rotation());
    timeBtwShots = startTimeBtwShots;
  } else {
    timeBtwShots -= gun.scene().engine().time().deltaTime();
  }
}

}  // namespace meme
