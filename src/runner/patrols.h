// Patrols that move an enemy between points set in the scene, in game time.
#pragma once

#include <vector>

#include "platform/routine.h"
#include "platform/scene.h"

namespace meme {

// Back and forth between two points without stopping.
class AirPatrolT2 : public Component {
  MEME_COMPONENT(AirPatrolT2)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  Ref<GameObject> point1;
  Ref<GameObject> point2;
  float speed = 2.f;
};

// Visits `points` in order, in a loop, resting `waitTime` at each. With fewer than two points there
// is nowhere to go: it stays at its one point (or where it is, with none).
class AdvancedAirPatrol : public Component {
  MEME_COMPONENT(AdvancedAirPatrol)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  std::vector<Ref<GameObject>> points;
  float speed = 2.f;
  float waitTime = 3.f;
  bool CanGo = true;
  int32_t i = 1;

 private:
  Routine Rest();
};

// The engine's "same position": closer than about 0.00001 (squared distance below 9.99999944e-11).
bool SamePosition(Vec2 a, Vec2 b);

}  // namespace meme
