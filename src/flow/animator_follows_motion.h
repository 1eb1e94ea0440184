// Sets an animator's integer `parameter` to 1 while `body` moves faster than `minSpeed` and to 0
// while it stands: a figure that runs when it goes and stands when it stops.
#pragma once

#include <string>

#include "physics/physics.h"
#include "render/rendering.h"

namespace meme {

class AnimatorFollowsMotion : public Component {
  MEME_COMPONENT(AnimatorFollowsMotion)
 public:
  void Update() override;

  MEME_REQUIRED(Ref<Rigidbody2D>, body);
  MEME_REQUIRED(Ref<Animator>, animator);
  MEME_CONFIG(std::string, parameter);
  MEME_CONFIG(float, minSpeed) = 0.5f;

 private:
  int32_t shown_ = -1;  // the value last set (setting it again each frame would count as a request)
};

}  // namespace meme
