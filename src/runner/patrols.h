// Patrols that move an enemy between points set in the scene, in game time.
#pragma once

#include <vector>

#include "core/routine.h"
#include "core/scene.h"

namespace meme {

// Back and forth between two points without stopping.
class AirPatrolT2 : public Component {
  MEME_COMPONENT(AirPatrolT2)
 public:
  void Start() override;
  void Update() override;

  MEME_REQUIRED(Ref<GameObject>, point1);
  MEME_REQUIRED(Ref<GameObject>, point2);
  MEME_CONFIG(float, speed) = 2.f;
};

// Visits `points` in order, in a loop, resting `waitTime` at each. With fewer than two points there
// is nowhere to go: it stays at its one point (or where it is, with none).
class AdvancedAirPatrol : public Component {
  MEME_COMPONENT(AdvancedAirPatrol)
 public:
  void Start() override;
  void Update() override;

  MEME_REQUIRED(std::vector<Ref<GameObject>>, points);
  MEME_CONFIG(float, speed) = 2.f;
  MEME_CONFIG(float, waitTime) = 3.f;
  MEME_STATE(bool, CanGo) = true;
  MEME_STATE(int32_t, i) = 1;

 private:
  Routine Rest();
};

// The engine's "same position": closer than about 0.00001 (squared distance below 9.99999944e-11).
bool SamePosition(Vec2 a, Vec2 b);

}  // namespace meme
