// Bullets fly along their own up direction in game time. `Bullet` looks ahead with a ray every
// frame: it damages the enemy it meets (and, as an enemy bullet, the hero) and is removed on any
// hit; `CoinBullet` only flies. Both remove themselves after `lifetime`.
#pragma once

#include "physics/physics.h"

namespace meme {

class Bullet : public Component {
  MEME_COMPONENT(Bullet)
 public:
  static void Operations(OperationTable<Bullet>& ops);
  void Start() override;
  void Update() override;
  void DestroyBullet();

  MEME_CONFIG(float, speed) = 0.f;
  MEME_CONFIG(float, lifetime) = 0.f;
  MEME_CONFIG(float, distance) = 0.f;
  MEME_CONFIG(int32_t, damage) = 0;
  MEME_CONFIG(LayerMask, whatIsSolid);
  MEME_CONFIG(bool, enemyBullet) = false;

 private:
  void Hit(GameObject& target);
};

class CoinBullet : public Component {
  MEME_COMPONENT(CoinBullet)
 public:
  static void Operations(OperationTable<CoinBullet>& ops);
  void Start() override;
  void Update() override;
  void DestroyBullet();

  MEME_CONFIG(float, speed) = 0.f;
  MEME_CONFIG(float, lifetime) = 0.f;
};

}  // namespace meme
