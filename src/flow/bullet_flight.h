// What the games' bullets share: they fly along their own up axis in game time, look ahead with a
// ray every frame and go on whatever they meet, and go after their lifetime. Each kind keeps its
// own fields, under the names its scenes use, and says what a hit does.
//
// The ray reaches at least as far as the bullet moves in the frame, and one that starts inside a
// collider meets it: at a low frame rate a bullet's step is longer than its ray, and without both
// it would pass through what stands in its way between two frames.
#pragma once

#include "core/scene.h"
#include "physics/physics.h"

namespace meme {

// Moves the bullet's object along its own up axis by `speed` units a second of this frame's game
// time.
void FlyForward(Component& bullet, float speed);

// The bullet's object goes `seconds` of game time from now.
void DestroyAfter(Component& bullet, float seconds);

// How far a bullet's ray reaches this frame: `distance`, or the way it moves if that is longer.
float LookAhead(const Component& bullet, float speed, float distance);

// One frame of a bullet that looks `distance` ahead on the `solid` layers: what it meets is handed
// to `hit(GameObject&)` and the bullet goes (at the frame's end); either way it flies on.
template <class Hit>
void LookAheadAndFly(Component& bullet, float speed, float distance, LayerMask solid, Hit&& hit) {
  GameObject& o = bullet.gameObject();
  const float reach = LookAhead(bullet, speed, distance);
  if (auto met = PhysicsOf(bullet.scene()).Raycast(o.position(), o.up(), reach, solid)) {
    hit(met->collider->gameObject());
    bullet.scene().Destroy(o);
  }
  FlyForward(bullet, speed);
}

}  // namespace meme
