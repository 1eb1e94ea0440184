// The camera's smooth follow: it jumps onto its target at start, then closes the fraction
// `speed` × frame time of the distance every frame (5 % a frame with the default 3 at 60 fps).
#pragma once

#include "core/reflection.h"

namespace meme {

class TrackingCamera : public Component {
  MEME_COMPONENT(TrackingCamera)
 public:
  void Start() override;
  void Update() override;

  MEME_CONFIG(float, speed) = 3.f;
  MEME_REQUIRED(Ref<GameObject>, target);
};

}  // namespace meme
