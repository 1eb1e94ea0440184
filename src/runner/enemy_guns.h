// Enemy guns: turn towards the hero and fire enemy bullets at a fixed interval.
// `GunEnemyPropeller` holds its fire while it is at y = 6 or above (still coming in from the top).
#pragma once

#include <limits>

#include "core/scene.h"
#include "runner/player.h"

namespace meme {

// One frame of an enemy gun: turn to the hero, then, below `holdFireFromY`, count down or fire.
void AimAndFire(Component& gun, const Ref<Player>& player, float offset, const Ref<GameObject>& bullet,
                const Ref<GameObject>& shotPoint, float& timeBtwShots, float startTimeBtwShots, float& rotZ,
                Vec2& difference, float holdFireFromY);

// The two enemy guns: the same code under two names, apart from where each holds its fire.
template <class Self>
class EnemyGun : public Component {
 public:
  MEME_FIELDS_OF(EnemyGun);
  void Start() override { player = scene().template FindObjectOfType<Player>(); }
  void Update() override {
    AimAndFire(*this, player, offset, bullet, shotPoint, timeBtwShots, startTimeBtwShots, rotZ, difference,
               Self::kHoldFireFromY);
  }

  MEME_CONFIG(float, offset) = 0.f;
  MEME_REQUIRED(Ref<GameObject>, bullet);
  MEME_REQUIRED(Ref<GameObject>, shotPoint);
  MEME_STATE(float, timeBtwShots) = 0.f;
  MEME_CONFIG(float, startTimeBtwShots) = 0.f;
  MEME_STATE(float, rotZ) = 0.f;
  MEME_STATE(Vec2, difference);
  MEME_STATE(Ref<Player>, player);
};

class GunEnemy : public EnemyGun<GunEnemy> {
  MEME_COMPONENT(GunEnemy)
  MEME_BASE_FIELDS(EnemyGun<GunEnemy>);

 public:
  static constexpr float kHoldFireFromY = std::numeric_limits<float>::infinity();  // never holds
};

class GunEnemyPropeller : public EnemyGun<GunEnemyPropeller> {
  MEME_COMPONENT(GunEnemyPropeller)
  MEME_BASE_FIELDS(EnemyGun<GunEnemyPropeller>);

 public:
  static constexpr float kHoldFireFromY = 6.f;
};

}  // namespace meme
