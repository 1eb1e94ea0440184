// The hero's gun: turns by itself towards an enemy ("Enemy" before "EnemyT2" before
// "EnemyPropeller", the first living one the tag search returns) and, while the fire button is
// held, fires at an interval that shrinks by 0.0001 s per shot down to 0.1 s.
#pragma once

#include "platform/scene.h"

namespace meme {

class Gun : public Component {
  MEME_COMPONENT(Gun)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<Gun>& ops);
  void Update() override;

  void OnButtonDown() { btnDownOn = true; }
  void OnButtonUp() { btnDownOn = false; }
  void Shoot();

  static constexpr float kAimOffset = -90.f;  // the picture's barrel points up
  static constexpr float kShrinkPerShot = 0.0001f;
  static constexpr float kFastestInterval = 0.1f;

  float offset = 0.f;
  Ref<GameObject> bullet;
  Ref<GameObject> shotPoint;
  bool btnDownOn = false;
  float timeBtwShots = 0.f;
  float startTimeBtwShots = 0.f;
  float saveTimeBtwShots = 0.f;
  Ref<GameObject> enemyClassmate;
  Ref<GameObject> enemyClassmateT2;
  Ref<GameObject> enemyClassmatePropeller;
  Ref<GameObject> enemy;
  Ref<GameObject> enemyT2;
  Ref<GameObject> enemyPropeller;
  float rotZ = 0.f;
  Vec2 difference;
};

// atan2 of a direction in degrees, as the guns turn by it.
float AimDegrees(Vec2 difference);

}  // namespace meme
