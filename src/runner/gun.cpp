/*
 * Each frame the hero's gun looks up one enemy per tag, turns to the preferred living one and then
 * either counts down or fires. The button operations only set a flag that `Update` reads, so
 * holding the button gives repeated shots.
 */
#include "runner/gun.h"

#include <cmath>

#include "engine/engine.h"
#include "flow/countdown.h"
#include "runner/enemies.h"
#include "runner/runner_tags.h"

namespace meme {

namespace {

// The object found for `tag` on this frame, and the position holder of it while it still lives.
template <class Kind>
void FindLivingTarget(Scene& scene, std::string_view tag, Ref<GameObject>& found, Ref<GameObject>& holder) {
  // `found` may be dying or null; `holder` changes only for a living enemy and otherwise keeps its
  // earlier object.
  found = scene.FindWithTag(tag);
  if (IsLiving<Kind>(found)) holder = scene.FindWithTag(tag);
}

}  // namespace

float AimDegrees(Vec2 difference) { return std::atan2(difference.y, difference.x) * 57.29578f; }

void Gun::Operations(OperationTable<Gun>& ops) {
  ops.Add("OnButtonDown", &Gun::OnButtonDown);
  ops.Add("OnButtonUp", &Gun::OnButtonUp);
  ops.Add("Shoot", &Gun::Shoot);
}

void Gun::Update() {
  Scene& s = scene();
  FindLivingTarget<EnemyPropeller>(s, runner_tags::kEnemyPropeller, enemyPropeller, enemyClassmatePropeller);
  FindLivingTarget<EnemyT2>(s, runner_tags::kEnemyT2, enemyT2, enemyClassmateT2);
  FindLivingTarget<Enemy>(s, runner_tags::kEnemy, enemy, enemyClassmate);

  // Later kinds overwrite earlier ones: an "Enemy" is aimed at first.
  const Vec2 here = gameObject().position();
  // With no living enemy of any kind, `difference` is left alone and the gun keeps its last
  // direction.
  if (IsLiving<EnemyPropeller>(enemyPropeller) && enemyClassmatePropeller)
    difference = enemyClassmatePropeller->position() - here;
  if (IsLiving<EnemyT2>(enemyT2) && enemyClassmateT2) difference = enemyClassmateT2->position() - here;
  if (IsLiving<Enemy>(enemy) && enemyClassmate) difference = enemyClassmate->position() - here;

  // An enemy straight above gives 90 degrees, and the offset of -90 turns the gun to 0.
  rotZ = AimDegrees(difference);
  offset = kAimOffset;
  gameObject().SetRotation(rotZ + offset);

  // The countdown runs without the button too, so a press after a long enough pause fires in the
  // next `Update`.
  if (timeBtwShots > 0.f)
    timeBtwShots -= s.engine().time().deltaTime();
  else if (btnDownOn)
    Shoot();
}

// The interval is not checked here: a direct call fires at once and restarts the countdown.
void Gun::Shoot() {
  scene().Instantiate(*bullet, shotPoint->position(), gameObject().rotation());
  ReloadAndShrink(timeBtwShots, startTimeBtwShots, kShrinkPerShot, kFastestInterval);
}

}  // namespace meme
