// The hero's gun: turns by itself towards an enemy ("Enemy" before "EnemyT2" before
// "EnemyPropeller", the first living one the tag search returns) and, while the fire button is
// held, fires at an interval that shrinks by 0.0001 s per shot down to 0.1 s.
#pragma once

#include "core/scene.h"

namespace meme {

class Gun : public Component {
  MEME_COMPONENT(Gun)
 public:
  static void Operations(OperationTable<Gun>& ops);
  void Update() override;

  void OnButtonDown() { btnDownOn = true; }
  void OnButtonUp() { btnDownOn = false; }
  void Shoot();

  static constexpr float kAimOffset = -90.f;  // the picture's barrel points up
  static constexpr float kShrinkPerShot = 0.0001f;
  static constexpr float kFastestInterval = 0.1f;

  MEME_CONFIG(float, offset) = 0.f;
  MEME_REQUIRED(Ref<GameObject>, bullet);
  MEME_REQUIRED(Ref<GameObject>, shotPoint);
  MEME_STATE(bool, btnDownOn) = false;
  MEME_STATE(float, timeBtwShots) = 0.f;
  MEME_CONFIG(float, startTimeBtwShots) = 0.f;
  MEME_CONFIG(float, saveTimeBtwShots) = 0.f;
  MEME_STATE(Ref<GameObject>, enemyClassmate);
  MEME_STATE(Ref<GameObject>, enemyClassmateT2);
  MEME_STATE(Ref<GameObject>, enemyClassmatePropeller);
  MEME_STATE(Ref<GameObject>, enemy);
  MEME_STATE(Ref<GameObject>, enemyT2);
  MEME_STATE(Ref<GameObject>, enemyPropeller);
  MEME_STATE(float, rotZ) = 0.f;
  MEME_STATE(Vec2, difference);
};

// atan2 of a direction in degrees, as the guns turn by it.
float AimDegrees(Vec2 difference);

}  // namespace meme
