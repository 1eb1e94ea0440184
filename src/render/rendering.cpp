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
  if (!m.glides || m.step != lastStep || m.version != o.transformVersion())
    return {now.localPosition, now.localRotation};
  const Vec2 at = m.fromPosition + (now.localPosition - m.fromPosition) * share;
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
    pose.position = parent.position + scaled.rotated(parent.rotation);
    pose.rotation += parent.rotation;
  }
  return pose;
}

Vec2 Camera::WorldToDesign(Vec2 world) const {
  const Vec2 d = (world - gameObject().position()) * pixelsPerUnit();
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
    if (const SpriteRenderer* sr = o.GetComponent<SpriteRenderer>())
      reach = std::max(reach, (o.position() - origin).length() + sr->WorldSize().length() * 0.5f);
    for (const GameObject* child : o.children()) self(*child, self);
  };
  visit(object, visit);
  return reach;
}

Vec2 SpriteRenderer::WorldSize() const {
  Vec2 s = size;
  if (s.x <= 0.f || s.y <= 0.f) {
    const auto p = scene().pictures().Size(sprite.name);  // without keeping its pixels
    s = p ? Vec2{p->width / 100.f, p->height / 100.f} : Vec2{1.f, 1.f};
  }
  const Vec2 k = gameObject().scale();
  return {s.x * std::abs(k.x), s.y * std::abs(k.y)};
}

void SpriteRenderer::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  gameObject().ForEachComponent([&](Component& c) {
    if (!c.enabled) return;
    if (visible)
      c.OnBecameVisible();
    else
      c.OnBecameInvisible();
  });
}

float AnimationTrack::Sample(float t) const {
  if (keys.empty()) return 0.f;
  if (t <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].x) {
      const Vec2 a = keys[i - 1], b = keys[i];
      const float span = b.x - a.x;
      // Smoothstep between keys: motion eases in and out of every key.
      float u = span > 0.f ? (t - a.x) / span : 1.f;
      u = u * u * (3.f - 2.f * u);
      return a.y + (b.y - a.y) * u;
    }
  }
  return keys.back().y;
}

void Animator::Start() { SelectState(); }

void Animator::OnActiveChanged(bool active) {
  if (active) return;
  parameters_.clear();
  current_ = -1;
  SelectState();
}

void Animator::SetInteger(const std::string& parameter, int32_t value) {
  parameters_[parameter] = value;
  ++writes_[parameter];
  const int before = current_;
  SelectState();
  // Setting a finished one-shot state's value again plays it again (a second tap on the hero).
  if (current_ == before && current_ >= 0 && ended_ &&
      states[static_cast<size_t>(current_)].parameter == parameter) {
    time_ = 0.f;
    ended_ = false;
    Apply();
  }
}

uint32_t Animator::Writes(const std::string& parameter) const {
  auto it = writes_.find(parameter);
  return it == writes_.end() ? 0 : it->second;
}

int32_t Animator::GetInteger(const std::string& parameter) const {
  auto it = parameters_.find(parameter);
  return it == parameters_.end() ? 0 : it->second;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ >= 0 ? states[static_cast<size_t>(current_)].name : none;
}

void Animator::SelectState() {
  int chosen = -1;
  for (size_t i = 0; i < states.size(); ++i) {
    const AnimationState& s = states[i];
    if (!s.parameter.empty() && GetInteger(s.parameter) == s.value) {
      chosen = static_cast<int>(i);
      break;
    }
    if (s.parameter.empty() && chosen < 0) chosen = static_cast<int>(i);
  }
  if (chosen == current_) return;
  current_ = chosen;
  time_ = 0.f;
  ended_ = false;
  Apply();
}

void Animator::Update() {
  // A one-shot state that has ended holds the last pose it applied until another state is chosen
  // or this one is played again: nothing to do each frame.
  if (current_ < 0 || ended_) return;
  const FrameClock& clock = scene().time();
  time_ += unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
  AnimationState& s = states[static_cast<size_t>(current_)];
  if (s.loop && time_ >= s.duration && s.duration > 0.f) time_ = std::fmod(time_, s.duration);
  if (Shape().animates) Apply();  // one of no tracks only counts down to its states' ends
  if (!s.loop && !ended_ && time_ >= s.duration) {
    ended_ = true;
    for (const Binding& b : s.onEnd) b.Invoke();
  }
}

namespace {

void SetProperty(VisualPose& pose, int32_t property, float value) {
  switch (property) {
    case 0:
      pose.offset.x = value;
      break;
    case 1:
      pose.offset.y = value;
      break;
    case 2:
      pose.scale = {value, value};
      break;
    case 3:
      pose.scale.x = value;
      break;
    case 4:
      pose.scale.y = value;
      break;
    case 5:
      pose.rotation = value;
      break;
    case 6:
      pose.alpha = value;
      break;
    default:
      break;
  }
}

}  // namespace

const Animator::Tracks& Animator::Shape() {
  if (!shape_.known) {
    shape_.known = true;
    for (const AnimationState& state : states)
      for (const AnimationTrack& track : state.tracks) {
        shape_.animates = true;
        if (track.target) shape_.othersToo = true;
      }
  }
  return shape_;
}

void Animator::Apply() {
  const float t = current_ >= 0 ? std::min(time_, states[static_cast<size_t>(current_)].duration) : 0.f;
  if (!Shape().othersToo) {
    // Only its own object (most animators: a bob, a spin): no references to follow and no work
    // list, which in the runner's fastest case is some 4 % of the frame.
    VisualPose pose;
    if (current_ >= 0)
      for (const AnimationTrack& track : states[static_cast<size_t>(current_)].tracks)
        SetProperty(pose, track.property, track.Sample(t));
    gameObject().visual = pose;
    return;
  }
  // Every object that some state animates starts from its rest look, so that one the current
  // state leaves out does not keep the last state's pose.
  std::vector<std::pair<GameObject*, VisualPose>>& poses = poses_;  // kept: no allocation a frame
  poses.assign(1, {&gameObject(), VisualPose{}});
  auto poseOf = [&poses](GameObject* o) -> VisualPose& {
    for (auto& [object, pose] : poses)
      if (object == o) return pose;
    return poses.emplace_back(o, VisualPose{}).second;
  };
  for (const AnimationState& state : states)
    for (const AnimationTrack& track : state.tracks)
      if (GameObject* o = track.target.get()) poseOf(o);
  if (current_ >= 0) {
    for (const AnimationTrack& track : states[static_cast<size_t>(current_)].tracks) {
      GameObject* o = track.target.get();
      SetProperty(poseOf(o ? o : &gameObject()), track.property, track.Sample(t));
    }
  }
  for (auto& [object, pose] : poses) object->visual = pose;
}

}  // namespace meme
