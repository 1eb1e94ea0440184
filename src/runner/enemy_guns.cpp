#include "runner/enemy_guns.h"

#include "platform/engine.h"
#include "runner/gun.h"
#include "runner/player.h"

namespace meme {

namespace {

void TurnTowardsHero(GameObject& gun, const Ref<Player>& player, float offset, Vec2& difference,
                     float& rotZ) {
  if (Player* hero = player.get()) difference = hero->gameObject().position() - gun.position();
  rotZ = AimDegrees(difference);
  gun.SetRotation(rotZ + offset);
}

// Fires when the countdown has run out, otherwise counts down; the interval never shrinks.
void CountDownAndFire(Component& gun, const Ref<GameObject>& bullet, const Ref<GameObject>& shotPoint,
                      float& timeBtwShots, float startTimeBtwShots) {
  if (timeBtwShots <= 0.f) {
    const GameObject* original = bullet.get();
    const GameObject* point = shotPoint ? shotPoint.get() : &gun.gameObject();
    if (original) gun.scene().Instantiate(*original, point->position(), point->rotation());
    timeBtwShots = startTimeBtwShots;
  } else {
    timeBtwShots -= gun.scene().engine().time().deltaTime();
  }
}

void VisitEnemyGun(FieldVisitor& v, float& offset, Ref<GameObject>& bullet, Ref<GameObject>& shotPoint,
                   float& timeBtwShots, float& startTimeBtwShots, float& rotZ, Vec2& difference,
                   Ref<Player>& player) {
  v("offset", offset);
  v("bullet", bullet);
  v("shotPoint", shotPoint);
  v("timeBtwShots", timeBtwShots);
  v("startTimeBtwShots", startTimeBtwShots);
  v("rotZ", rotZ);
  v("difference", difference);
  v("player", player);
}

}  // namespace

void GunEnemy::VisitFields(FieldVisitor& v) {
  VisitEnemyGun(v, offset, bullet, shotPoint, timeBtwShots, startTimeBtwShots, rotZ, difference, player);
}
void GunEnemy::Start() { player = scene().FindObjectOfType<Player>(); }
void GunEnemy::Update() {
  TurnTowardsHero(gameObject(), player, offset, difference, rotZ);
  CountDownAndFire(*this, bullet, shotPoint, timeBtwShots, startTimeBtwShots);
}

void GunEnemyPropeller::VisitFields(FieldVisitor& v) {
  VisitEnemyGun(v, offset, bullet, shotPoint, timeBtwShots, startTimeBtwShots, rotZ, difference, player);
}
void GunEnemyPropeller::Start() { player = scene().FindObjectOfType<Player>(); }
void GunEnemyPropeller::Update() {
  TurnTowardsHero(gameObject(), player, offset, difference, rotZ);
  if (gameObject().position().y >= kHoldFireFromY) return;
  CountDownAndFire(*this, bullet, shotPoint, timeBtwShots, startTimeBtwShots);
}

}  // namespace meme
