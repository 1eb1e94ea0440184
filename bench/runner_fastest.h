// The runner in its fastest case: every spawner at interval 0 (an object on every tick, for ever),
// a hero that cannot die and the fire button held, at 60 frames a second.
#pragma once

#include "headless_game.h"
#include "runner/enemies.h"
#include "runner/gun.h"
#include "runner/player.h"
#include "runner/spawners.h"

namespace meme::bench {

inline constexpr double kRunnerFrame = 1.0 / 60.0;

template <class Spawner>
void AtFullSpeed(Scene& s) {
  for (Spawner* sp : s.FindObjectsOfType<Spawner>()) {
    sp->countdown.timeBtwSpawn = 0.f;
    sp->countdown.startTimeBtwSpawn = 0.f;
    sp->countdown.decreaseTime = 0.f;
  }
}

struct FastestRun {
  // `framesBefore` frames are run before the caller measures.
  explicit FastestRun(int framesBefore) {
    Engine& engine = game.engine();
    engine.LoadSceneNow("runner");
    engine.Frame(kRunnerFrame);
    Scene& s = *engine.scene();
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
    for (int i = 0; i < framesBefore; ++i) engine.Frame(kRunnerFrame);
  }
  HeadlessGame game{"meme-runner-bench"};
};

}  // namespace meme::bench
