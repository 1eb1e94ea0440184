/*
 * Feeds obstacles past the hero: one coroutine creates them, and each obstacle's own mover
 * destroys it far to the left, so the spawner keeps no list.
 */
#include "flyer/world_l2.h"

#include "engine/engine.h"
#include "flyer/player_l2.h"

namespace meme {

void LetSpawnerL2::Start() { StartCoroutine(Spawner()); }

// A hero that reads null ends the opening wait just as a first press does.
Routine LetSpawnerL2::Spawner() {
  while (hero && !hero->hasFlown) co_await NextFrame{};
  for (;;) {
    co_await WaitForSeconds{time};
    const float r = scene().engine().random().Range(kLowestY, kHighestY);
    scene().Instantiate(*let, {kSpawnX, r}, 0.f);
  }
}

void LetMoveL2::Update() {
  GameObject& o = gameObject();
  o.SetPosition(o.position() + Vec2{-speed * scene().engine().time().deltaTime(), 0.f});
  if (o.position().x < kRemoveBelowX) scene().Destroy(o);
}

}  // namespace meme
