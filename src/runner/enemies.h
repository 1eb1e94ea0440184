// The runner's three enemy kinds, told apart by their tags: "Enemy" (a shooter in the air),
// "EnemyT2" (hurts the hero by touching it) and "EnemyPropeller" (also leaves after `lifetime`).
// Each flashes red when hit and disappears at 0 health; killing one gives nothing.
#pragma once

#include "core/routine.h"
#include "physics/physics.h"
#include "render/rendering.h"

namespace meme {

// The hit flash: green and blue fall by 0.3 a step to 0 or below, then climb back to exactly 1,
// one step every 0.02 s of game time (0.14 s from white to red and back).
inline constexpr float kFlashStep = 0.3f;
inline constexpr float kFlashStepSeconds = 0.02f;
// One step of the flash on `sprite`; true when the flash has ended.
bool HitFlashStep(SpriteRenderer* sprite, bool& isDamage);

// A positive hit ends the running flash and starts a new one; any amount changes the health.
void TakeHit(Component& enemy, int32_t& health, bool& isDamage, RoutineId& flash, int32_t damage);
// Removes the enemy, leaving exactly one death object however many hits came.
void DieLeavingDeathObject(Component& enemy, const Ref<GameObject>& deathObject, bool& created);

// "Enemy" and "EnemyT2": the same code under two names; an "EnemyT2" also hurts the hero it touches.
template <class Self>
class EnemyWithDeathObject : public Component {
 public:
  MEME_FIELDS_OF(EnemyWithDeathObject);
  static void Operations(OperationTable<Self>& ops) {
    void (Self::*takeDamage)(int32_t) = &EnemyWithDeathObject::TakeDamage;
    ops.Add("TakeDamage", takeDamage);
  }
  void Update() override {
    if (health <= 0) DieLeavingDeathObject(*this, enemyDeathSound, enemyDeathSoundOn);
  }
  void TakeDamage(int32_t damage) { TakeHit(*this, health, isDamage, flash_, damage); }

  MEME_CONFIG(int32_t, health) = 0;
  MEME_STATE(bool, isDamage) = false;
  MEME_REQUIRED(Ref<GameObject>, enemyDeathSound);
  MEME_STATE(bool, enemyDeathSoundOn) = false;

 private:
  RoutineId flash_ = 0;
};

class Enemy : public EnemyWithDeathObject<Enemy> {
  MEME_COMPONENT(Enemy)
  MEME_BASE_FIELDS(EnemyWithDeathObject<Enemy>);
};

class EnemyT2 : public EnemyWithDeathObject<EnemyT2> {
  MEME_COMPONENT(EnemyT2)
  MEME_BASE_FIELDS(EnemyWithDeathObject<EnemyT2>);

 public:
  void OnCollisionEnter2D(const Collision2D& collision) override;
};

class EnemyPropeller : public Component {
  MEME_COMPONENT(EnemyPropeller)
 public:
  static void Operations(OperationTable<EnemyPropeller>& ops);
  void Start() override;
  void Update() override;
  void TakeDamage(int32_t damage);
  void DestroyEnemyPropeller();

  MEME_CONFIG(int32_t, health) = 0;
  MEME_CONFIG(float, lifetime) = 0.f;
  MEME_STATE(bool, isDamage) = false;

 private:
  RoutineId flash_ = 0;
};

// The object left where an "Enemy" or "EnemyT2" died (its sound and puff); gone after 2 s.
class DestroyEnemyDeathSound : public Component {
  MEME_COMPONENT(DestroyEnemyDeathSound)
 public:
  void Start() override;

  static constexpr float kSeconds = 2.f;

 private:
  Routine RemoveLater();
};

// Whether `target` is an enemy of this kind with health left (a dying one is skipped).
template <class Kind>
bool IsLiving(const Ref<GameObject>& target) {
  const GameObject* o = target.get();
  const Kind* kind = o ? o->GetComponent<Kind>() : nullptr;
  return kind && kind->health >= 1;
}

}  // namespace meme
