// A background layer that scrolls and wraps around, shared by the runner (`Paralax`) and the flyer
// (`ParallaxL2`): it moves left along its own axes by `speed` per second of game time, and once its
// world x is at or left of `endX` it jumps to `startX` (y kept, the overshoot dropped).
#pragma once

#include "core/reflection.h"
#include "core/scene.h"

namespace meme {

// One frame of the rule, for the object of `layer`.
void ScrollAndWrap(Component& layer, float speed, float endX, float startX);

template <class Self>
class WrappingScroll : public Component {
 public:
  MEME_FIELDS_OF(WrappingScroll);
  void Update() override { ScrollAndWrap(*this, speed, endX, startX); }

  MEME_CONFIG(float, speed) = 0.f;
  MEME_CONFIG(float, endX) = 0.f;
  MEME_CONFIG(float, startX) = 0.f;
};

}  // namespace meme
