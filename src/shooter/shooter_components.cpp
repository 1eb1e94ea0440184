/*
 * Makes the shooter's component types known to a registry, one Add call per type. RayBulletL3 and
 * EnemySpawner are not added themselves: the first is abstract and the second a template, so only
 * concrete classes appear here.
 */
#include "shooter/shooter_components.h"

#include "core/reflection.h"
#include "shooter/enemies_l3.h"
#include "shooter/enemy_gun_l3.h"
#include "shooter/gun_l3.h"
#include "shooter/player_l3.h"
#include "shooter/shooter_controls.h"
#include "shooter/shooter_main.h"
#include "shooter/sound_effector_l3.h"
#include "shooter/spawners_l3.h"
#include "shooter/tracking_camera.h"

namespace meme {

// A new shooter component needs its own Add line here, with its header included above.
void RegisterShooterComponents(ComponentRegistry& r) {
  r.Add<MainL3>();
  r.Add<PlayerL3>();
  r.Add<GunL3>();
  r.Add<BulletL3>();
  r.Add<TrackingCamera>();
  r.Add<SoundEffectorL3>();
  r.Add<EnemyL3>();
  r.Add<EnemyL3Shoots>();
  r.Add<EnemyGunL3>();
  r.Add<EnemyBulletL3>();
  r.Add<SpawnEnemyL3>();
  r.Add<SpawnEnemyL3Shoots>();
  r.Add<CameraNotSeeL3>();
  r.Add<SpawnCoinL3>();
  r.Add<DestroyCoin>();
  r.Add<DestroyEnemyDeathSoundL3>();
  r.Add<SwingWithOwner>();
  r.Add<FloatingStick>();
  r.Add<ShooterKeyboard>();
}

}  // namespace meme
