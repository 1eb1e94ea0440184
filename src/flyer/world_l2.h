// What comes at the flyer's hero: obstacles created at a fixed interval far to the right at a random
// height, moving left and removed far to the left; and background pieces that scroll and wrap.
// Everything runs in game time, so it all speeds up together as the run's time scale rises.
#pragma once

#include "core/routine.h"
#include "core/scene.h"
#include "flow/wrapping_scroll.h"

namespace meme {

class PlayerL2;

// Every `time` seconds of game time (read afresh before each wait; the first obstacle comes after
// one wait) a copy of `let` at (20, r) with no rotation, r drawn from −1.5..1.5 inclusive. The first
// wait starts at the hero's first press: a hero that hangs untouched meets no pillar and drifts
// through no gap for points.
class LetSpawnerL2 : public Component {
  MEME_COMPONENT(LetSpawnerL2)
 public:
  void Start() override;

  static constexpr float kSpawnX = 20.f;
  static constexpr float kLowestY = -1.5f;
  static constexpr float kHighestY = 1.5f;

  MEME_REQUIRED(Ref<GameObject>, let);
  MEME_CONFIG(float, time) = 0.f;
  MEME_REQUIRED(Ref<PlayerL2>, hero);  // reads null once the hero has crashed (it destroys itself)

 private:
  Routine Spawner();
};

// Moves its obstacle left by `speed` world units per second of game time, in world axes; removes it
// once it is left of x = −25 (at exactly −25 it stays for that frame).
class LetMoveL2 : public Component {
  MEME_COMPONENT(LetMoveL2)
 public:
  void Update() override;

  static constexpr float kRemoveBelowX = -25.f;

  MEME_CONFIG(float, speed) = 0.f;
};

// Scrolls a background piece left along its own axes by `speed` per second of game time; once its
// world x is at or left of `endX` it jumps to `startX` (y kept, the overshoot dropped).
class ParallaxL2 : public WrappingScroll<ParallaxL2> {
  MEME_COMPONENT(ParallaxL2)
  MEME_BASE_FIELDS(WrappingScroll<ParallaxL2>);
};

}  // namespace meme
