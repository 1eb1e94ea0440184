/*
 * Damage to an enemy lands in `TakeHit`, which lowers its health and restarts a flash routine, and
 * the enemy's own `Update` later notices health at 0 or below and removes it. The flash routine
 * and `TakeHit` share `isDamage`, the direction of the colour change. The propeller enemy also
 * schedules its own removal, and the death object removes itself after a delay.
 */
#include "runner/enemies.h"

#include <algorithm>
#include <cstdint>

#include "core/scene.h"
#include "runner/let.h"

namespace meme {

namespace {

// The flash routine of any kind: steps until the colour is back to white.
Routine RunFlash(SpriteRenderer* sprite, bool& isDamage) {
  while (!HitFlashStep(sprite, isDamage)) co_await WaitForSeconds{kFlashStepSeconds};
}

}  // namespace

void TakeHit(Component& enemy, int32_t& health, bool& isDamage, RoutineId& flash, int32_t damage) {
  if (damage > 0) {
    // Two routines running at once would step the same colour and `isDamage` twice as often. The
    // new flash goes on from the current colour, not from white.
    if (flash) enemy.StopCoroutine(flash);
    isDamage = true;
    flash = enemy.StartCoroutine(RunFlash(enemy.gameObject().GetComponent<SpriteRenderer>(), isDamage));
  }
  // The subtraction is done in 64 bits so that extreme values stop at the limits instead of
  // overflowing. Health 3 with damage 5 gives -2, which still counts as dead; negative damage
  // heals without a flash.
  health = static_cast<int32_t>(std::clamp<int64_t>(int64_t{health} - damage, INT32_MIN, INT32_MAX));
}

void DieLeavingDeathObject(Component& enemy, const Ref<GameObject>& deathObject, bool& created) {
  GameObject& o = enemy.gameObject();
  // The flag lives in the enemy, so a repeated call asks for removal again but adds no second
  // object.
  if (!created) {
    enemy.scene().Instantiate(*deathObject, o.position(), 0.f);
    created = true;
  }
  enemy.scene().Destroy(o);
}

bool HitFlashStep(SpriteRenderer* sprite, bool& isDamage) {
  if (!sprite) return true;
  const float change = isDamage ? -kFlashStep : kFlashStep;
  const Color c = sprite->color;
  sprite->color = Color{1.f, c.g + change, c.b + change, 1.f};
  if (sprite->color.g == 1.f) return true;
  // From white, green goes 0.7, 0.4, 0.1, -0.2; here the direction turns, and the same steps lead
  // back up to 1.
  if (sprite->color.g <= 0.f) isDamage = false;
  return false;
}

void EnemyT2::OnCollisionEnter2D(const Collision2D& collision) { HurtIfPlayer(collision); }

// ---- EnemyPropeller --------------------------------------------------------------------------

void EnemyPropeller::Operations(OperationTable<EnemyPropeller>& ops) {
  ops.Add("TakeDamage", &EnemyPropeller::TakeDamage);
  ops.Add("DestroyEnemyPropeller", &EnemyPropeller::DestroyEnemyPropeller);
}
void EnemyPropeller::Start() {
  // Time runs from `Start`; this or zero health, whichever comes first, removes the enemy.
  Invoke([this] { DestroyEnemyPropeller(); }, lifetime);
}
void EnemyPropeller::TakeDamage(int32_t damage) { TakeHit(*this, health, isDamage, flash_, damage); }
void EnemyPropeller::Update() {
  if (health <= 0) DestroyEnemyPropeller();
}
void EnemyPropeller::DestroyEnemyPropeller() { scene().Destroy(gameObject()); }

// ---- DestroyEnemyDeathSound ------------------------------------------------------------------

void DestroyEnemyDeathSound::Start() { StartCoroutine(RemoveLater()); }
Routine DestroyEnemyDeathSound::RemoveLater() {
  co_await WaitForSeconds{kSeconds};
  scene().Destroy(gameObject());
}

}  // namespace meme
