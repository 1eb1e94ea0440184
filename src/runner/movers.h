// What moves the runner's world past the hero: the movers slide their object at a constant speed
// in world axes while the hero lives and remove it past a fixed x on the left; `Paralax` scrolls a
// background layer that wraps around.
#pragma once

#include "platform/scene.h"

namespace meme {

class Player;

inline constexpr float kMoverLimitX = -15.f;
inline constexpr float kBackgroundLimitX = -30.f;

class MoveCoin : public Component {
  MEME_COMPONENT(MoveCoin)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  Ref<Player> player;
  int32_t playerHp = 0;
  float speed = 0.f;
  Vec2 dir;
};

class MoveEnemyT2 : public Component {
  MEME_COMPONENT(MoveEnemyT2)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  Ref<Player> player;
  int32_t playerHp = 0;
  float speed = 0.f;
  Vec2 dir;
};

class MoveLet : public Component {
  MEME_COMPONENT(MoveLet)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  Ref<Player> player;
  int32_t playerHp = 0;
  float speed = 0.f;
  Vec2 dir;
};

class MoveVentilation : public Component {
  MEME_COMPONENT(MoveVentilation)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  Ref<Player> player;
  int32_t playerHp = 0;
  float speed = 0.f;
  Vec2 dir;
};

class MoveFon : public Component {
  MEME_COMPONENT(MoveFon)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  Ref<Player> player;
  float speed = 0.f;
  Vec2 dir;
  int32_t playerHp = 0;
};

// Moves left by `speed` per second of game time and jumps back to `startX` once at or past `endX`.
class Paralax : public Component {
  MEME_COMPONENT(Paralax)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Update() override;

  float speed = 0.f;
  float endX = 0.f;
  float startX = 0.f;
};

}  // namespace meme
