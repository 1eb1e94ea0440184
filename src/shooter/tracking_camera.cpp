/*
 * Moves its object towards a target by a share of the remaining distance each frame.
 */
#include "shooter/tracking_camera.h"

#include <algorithm>

#include "engine/engine.h"

namespace meme {

void TrackingCamera::Start() {
  gameObject().SetPosition(target->position());
}

void TrackingCamera::Update() {
  // The clamp prevents overshooting on long frames: speed 3 and 0.5 s give 1.5, cut to 1, which
  // lands exactly on the target.
  const float k = std::clamp(speed * scene().engine().time().deltaTime(), 0.f, 1.f);
  const Vec2 from = gameObject().position();
  gameObject().SetPosition(from + (target->position() - from) * k);
}

}  // namespace meme
