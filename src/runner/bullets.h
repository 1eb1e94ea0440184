// Bullets fly along their own up direction in game time. `Bullet` looks ahead with a ray every
// frame: it damages the enemy it meets (and, as an enemy bullet, the hero) and is removed on any
// hit; `CoinBullet` only flies. Both remove themselves after `lifetime`.
#pragma once

#include "platform/physics.h"

namespace meme {

class Bullet : public Component {
  MEME_COMPONENT(Bullet)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<Bullet>& ops);
  void Start() override;
  void Update() override;
  void DestroyBullet();

  float speed = 0.f;
  float lifetime = 0.f;
  float distance = 0.f;
  int32_t damage = 0;
  LayerMask whatIsSolid;
  bool enemyBullet = false;

 private:
  void Hit(GameObject& target);
};

class CoinBullet : public Component {
  MEME_COMPONENT(CoinBullet)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<CoinBullet>& ops);
  void Start() override;
  void Update() override;
  void DestroyBullet();

  float speed = 0.f;
  float lifetime = 0.f;
};

}  // namespace meme
