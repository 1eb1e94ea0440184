/*
 * Creates enemies at points out of view and removes coins and death sounds after a delay.
 * CameraNotSeeL3 keeps a flag from the engine's visibility callbacks; each frame EnemySpawnPoint
 * combines it with the camera's present view to decide whether its countdown may run. Start has to
 * run before Update, since it looks up the tracker and camera and measures the enemy.
 */
#include "shooter/spawners_l3.h"

#include "engine/engine.h"

namespace meme {

// ---- CameraNotSeeL3 --------------------------------------------------------------------------

void CameraNotSeeL3::Start() { cameraNotSee = true; }

void CameraNotSeeL3::OnBecameVisible() {
  cameraNotSee = false;
  scene().engine().log().Line("Камера видит");
}

void CameraNotSeeL3::OnBecameInvisible() {
  cameraNotSee = true;
  scene().engine().log().Line("Камера не видит");
}

// ---- spawners --------------------------------------------------------------------------------

void EnemySpawnPoint::Start(Component& owner) {
  cameraNotSeeL3 = owner.gameObject().GetComponent<CameraNotSeeL3>();
  camera = owner.scene().FindObjectOfType<Camera>();
  enemyReach = DrawnRadius(*enemy);
}

// A point without its visibility tracker goes by the enemy's size alone.
bool EnemySpawnPoint::Seen(const Component& owner) const {
  // The tracker can only settle that the point is seen; if it reports unseen, the size check below
  // still decides. With no camera found either, the point counts as unseen and spawns.
  if (const CameraNotSeeL3* tracker = cameraNotSeeL3.get(); tracker && !tracker->cameraNotSee) return true;
  const Camera* view = camera.get();
  return view && view->Sees(owner.gameObject().position(), {enemyReach, enemyReach});
}

void EnemySpawnPoint::Update(Component& owner) {
  // Returning before Tick keeps the remaining wait: with 2 s left, a point seen for 10 s still has
  // 2 s to go.
  if (Seen(owner)) return;
  if (!countdown.Tick(owner.scene().engine().time().deltaTime())) return;
  owner.scene().Instantiate(*enemy, owner.gameObject().position(), 0.f);
}

// ---- leftovers -------------------------------------------------------------------------------

void SpawnCoinL3::Operations(OperationTable<SpawnCoinL3>& ops) { ops.Add("CreateCoinL3", &SpawnCoinL3::CreateCoinL3); }

void SpawnCoinL3::CreateCoinL3() {
  scene().Instantiate(*coin, gameObject().position(), 0.f);
}

void DestroyCoin::Operations(OperationTable<DestroyCoin>& ops) { ops.Add("CoinDestruction", &DestroyCoin::CoinDestruction); }

void DestroyCoin::Start() {
  // The timer ends in the same method that scenes can bind as "CoinDestruction".
  Invoke([this] { CoinDestruction(); }, kLifetime);
}

void DestroyCoin::CoinDestruction() { scene().Destroy(gameObject()); }

void DestroyEnemyDeathSoundL3::Operations(OperationTable<DestroyEnemyDeathSoundL3>& ops) {
  ops.Add("DestroySound", &DestroyEnemyDeathSoundL3::DestroySound);
}

void DestroyEnemyDeathSoundL3::Start() {
  Invoke([this] { DestroySound(); }, kLifetime);
}

void DestroyEnemyDeathSoundL3::DestroySound() { scene().Destroy(gameObject()); }

}  // namespace meme
