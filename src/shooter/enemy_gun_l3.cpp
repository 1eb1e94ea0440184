/*
 * Aims the shooting enemy's gun at the hero, fires it on a countdown and lets its bullets hurt the
 * hero. Update turns the gun first and only then may call Shoot, which takes position and rotation
 * from shotPoint.
 */
#include "shooter/enemy_gun_l3.h"

#include "engine/engine.h"
#include "flow/countdown.h"
#include "shooter/gun_l3.h"
#include "shooter/player_l3.h"
#include "shooter/shooter_tags.h"

namespace meme {

// ---- EnemyGunL3 ------------------------------------------------------------------------------

void EnemyGunL3::Operations(OperationTable<EnemyGunL3>& ops) { ops.Add("Shoot", &EnemyGunL3::Shoot); }

void EnemyGunL3::Start() { playerL3 = scene().FindObjectOfType<PlayerL3>(); }

void EnemyGunL3::Update() {
  GameObject& self = gameObject();
  // Without a hero the last difference stays, so the gun keeps its angle and goes on firing.
  if (const PlayerL3* hero = playerL3.get()) difference = hero->gameObject().position() - self.position();
  rotZ = AimDegreesL3(difference);
  self.SetRotation(rotZ + offset);
  // The interval never shrinks.
  if (CountdownTick(timeBtwShots, startTimeBtwShots, scene().engine().time().deltaTime())) Shoot();
}

void EnemyGunL3::Shoot() { scene().Instantiate(*bullet, shotPoint->position(), shotPoint->rotation()); }

// ---- EnemyBulletL3 ---------------------------------------------------------------------------

void EnemyBulletL3::Hit(GameObject& target) {
  // ChangeHealth takes damage as a negative value, hence HealthLoss.
  if (target.tag == shooter_tags::kPlayer)
    if (auto* hero = target.GetComponent<PlayerL3>()) hero->ChangeHealth(HealthLoss(damage));
}

}  // namespace meme
