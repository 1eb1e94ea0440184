#include "runner/enemies.h"

#include <algorithm>
#include <cstdint>

#include "platform/scene.h"
#include "runner/let.h"

namespace meme {

namespace {

// Death of the two kinds that leave a death object: exactly one, however many hits came.
void DieLeavingDeathObject(Component& enemy, const Ref<GameObject>& deathObject, bool& created) {
  GameObject& o = enemy.gameObject();
  if (!created) {
    if (const GameObject* original = deathObject.get())
      enemy.scene().Instantiate(*original, o.position(), 0.f);
    created = true;
  }
  enemy.scene().Destroy(o);
}

void VisitEnemy(FieldVisitor& v, int32_t& health, bool& isDamage, Ref<GameObject>& deathSound,
                bool& deathSoundOn) {
  v("health", health);
  v("isDamage", isDamage);
  v("enemyDeathSound", deathSound);
  v("enemyDeathSoundOn", deathSoundOn);
}

// The flash routine of any kind: steps until the colour is back to white.
Routine RunFlash(SpriteRenderer* sprite, bool& isDamage) {
  while (!HitFlashStep(sprite, isDamage)) co_await WaitForSeconds{kFlashStepSeconds};
}

// A positive hit ends the running flash and starts a new one; any amount changes the health.
void TakeHit(Component& enemy, int32_t& health, bool& isDamage, RoutineId& flash, int32_t damage) {
  if (damage > 0) {
    if (flash) enemy.StopCoroutine(flash);
    isDamage = true;
    flash = enemy.StartCoroutine(RunFlash(enemy.gameObject().GetComponent<SpriteRenderer>(), isDamage));
  }
  health = static_cast<int32_t>(std::clamp<int64_t>(int64_t{health} - damage, INT32_MIN, INT32_MAX));
}

}  // namespace

bool HitFlashStep(SpriteRenderer* sprite, bool& isDamage) {
  if (!sprite) return true;
  const float change = isDamage ? -kFlashStep : kFlashStep;
  const Color c = sprite->color;
  sprite->color = Color{1.f, c.g + change, c.b + change, 1.f};
  if (sprite->color.g == 1.f) return true;
  if (sprite->color.g <= 0.f) isDamage = false;
  return false;
}

// ---- Enemy -----------------------------------------------------------------------------------

void Enemy::VisitFields(FieldVisitor& v) {
  VisitEnemy(v, health, isDamage, enemyDeathSound, enemyDeathSoundOn);
}
void Enemy::Operations(OperationTable<Enemy>& ops) { ops.Add("TakeDamage", &Enemy::TakeDamage); }
void Enemy::TakeDamage(int32_t damage) { TakeHit(*this, health, isDamage, flash_, damage); }
void Enemy::Update() {
  if (health <= 0) DieLeavingDeathObject(*this, enemyDeathSound, enemyDeathSoundOn);
}

// ---- EnemyT2 ---------------------------------------------------------------------------------

void EnemyT2::VisitFields(FieldVisitor& v) {
  VisitEnemy(v, health, isDamage, enemyDeathSound, enemyDeathSoundOn);
}
void EnemyT2::Operations(OperationTable<EnemyT2>& ops) { ops.Add("TakeDamage", &EnemyT2::TakeDamage); }
void EnemyT2::TakeDamage(int32_t damage) { TakeHit(*this, health, isDamage, flash_, damage); }
void EnemyT2::Update() {
  if (health <= 0) DieLeavingDeathObject(*this, enemyDeathSound, enemyDeathSoundOn);
}
void EnemyT2::OnCollisionEnter2D(const Collision2D& collision) { HurtIfPlayer(collision); }

// ---- EnemyPropeller --------------------------------------------------------------------------

void EnemyPropeller::VisitFields(FieldVisitor& v) {
  v("health", health);
  v("lifetime", lifetime);
  v("isDamage", isDamage);
}
void EnemyPropeller::Operations(OperationTable<EnemyPropeller>& ops) {
  ops.Add("TakeDamage", &EnemyPropeller::TakeDamage);
  ops.Add("DestroyEnemyPropeller", &EnemyPropeller::DestroyEnemyPropeller);
}
void EnemyPropeller::Start() {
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
