/*
 * Works out where objects are drawn between fixed steps, what the camera takes in and how large
 * sprites come out. PoseToDraw blends an object's local pose, then carries it through its parents'
 * blended poses. The camera and DrawnRadius measure from position() instead, without that
 * blending.
 */
#include "render/rendering.h"

#include <algorithm>
#include <cmath>

#include "core/scene.h"
#include "render/picture_library.h"

namespace meme {

namespace {

DrawnPose LocalPoseToDraw(const GameObject& o, uint64_t lastStep, float share) {
  const Transform& now = o.local();
  const StepMotion& m = o.stepMotion();
  // Blending needs a motion from the latest step and a transform unchanged since; otherwise an
  // object placed elsewhere would slide there from its old pose.
  if (!m.glides || m.step != lastStep || m.version != o.transformVersion())
    return {now.localPosition, now.localRotation};
  const Vec2 at = m.fromPosition + (now.localPosition - m.fromPosition) * share;
  // From 350 to 10 degrees the difference of -340 becomes 20, so half a step draws 360, not 180.
  const float turn = std::remainder(now.localRotation - m.fromRotation, 360.f);  // the short way
  return {at, m.fromRotation + turn * share};
}

}  // namespace

DrawnPose PoseToDraw(const GameObject& o) {
  const Scene& scene = o.scene();
  DrawnPose pose = LocalPoseToDraw(o, scene.fixedStepCount(), scene.time().stepFraction());
  if (const GameObject* up = o.parent()) {
    const DrawnPose parent = PoseToDraw(*up);
    const Vec2 s = up->scale();
    const Vec2 scaled{pose.position.x * s.x, pose.position.y * s.y};
    // Scaling comes before turning, so unequal scales stretch the offset along the parent's axes.
    pose.position = parent.position + scaled.rotated(parent.rotation);
    pose.rotation += parent.rotation;
  }
  return pose;
}

Vec2 Camera::WorldToDesign(Vec2 world) const {
  const Vec2 d = (world - gameObject().position()) * pixelsPerUnit();
  // Design y grows downwards: at size 5 (72 pixels per unit), a point 1 right of and 2 above the
  // camera lands at (712, 216).
  return {kDesignWidth * 0.5f + d.x, kDesignHeight * 0.5f - d.y};
}

std::pair<Vec2, Vec2> Camera::ViewBounds() const {
  const float halfH = orthographicSize;
  const float halfW = halfH * kDesignWidth / kDesignHeight;
  const Vec2 c = gameObject().position();
  return {c - Vec2{halfW, halfH}, c + Vec2{halfW, halfH}};
}

bool Camera::Sees(Vec2 center, Vec2 half) const {
  const auto [lo, hi] = ViewBounds();
  return center.x + half.x >= lo.x && center.x - half.x <= hi.x && center.y + half.y >= lo.y &&
         center.y - half.y <= hi.y;
}

float DrawnRadius(const GameObject& object) {
  const Vec2 origin = object.position();
  float reach = 0.f;
  const auto visit = [&](const GameObject& o, const auto& self) -> void {
    // Half the diagonal holds at any rotation: a 3 by 4 sprite adds 2.5.
    if (const SpriteRenderer* sr = o.GetComponent<SpriteRenderer>())
      reach = std::max(reach, (o.position() - origin).length() + sr->WorldSize().length() * 0.5f);
    for (const GameObject* child : o.children()) self(*child, self);
  };
  visit(object, visit);
  return reach;
}

Vec2 SpriteRenderer::WorldSize() const {
  Vec2 s = size;
  // One unset side discards both.
  if (s.x <= 0.f || s.y <= 0.f) {
    const auto p = scene().pictures().Size(sprite.name);  // without keeping its pixels
    s = p ? Vec2{p->width / 100.f, p->height / 100.f} : Vec2{1.f, 1.f};
  }
  const Vec2 k = gameObject().scale();
  return {s.x * std::abs(k.x), s.y * std::abs(k.y)};
}

void SpriteRenderer::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Stored before the callbacks, so handlers calling isVisible() get the new state.
  visible_ = visible;
  gameObject().ForEachComponent([&](Component& c) {
    if (!c.enabled) return;
    if (visible)
      c.OnBecameVisible();
    else
      c.OnBecameInvisible();
  });
}

}  // namespace meme
