/*
 * Flies projectiles and turns what they meet into damage. Start schedules the timed removal, then
 * Update moves the bullet each frame. Bullet passes Hit as a callback to its look-ahead flight,
 * while CoinBullet flies without one.
 */
#include "runner/bullets.h"

#include "flow/bullet_flight.h"
#include "runner/enemies.h"
#include "runner/player.h"
#include "runner/runner_tags.h"

namespace meme {

void Bullet::Operations(OperationTable<Bullet>& ops) { ops.Add("DestroyBullet", &Bullet::DestroyBullet); }

void Bullet::Start() { DestroyAfter(*this, lifetime); }

void Bullet::Update() {
  LookAheadAndFly(*this, speed, distance, whatIsSolid, [this](GameObject& target) { Hit(target); });
}

// The tag decides which component is looked up; a target lacking that component, or carrying
// another tag, takes no damage.
void Bullet::Hit(GameObject& target) {
  const std::string& tag = target.tag;
  if (tag == runner_tags::kEnemyPropeller) {
    if (auto* e = target.GetComponent<EnemyPropeller>()) e->TakeDamage(damage);
  } else if (tag == runner_tags::kEnemyT2) {
    if (auto* e = target.GetComponent<EnemyT2>()) e->TakeDamage(damage);
  } else if (tag == runner_tags::kEnemy) {
    if (auto* e = target.GetComponent<Enemy>()) e->TakeDamage(damage);
  } else if (tag == runner_tags::kPlayer && enemyBullet) {
    // The hero gets a fixed -1; `damage` counts only for enemies.
    if (auto* hero = target.GetComponent<Player>()) hero->RecountHp(-1);
  }
}

void Bullet::DestroyBullet() { scene().Destroy(gameObject()); }

void CoinBullet::Operations(OperationTable<CoinBullet>& ops) {
  ops.Add("DestroyBullet", &CoinBullet::DestroyBullet);
}

void CoinBullet::Start() { DestroyAfter(*this, lifetime); }

void CoinBullet::Update() { FlyForward(*this, speed); }

void CoinBullet::DestroyBullet() { scene().Destroy(gameObject()); }

}  // namespace meme
