// An obstacle's contact: a collision with the hero costs it a point of health (unless it is still
// protected after an earlier hit). The obstacle goes on moving.
#pragma once

#include "physics/physics.h"

namespace meme {

class Let : public Component {
  MEME_COMPONENT(Let)
 public:
  void OnCollisionEnter2D(const Collision2D& collision) override;
};

// Hurts the hero behind `collision` by one point when that is the hero; shared by every contact
// hazard of the runner.
void HurtIfPlayer(const Collision2D& collision);

}  // namespace meme
