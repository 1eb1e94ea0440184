/*
 * Compares speed each frame, but the animator hears only changes, the first included.
 */
#include "flow/animator_follows_motion.h"

namespace meme {

void AnimatorFollowsMotion::Update() {
  const int32_t moving = body->velocity().length() > minSpeed ? 1 : 0;
  if (moving == shown_) return;
  shown_ = moving;
  animator->SetInteger(parameter, moving);
}

}  // namespace meme
