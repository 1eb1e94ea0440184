// Removes its object once it is outside the play field (a rectangle in world units, well beyond
// what the camera shows), for objects whose own rules would let them live on out of sight: a drone
// that has flown off at the end of its patrol, a bullet that missed.
#pragma once

#include "core/scene.h"

namespace meme {

class RemoveOffPlayField : public Component {
  MEME_COMPONENT(RemoveOffPlayField)
 public:
  void Update() override;

  MEME_CONFIG(float, minX) = -15.f;
  MEME_CONFIG(float, maxX) = 20.f;
  MEME_CONFIG(float, minY) = -8.f;
  MEME_CONFIG(float, maxY) = 8.f;
};

}  // namespace meme
