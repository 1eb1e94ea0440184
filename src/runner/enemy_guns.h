// Enemy guns: turn towards the hero and fire enemy bullets at a fixed interval.
// `GunEnemyPropeller` holds its fire while it is at y = 6 or above (still coming in from the top).
#pragma once

#include "platform/scene.h"

namespace meme {

class Player;

class GunEnemy : public Component {
  MEME_COMPONENT(GunEnemy)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  float offset = 0.f;
  Ref<GameObject> bullet;
  Ref<GameObject> shotPoint;
  float timeBtwShots = 0.f;
  float startTimeBtwShots = 0.f;
  float rotZ = 0.f;
  Vec2 difference;
  Ref<Player> player;
};

class GunEnemyPropeller : public Component {
  MEME_COMPONENT(GunEnemyPropeller)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  static constexpr float kHoldFireFromY = 6.f;

  float offset = 0.f;
  Ref<GameObject> bullet;
  Ref<GameObject> shotPoint;
  float timeBtwShots = 0.f;
  float startTimeBtwShots = 0.f;
  float rotZ = 0.f;
  Vec2 difference;
  Ref<Player> player;
};

}  // namespace meme
