#include "runner/bullets.h"

#include "platform/engine.h"
#include "runner/enemies.h"
#include "runner/player.h"
#include "runner/runner_tags.h"

namespace meme {

namespace {

void FlyForward(Component& c, float speed) {
  GameObject& o = c.gameObject();
  o.SetPosition(o.position() + o.up() * (speed * c.scene().engine().time().deltaTime()));
}

}  // namespace

void Bullet::Operations(OperationTable<Bullet>& ops) { ops.Add("DestroyBullet", &Bullet::DestroyBullet); }

void Bullet::Start() {
  Invoke([this] { DestroyBullet(); }, lifetime);
}

void Bullet::Update() {
  GameObject& o = gameObject();
  if (auto hit = scene().physics().Raycast(o.position(), o.up(), distance, whatIsSolid)) {
    Hit(hit->collider->gameObject());
    DestroyBullet();
  }
  FlyForward(*this, speed);
}

void Bullet::Hit(GameObject& target) {
  const std::string& tag = target.tag;
  if (tag == runner_tags::kEnemyPropeller) {
    if (auto* e = target.GetComponent<EnemyPropeller>()) e->TakeDamage(damage);
  } else if (tag == runner_tags::kEnemyT2) {
    if (auto* e = target.GetComponent<EnemyT2>()) e->TakeDamage(damage);
  } else if (tag == runner_tags::kEnemy) {
    if (auto* e = target.GetComponent<Enemy>()) e->TakeDamage(damage);
  } else if (tag == runner_tags::kPlayer && enemyBullet) {
    if (auto* hero = target.GetComponent<Player>()) hero->RecountHp(-1);
  }
}

void Bullet::DestroyBullet() { scene().Destroy(gameObject()); }

void CoinBullet::Operations(OperationTable<CoinBullet>& ops) {
  ops.Add("DestroyBullet", &CoinBullet::DestroyBullet);
}

void CoinBullet::Start() {
  Invoke([this] { DestroyBullet(); }, lifetime);
}

void CoinBullet::Update() { FlyForward(*this, speed); }

void CoinBullet::DestroyBullet() { scene().Destroy(gameObject()); }

}  // namespace meme
