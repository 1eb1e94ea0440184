// Enemy guns: turn towards the hero and fire enemy bullets at a fixed interval.
// `GunEnemyPropeller` holds its fire while it is at y = 6 or above (still coming in from the top).
#pragma once

#include <limits>

#include "platform/scene.h"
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
  void VisitFields(FieldVisitor& v) override {
    v("offset", offset);
    v("bullet", bullet);
    v("shotPoint", shotPoint);
    v("timeBtwShots", timeBtwShots);
    v("startTimeBtwShots", startTimeBtwShots);
    v("rotZ", rotZ);
    v("difference", difference);
    v("player", player);
  }
  void Start() override { player = scene().template FindObjectOfType<Player>(); }
  void Update() override {
    AimAndFire(*this, player, offset, bullet, shotPoint, timeBtwShots, startTimeBtwShots, rotZ, difference,
               Self::kHoldFireFromY);
  }

  float offset = 0.f;
  Ref<GameObject> bullet;
  Ref<GameObject> shotPoint;
  float timeBtwShots = 0.f;
  float startTimeBtwShots = 0.f;
  float rotZ = 0.f;
  Vec2 difference;
  Ref<Player> player;
};

class GunEnemy : public EnemyGun<GunEnemy> {
  MEME_COMPONENT(GunEnemy)
 public:
  static constexpr float kHoldFireFromY = std::numeric_limits<float>::infinity();  // never holds
};

class GunEnemyPropeller : public EnemyGun<GunEnemyPropeller> {
  MEME_COMPONENT(GunEnemyPropeller)
 public:
  static constexpr float kHoldFireFromY = 6.f;
};

}  // namespace meme
