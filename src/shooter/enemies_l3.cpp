/*
 * Runs the two enemies and the weapon animation that copies its owner's. Each frame an enemy turns
 * to the hero, measures the distance and walks on or stops; the melee one then strikes on a timer.
 * Both hand damage to one shared TakeDamage, which changes the enemy's own fields through the
 * references in Body. The hero is looked up once in Start, and without one the enemies' Update
 * does nothing.
 */
#include "shooter/enemies_l3.h"

#include <cmath>

#include "engine/engine.h"
#include "progress/currency.h"
#include "shooter/player_l3.h"
#include "shooter/spawners_l3.h"

namespace meme {

namespace {

void SetState(const Ref<Animator>& anim, AnimatorParameterName& parameter, int32_t value) {
  if (Animator* a = anim.get()) a->SetInteger(parameter.In(*a), value);
}

// The routine keeps the sprite pointer and a reference to the enemy's isDamage across its waits,
// so both must stay alive while it runs.
Routine OnDamage(SpriteRenderer* sprite, bool& isDamage) {
  while (sprite && !enemy_l3::HitFlashStep(*sprite, isDamage)) co_await WaitForSeconds{enemy_l3::kFlashWait};
}

}  // namespace

namespace enemy_l3 {

bool HitFlashStep(SpriteRenderer& sprite, bool& isDamage) {
  const float change = isDamage ? -kFlashStep : kFlashStep;
  const Color c = sprite.color;
  sprite.color = Color{1.f, c.g + change, c.b + change, 1.f};
  // The flash ends only on this exact match, so a changed kFlashStep must still climb back to
  // precisely 1.
  if (sprite.color.g == 1.f) return true;
  if (sprite.color.g <= 0.f) isDamage = false;
  return false;
}

void TakeDamage(Component& enemy, const Body& body, int32_t damage) {
  GameObject& self = enemy.gameObject();
  // Two bullets in one frame: the enemy dies once.
  if (self.destroyed()) return;
  if (damage > 0) {
    // The old flash stops first, or two routines would step the same colour. Setting isDamage then
    // makes the new one begin by darkening from the present shade.
    if (body.flash) enemy.StopCoroutine(body.flash);
    body.isDamage = true;
    body.flash = enemy.StartCoroutine(OnDamage(self.GetComponent<SpriteRenderer>(), body.isDamage));
  }
  // HealthLoss turns damage into a negative change: health 3 and damage 2 leave 1. A damage of
  // zero or less skips the flash but still passes through here.
  body.health = progress::SaturatingAdd(body.health, HealthLoss(damage));
  if (body.health > 0) return;
  Scene& scene = enemy.scene();
  scene.Instantiate(*body.enemyDeathSound, self.position(), 0.f);
  if (PlayerL3* hero = body.playerL3.get()) hero->SetScore(1);
  body.spawnCoinL3->CreateCoinL3();
  // Comes last, after the sound has been placed at this object's position; the destroyed test at
  // the top then ignores further hits.
  scene.Destroy(self);
}

float FaceHero(GameObject& enemy, const GameObject& hero) {
  const Vec2 here = enemy.position(), there = hero.position();
  enemy.SetLocalRotation(0.f);
  const Vec2 scale = enemy.local().localScale;
  const float mirrored = there.x > here.x ? 1.f : -1.f;
  // Flips only on a wrong sign, so repeated calls do not alternate, and the size is kept: a scale
  // of -1.5 with the hero to the right becomes 1.5.
  if (std::signbit(scale.x) != std::signbit(mirrored)) enemy.SetLocalScale({-scale.x, scale.y});
  return (there - here).length();
}

void Approach(Component& enemy, const GameObject& hero, float speed) {
  GameObject& self = enemy.gameObject();
  const float step = speed * enemy.scene().engine().time().deltaTime();
  self.SetPosition(MoveTowards(self.position(), hero.position(), step));
}

}  // namespace enemy_l3

// ---- EnemyL3 ---------------------------------------------------------------------------------

void EnemyL3::Operations(OperationTable<EnemyL3>& ops) { ops.Add("TakeDamage", &EnemyL3::TakeDamage); }

void EnemyL3::Start() {
  playerL3 = scene().FindObjectOfType<PlayerL3>();
  anim = gameObject().GetComponent<Animator>();
}

void EnemyL3::Update() {
  const PlayerL3* hero = playerL3.get();
  if (!hero) return;
  const float d = enemy_l3::FaceHero(gameObject(), hero->gameObject());
  if (d > kReach) {
    SetState(anim, walk_, 1);
    SetState(anim, sword_, 0);
    enemy_l3::Approach(*this, hero->gameObject(), speed);
    return;
  }
  SetState(anim, walk_, 0);
  SetState(anim, sword_, 1);
  // The strike timer runs only in reach; one that left reach keeps what was left.
  if (timeBtwAttack <= 0.f)
    OnEnemyAttack();
  else
    timeBtwAttack -= scene().engine().time().deltaTime();
}

void EnemyL3::OnEnemyAttack() {
  scene().engine().log().Line("Удар");
  if (PlayerL3* hero = playerL3.get()) hero->ChangeHealth(HealthLoss(damage));
  // timeBtwAttack starts at 0, so the first strike falls in the first frame in reach; from here
  // the full interval has to run down.
  timeBtwAttack = startTimeBtwAttack;
}

void EnemyL3::TakeDamage(int32_t amount) { enemy_l3::TakeDamage(*this, Body(), amount); }

// ---- EnemyL3Shoots ---------------------------------------------------------------------------

void EnemyL3Shoots::Operations(OperationTable<EnemyL3Shoots>& ops) {
  ops.Add("TakeDamage", &EnemyL3Shoots::TakeDamage);
}

void EnemyL3Shoots::Start() {
  playerL3 = scene().FindObjectOfType<PlayerL3>();
  anim = gameObject().GetComponent<Animator>();
}

void EnemyL3Shoots::Update() {
  const PlayerL3* hero = playerL3.get();
  if (!hero) return;
  const float d = enemy_l3::FaceHero(gameObject(), hero->gameObject());
  if (d > kStandOff) {
    SetState(anim, walk_, 1);
    enemy_l3::Approach(*this, hero->gameObject(), speed);
  } else {
    SetState(anim, walk_, 0);
  }
}

void EnemyL3Shoots::TakeDamage(int32_t amount) { enemy_l3::TakeDamage(*this, Body(), amount); }

// ---- SwingWithOwner --------------------------------------------------------------------------

void SwingWithOwner::Start() {
  own_ = gameObject().GetComponent<Animator>();
  from_ = to_ = AnimatorParameterName(parameter);
}

void SwingWithOwner::Update() {
  Animator* to = own_.get();
  if (!to) return;
  const int32_t value = owner->GetInteger(from_.In(*owner));
  const AnimatorParameter swing = to_.In(*to);
  // Written only on a change, so an equal value leaves this animator alone.
  if (to->GetInteger(swing) != value) to->SetInteger(swing, value);
}

}  // namespace meme
