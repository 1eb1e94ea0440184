// The shooter's two enemies. Both face the hero and walk straight at it (their position set
// directly, at most `speed` × frame time a frame, never past the hero's point): the melee enemy
// up to 2.35 units, where it strikes every `startTimeBtwAttack` seconds, the shooting enemy up to
// 3 units, where it stands while its gun (EnemyGunL3) fires. Hits flash them red; at 0 health they
// leave a death-sound object and a coin, and add 1 to the hero's score.
#pragma once

#include <string>

#include "core/routine.h"
#include "render/rendering.h"

namespace meme {

class PlayerL3;
class SpawnCoinL3;

// What both enemies do alike, on their own fields.
namespace enemy_l3 {

// One step of the hit flash: green and blue go down by 0.3 while `isDamage`, then up again; true
// when they are back at exactly 1 (white), where the flash ends. From white: 0.7, 0.4, 0.1, -0.2,
// 0.1, 0.4, 0.7, 1.0 in single precision, 0.02 s apart.
bool HitFlashStep(SpriteRenderer& sprite, bool& isDamage);
inline constexpr float kFlashStep = 0.3f;
inline constexpr float kFlashWait = 0.02f;

// The enemy's own fields that its hurt and death work on.
struct Body {
  int32_t& health;
  bool& isDamage;
  RoutineId& flash;
  const Ref<SpawnCoinL3>& spawnCoinL3;
  const Ref<GameObject>& enemyDeathSound;
  const Ref<PlayerL3>& playerL3;
};

// A hit (a positive damage restarts the one flash routine), then death at 0 health or below.
void TakeDamage(Component& enemy, const Body& body, int32_t damage);

// Faces the hero: unturned when the hero is to the right, a half turn about the vertical axis
// (drawn mirrored) otherwise, also at equal x. Returns the distance to the hero in the plane.
float FaceHero(GameObject& enemy, const GameObject& hero);

// Walks towards the hero by at most `speed` × this frame's game time.
void Approach(Component& enemy, const GameObject& hero, float speed);

}  // namespace enemy_l3

class EnemyL3 : public Component {
  MEME_COMPONENT(EnemyL3)
 public:
  static void Operations(OperationTable<EnemyL3>& ops);
  void Start() override;
  void Update() override;

  void TakeDamage(int32_t damage);

  static constexpr float kReach = 2.35f;

  MEME_CONFIG(int32_t, health) = 0;
  MEME_CONFIG(float, speed) = 0.f;
  MEME_CONFIG(int32_t, damage) = 0;
  MEME_STATE(bool, isDamage) = false;
  MEME_REQUIRED(Ref<SpawnCoinL3>, spawnCoinL3);
  MEME_REQUIRED(Ref<GameObject>, enemyDeathSound);
  MEME_STATE(float, timeBtwAttack) = 0.f;
  MEME_CONFIG(float, startTimeBtwAttack) = 0.f;
  MEME_STATE(Ref<PlayerL3>, playerL3);  // found at start
  MEME_STATE(Ref<Animator>, anim);      // found at start

 private:
  void OnEnemyAttack();
  enemy_l3::Body Body() { return {health, isDamage, flash_, spawnCoinL3, enemyDeathSound, playerL3}; }
  RoutineId flash_ = 0;
  AnimatorParameterName walk_{"StateEnemyL3"}, sword_{"StateEnemyL3Sword"};
};

class EnemyL3Shoots : public Component {
  MEME_COMPONENT(EnemyL3Shoots)
 public:
  static void Operations(OperationTable<EnemyL3Shoots>& ops);
  void Start() override;
  void Update() override;

  void TakeDamage(int32_t damage);

  static constexpr float kStandOff = 3.f;

  MEME_CONFIG(int32_t, health) = 0;
  MEME_CONFIG(float, speed) = 0.f;
  MEME_STATE(bool, isDamage) = false;
  MEME_REQUIRED(Ref<SpawnCoinL3>, spawnCoinL3);
  MEME_REQUIRED(Ref<GameObject>, enemyDeathSound);
  MEME_STATE(Ref<PlayerL3>, playerL3);  // found at start
  MEME_STATE(Ref<Animator>, anim);      // found at start

 private:
  enemy_l3::Body Body() { return {health, isDamage, flash_, spawnCoinL3, enemyDeathSound, playerL3}; }
  RoutineId flash_ = 0;
  AnimatorParameterName walk_{"StateEnemyL3Shoots"};
};

// A held weapon's animation that follows its owner's: copies one integer parameter of the owner's
// animator into this object's animator every frame (the melee enemy's sword swings while it is in
// reach).
class SwingWithOwner : public Component {
  MEME_COMPONENT(SwingWithOwner)
 public:
  void Start() override;
  void Update() override;

  MEME_REQUIRED(Ref<Animator>, owner);
  MEME_CONFIG(std::string, parameter);

 private:
  Ref<Animator> own_;
  AnimatorParameterName from_{""}, to_{""};  // `parameter` in the owner's animator and in its own
};

}  // namespace meme
