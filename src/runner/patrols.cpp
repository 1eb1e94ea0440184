/*
 * Moves enemies towards a target point by at most one frame's step, and picks the next target on
 * arrival. One patrol swaps its two points; the other walks a list and rests through a coroutine.
 */
#include "runner/patrols.h"

#include <utility>

#include "engine/engine.h"

namespace meme {

bool SamePosition(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return d.x * d.x + d.y * d.y < 9.99999944e-11f;
}

namespace {

float StepLength(const Component& c, float speed) { return speed * c.scene().engine().time().deltaTime(); }

}  // namespace

void AirPatrolT2::Start() { gameObject().SetPosition(point1->position()); }

void AirPatrolT2::Update() {
  GameObject& o = gameObject();
  o.SetPosition(MoveTowards(o.position(), point1->position(), StepLength(*this, speed)));
  // `point1` is the current target throughout, so the swap alone turns the patrol round.
  if (SamePosition(o.position(), point1->position())) std::swap(point1, point2);
}

void AdvancedAirPatrol::Start() {
  if (!points.empty()) gameObject().SetPosition(points[0]->position());
}

void AdvancedAirPatrol::Update() {
  const int32_t count = static_cast<int32_t>(points.size());
  // `i` starts at 1 because `Start` has already placed the object on point 0.
  if (count < 2 || i < 0 || i >= count) return;
  GameObject& o = gameObject();
  const Vec2 target = points[i]->position();
  if (CanGo) o.SetPosition(MoveTowards(o.position(), target, StepLength(*this, speed)));
  if (SamePosition(o.position(), target)) {
    CanGo = false;
    // Moving on before the rest makes later frames compare with the next point, so this arrival
    // starts a single rest. With 3 points, `i` goes 1, 2, 0.
    i = (i + 1) % count;
    StartCoroutine(Rest());
  }
}

Routine AdvancedAirPatrol::Rest() {
  co_await WaitForSeconds{waitTime};
  CanGo = true;
}

}  // namespace meme
