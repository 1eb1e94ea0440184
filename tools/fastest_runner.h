// The runner's fastest case, shared by its benchmarks and the soak: every spawner at interval 0 (an
// object on every tick, for ever), a hero that cannot die and the fire button held.
#pragma once

#include "core/scene.h"
#include "runner/enemies.h"
#include "runner/gun.h"
#include "runner/player.h"
#include "runner/spawners.h"

namespace meme::tools {

template <class Spawner>
void AtFullSpeed(Scene& s) {
  for (Spawner* sp : s.FindObjectsOfType<Spawner>()) {
    sp->countdown.timeBtwSpawn = 0.f;
    sp->countdown.startTimeBtwSpawn = 0.f;
    sp->countdown.decreaseTime = 0.f;
  }
}

// Puts the loaded runner scene `s` into its fastest case.
inline void MakeFastest(Scene& s) {
  s.FindObjectOfType<Player>()->curHp = 1'000'000'000;
  s.FindObjectOfType<Gun>()->OnButtonDown();
  AtFullSpeed<SpawnLet>(s);
  AtFullSpeed<SpawnVentilation>(s);
  AtFullSpeed<SpawnerToFon>(s);
  AtFullSpeed<SpawnCoins>(s);
  AtFullSpeed<SpawnEnemy>(s);
  AtFullSpeed<SpawnEnemyT2>(s);
  AtFullSpeed<SpawnEnemyPropeller>(s);
  for (SpawnToFon* sp : s.FindObjectsOfType<SpawnToFon>()) sp->time = 0.f;
}

}  // namespace meme::tools
