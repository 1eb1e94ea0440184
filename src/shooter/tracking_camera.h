// The camera's smooth follow: it jumps onto its target at start, then closes the fraction
// `speed` × frame time of the distance every frame (5 % a frame with the default 3 at 60 fps).
#pragma once

#include "platform/reflection.h"

namespace meme {

class TrackingCamera : public Component {
  MEME_COMPONENT(TrackingCamera)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  float speed = 3.f;
  Ref<GameObject> target;
};

}  // namespace meme
