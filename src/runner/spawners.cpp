/*
 * Turns elapsed time into copies of a template placed in the running scene. Most spawners feed the
 * length of the step to a shared countdown and create one copy when its Tick returns true; one
 * waits in a coroutine instead, and one acts only when a scene binding calls it. The physics-step
 * spawners look the hero up once in Start, and their FixedUpdate tests its hearts before it ticks.
 */
#include "runner/spawners.h"

#include "engine/engine.h"
#include "runner/player.h"

namespace meme {

namespace {

// Physics-step spawners read the hero's health first and stand still once it is 0.
bool HeroAlive(const Ref<Player>& player, int32_t& playerHp) {
  // A missing player counts as 0 hearts, so without one in the scene the physics-step spawners
  // create nothing.
  playerHp = player ? player->GetHearts() : 0;
  return playerHp > 0;
}

void CreateAt(Component& spawner, const Ref<GameObject>& original) {
  spawner.scene().Instantiate(*original, spawner.gameObject().position(), 0.f);
}

float FrameSeconds(const Component& c) { return c.scene().engine().time().deltaTime(); }

}  // namespace

// ---- physics-step spawners -------------------------------------------------------------------

void SpawnLet::Start() { player = scene().FindObjectOfType<Player>(); }
void SpawnLet::FixedUpdate() {
  // The order of the tests matters: with no hearts left Tick is not called, so the countdown holds
  // its value instead of running on.
  if (HeroAlive(player, playerHp) && countdown.Tick(FrameClock::kFixedDeltaTime)) CreateAt(*this, let);
}

void SpawnVentilation::Start() { player = scene().FindObjectOfType<Player>(); }
void SpawnVentilation::FixedUpdate() {
  if (HeroAlive(player, playerHp) && countdown.Tick(FrameClock::kFixedDeltaTime)) CreateAt(*this, classmate);
}

void SpawnerToFon::Start() { player = scene().FindObjectOfType<Player>(); }
void SpawnerToFon::FixedUpdate() {
  if (HeroAlive(player, playerHp) && countdown.Tick(FrameClock::kFixedDeltaTime)) CreateAt(*this, background);
}

// ---- frame spawners --------------------------------------------------------------------------

void SpawnCoins::Update() {
  if (countdown.Tick(FrameSeconds(*this))) CreateAt(*this, coin);
}

void SpawnEnemy::Update() {
  if (countdown.Tick(FrameSeconds(*this))) CreateAt(*this, enemy);
}

void SpawnEnemyT2::Update() {
  if (countdown.Tick(FrameSeconds(*this))) CreateAt(*this, enemyT2);
}

// Replaces the countdown's initial value, so it begins from the configured startTimeBtwSpawn.
void SpawnEnemyPropeller::Start() { countdown.timeBtwSpawn = countdown.startTimeBtwSpawn; }
void SpawnEnemyPropeller::Update() {
  if (countdown.Tick(FrameSeconds(*this))) CreateAt(*this, enemyPropeller);
}

// ---- timed and bound spawners ----------------------------------------------------------------

void SpawnToFon::Start() { StartCoroutine(SpawnRepeatedly()); }
Routine SpawnToFon::SpawnRepeatedly() {
  for (;;) {
    // `time` is read again on each pass, so a changed value applies from the next wait on.
    co_await WaitForSeconds{time};
    CreateAt(*this, background);
  }
}

void SpawnText::Operations(OperationTable<SpawnText>& ops) {
  ops.Add("SpawnNeedObj", &SpawnText::SpawnNeedObj);
}

void SpawnText::SpawnNeedObj(const GameObject& original) {
  scene().Instantiate(original, original.position(), original.rotation());
}

}  // namespace meme
