#include "shooter/tracking_camera.h"

#include <algorithm>

#include "platform/engine.h"

namespace meme {

void TrackingCamera::VisitFields(FieldVisitor& v) {
  v("speed", speed);
  v("target", target);
}

void TrackingCamera::Start() {
  if (const GameObject* t = target.get()) gameObject().SetPosition(t->position());
}

void TrackingCamera::Update() {
  const GameObject* t = target.get();
  if (!t) return;
  const float k = std::clamp(speed * scene().engine().time().deltaTime(), 0.f, 1.f);
  const Vec2 from = gameObject().position();
  gameObject().SetPosition(from + (t->position() - from) * k);
}

}  // namespace meme
