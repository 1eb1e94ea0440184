#include "runner/spawners.h"

#include "platform/engine.h"
#include "runner/player.h"

namespace meme {

namespace {

// Physics-step spawners read the hero's health first and stand still once it is 0.
bool HeroAlive(const Ref<Player>& player, int32_t& playerHp) {
  playerHp = player ? player->GetHearts() : 0;
  return playerHp > 0;
}

void CreateAt(Component& spawner, const Ref<GameObject>& original) {
  if (const GameObject* o = original.get())
    spawner.scene().Instantiate(*o, spawner.gameObject().position(), 0.f);
}

float FrameSeconds(const Component& c) { return c.scene().engine().time().deltaTime(); }

void VisitCountdown(FieldVisitor& v, float& timeBtwSpawn, float& startTimeBtwSpawn, float& decreaseTime,
                    float& minTime) {
  v("timeBtwSpawn", timeBtwSpawn);
  v("startTimeBtwSpawn", startTimeBtwSpawn);
  v("decreaseTime", decreaseTime);
  v("minTime", minTime);
}

}  // namespace

bool SpawnCountdownTick(float& timeBtwSpawn, float& startTimeBtwSpawn, float decreaseTime, float minTime,
                        float tickSeconds) {
  if (timeBtwSpawn > 0.f) {
    timeBtwSpawn -= tickSeconds;
    return false;
  }
  timeBtwSpawn = startTimeBtwSpawn;
  if (startTimeBtwSpawn > minTime) startTimeBtwSpawn -= decreaseTime;
  return true;
}

// ---- physics-step spawners -------------------------------------------------------------------

void SpawnLet::VisitFields(FieldVisitor& v) {
  v("let", let);
  VisitCountdown(v, timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime);
  v("player", player);
  v("playerHp", playerHp);
}
void SpawnLet::Start() { player = scene().FindObjectOfType<Player>(); }
void SpawnLet::FixedUpdate() {
  if (HeroAlive(player, playerHp) &&
      SpawnCountdownTick(timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime, FrameClock::kFixedDeltaTime))
    CreateAt(*this, let);
}

void SpawnVentilation::VisitFields(FieldVisitor& v) {
  v("classmate", classmate);
  VisitCountdown(v, timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime);
  v("player", player);
  v("playerHp", playerHp);
}
void SpawnVentilation::Start() { player = scene().FindObjectOfType<Player>(); }
void SpawnVentilation::FixedUpdate() {
  if (HeroAlive(player, playerHp) &&
      SpawnCountdownTick(timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime, FrameClock::kFixedDeltaTime))
    CreateAt(*this, classmate);
}

void SpawnerToFon::VisitFields(FieldVisitor& v) {
  v("background", background);
  VisitCountdown(v, timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime);
  v("player", player);
  v("playerHp", playerHp);
}
void SpawnerToFon::Start() { player = scene().FindObjectOfType<Player>(); }
void SpawnerToFon::FixedUpdate() {
  if (HeroAlive(player, playerHp) &&
      SpawnCountdownTick(timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime, FrameClock::kFixedDeltaTime))
    CreateAt(*this, background);
}

// ---- frame spawners --------------------------------------------------------------------------

void SpawnCoins::VisitFields(FieldVisitor& v) {
  v("coin", coin);
  VisitCountdown(v, timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime);
}
void SpawnCoins::Update() {
  if (SpawnCountdownTick(timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime, FrameSeconds(*this)))
    CreateAt(*this, coin);
}

void SpawnEnemy::VisitFields(FieldVisitor& v) {
  v("enemy", enemy);
  VisitCountdown(v, timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime);
}
void SpawnEnemy::Update() {
  if (SpawnCountdownTick(timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime, FrameSeconds(*this)))
    CreateAt(*this, enemy);
}

void SpawnEnemyT2::VisitFields(FieldVisitor& v) {
  v("enemyT2", enemyT2);
  VisitCountdown(v, timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime);
}
void SpawnEnemyT2::Update() {
  if (SpawnCountdownTick(timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime, FrameSeconds(*this)))
    CreateAt(*this, enemyT2);
}

void SpawnEnemyPropeller::VisitFields(FieldVisitor& v) {
  v("enemyPropeller", enemyPropeller);
  VisitCountdown(v, timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime);
}
void SpawnEnemyPropeller::Start() { timeBtwSpawn = startTimeBtwSpawn; }
void SpawnEnemyPropeller::Update() {
  if (SpawnCountdownTick(timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime, FrameSeconds(*this)))
    CreateAt(*this, enemyPropeller);
}

// ---- timed and bound spawners ----------------------------------------------------------------

void SpawnToFon::VisitFields(FieldVisitor& v) {
  v("background", background);
  v("time", time);
}
void SpawnToFon::Start() { StartCoroutine(SpawnRepeatedly()); }
Routine SpawnToFon::SpawnRepeatedly() {
  for (;;) {
    co_await WaitForSeconds{time};
    CreateAt(*this, background);
  }
}

void SpawnText::SpawnNeedObj(const GameObject& original) {
  scene().Instantiate(original, original.position(), original.rotation());
}

}  // namespace meme
