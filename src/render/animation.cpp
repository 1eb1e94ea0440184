#include "render/animation.h"

#include <algorithm>
#include <cmath>

#include "core/scene.h"

namespace meme {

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

bool TimesAscend(const std::vector<Vec2>& keys) {
  return std::is_sorted(keys.begin(), keys.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
}

}  // namespace

float SampleKeys(std::span<const Vec2> keys, float t, uint32_t& cursor) {
  if (keys.empty()) return 0.f;
  if (t <= keys.front().x) return keys.front().y;
  // Every key before the cursor's lies at or before the one just before it, which t is past.
  size_t i = cursor > 1 && cursor < keys.size() && t > keys[cursor - 1].x ? cursor : 1;
  for (; i < keys.size(); ++i) {
    if (t <= keys[i].x) {
      cursor = static_cast<uint32_t>(i);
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

float AnimationTrack::Sample(float t) const {
  uint32_t fromTheStart = 0;
  return SampleKeys(keys, t, fromTheStart);
}

void Animator::Start() {
  plan_.known = false;  // the states may have been set since a parameter was
  SelectState();
}

void Animator::OnActiveChanged(bool active) {
  if (active) return;
  for (Value& v : values_) v.value = 0;
  current_ = -1;
  SelectState();
}

int32_t Animator::Find(std::string_view parameter) const {
  for (size_t i = 0; i < values_.size(); ++i)
    if (values_[i].name == parameter) return static_cast<int32_t>(i);
  return -1;
}

AnimatorParameter Animator::Parameter(std::string_view name) {
  const int32_t found = Find(name);
  if (found >= 0) return {found};
  values_.push_back({std::string(name)});
  return {static_cast<int32_t>(values_.size() - 1)};
}

void Animator::SetInteger(std::string_view parameter, int32_t value) {
  SetInteger(Parameter(parameter), value);
}

int32_t Animator::GetInteger(std::string_view parameter) const {
  return GetInteger(AnimatorParameter{Find(parameter)});
}

uint32_t Animator::Writes(std::string_view parameter) const {
  return Writes(AnimatorParameter{Find(parameter)});
}

bool Animator::Holds(AnimatorParameter parameter) const {
  return parameter.index >= 0 && static_cast<size_t>(parameter.index) < values_.size();
}

void Animator::SetInteger(AnimatorParameter parameter, int32_t value) {
  if (!Holds(parameter)) return;
  Value& v = values_[static_cast<size_t>(parameter.index)];
  v.value = value;
  ++v.writes;
  const int before = current_;
  SelectState();
  // Setting a finished one-shot state's value again plays it again (a second tap on the hero).
  if (current_ == before && current_ >= 0 && ended_ &&
      Learned().choices[static_cast<size_t>(current_)].parameter == parameter.index) {
    time_ = 0.f;
    ended_ = false;
    Rest();
    Apply();
  }
}

int32_t Animator::GetInteger(AnimatorParameter parameter) const {
  return Holds(parameter) ? values_[static_cast<size_t>(parameter.index)].value : 0;
}

uint32_t Animator::Writes(AnimatorParameter parameter) const {
  return Holds(parameter) ? values_[static_cast<size_t>(parameter.index)].writes : 0;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ >= 0 ? states[static_cast<size_t>(current_)].name : none;
}

Animator::Plan& Animator::Learned() {
  if (!plan_.known) Learn();
  return plan_;
}

Animator::Plan& Animator::Planned() {
  if (Learned().playing != current_) Play();
  return plan_;
}

// Which value of which parameter selects each state, and what the tracks of all states drive.
void Animator::Learn() {
  plan_.known = true;
  plan_.animates = plan_.othersToo = false;
  plan_.choices.clear();
  plan_.targets.clear();
  for (const AnimationState& state : states) {
    plan_.choices.push_back({state.parameter.empty() ? -1 : Parameter(state.parameter).index, state.value});
    for (const AnimationTrack& track : state.tracks) {
      plan_.animates = true;
      GameObject* o = track.target.get();
      if (!o) continue;
      plan_.othersToo = true;
      const bool known = std::any_of(plan_.targets.begin(), plan_.targets.end(),
                                     [o](const Ref<GameObject>& t) { return t.get() == o; });
      if (!known) plan_.targets.emplace_back(o);
    }
  }
  plan_.playing = -2;
}

namespace {

// What `built` holds, moved into `few` where it fits.
template <class T, size_t N>
std::span<T> KeepFew(std::vector<T>& built, std::array<T, N>& few) {
  if (built.size() > N) return built;
  std::copy(built.begin(), built.end(), few.begin());
  return {few.data(), built.size()};
}

}  // namespace

// Copies the current state's tracks and keys into the plan.
void Animator::Play() {
  plan_.playing = current_;
  plan_.manyTracks.clear();
  plan_.manyKeys.clear();
  if (current_ >= 0) {
    const AnimationState& state = states[static_cast<size_t>(current_)];
    plan_.duration = state.duration;
    plan_.loop = state.loop;
    for (const AnimationTrack& track : state.tracks) {
      PlayedTrack& p = plan_.manyTracks.emplace_back();
      p.property = track.property;
      if (const GameObject* o = track.target.get())
        for (size_t i = 0; i < plan_.targets.size(); ++i)
          if (plan_.targets[i].get() == o) p.target = static_cast<int32_t>(i);
      p.first = static_cast<uint32_t>(plan_.manyKeys.size());
      p.count = static_cast<uint32_t>(track.keys.size());
      p.ordered = TimesAscend(track.keys);
      plan_.manyKeys.insert(plan_.manyKeys.end(), track.keys.begin(), track.keys.end());
    }
  }
  plan_.tracks = KeepFew(plan_.manyTracks, plan_.fewTracks);
  plan_.keys = KeepFew(plan_.manyKeys, plan_.fewKeys);
}

void Animator::SelectState() {
  const std::vector<Choice>& choices = Learned().choices;
  int chosen = -1;
  for (size_t i = 0; i < choices.size(); ++i) {
    const Choice& c = choices[i];
    if (c.parameter >= 0 && values_[static_cast<size_t>(c.parameter)].value == c.value) {
      chosen = static_cast<int>(i);
      break;
    }
    if (c.parameter < 0 && chosen < 0) chosen = static_cast<int>(i);
  }
  if (chosen != current_) {
    current_ = chosen;
    time_ = 0.f;
    ended_ = false;
    Apply();
  }
  Rest();
}

void Animator::Update() {
  if (current_ < 0 || ended_) return;
  const FrameClock& clock = scene().time();
  time_ += unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
  const Plan& p = Planned();
  if (p.loop && time_ >= p.duration && p.duration > 0.f) time_ = std::fmod(time_, p.duration);
  if (p.animates) Apply();  // one of no tracks only counts down to its states' ends
  if (!p.loop && !ended_ && time_ >= p.duration) End();
}

void Animator::End() {
  ended_ = true;
  Rest();
  const AnimationState& s = states[static_cast<size_t>(current_)];
  for (const Binding& b : s.onEnd) b.Invoke();
}

// A one-shot state that has ended holds the last pose it applied until another state is chosen or
// this one is played again, and with no state there is nothing to play: the frames pass it by.
void Animator::Rest() { SkipUpdates(current_ < 0 || ended_); }

float Animator::Sample(PlayedTrack& track, float t) const {
  const auto keys = plan_.keys.subspan(track.first, track.count);
  uint32_t fromTheStart = 0;
  return SampleKeys(keys, t, track.ordered ? track.cursor : fromTheStart);
}

void Animator::Apply() {
  Plan& p = Planned();
  const float t = current_ >= 0 ? std::min(time_, p.duration) : 0.f;
  if (p.othersToo) return ApplyToFigure(t);
  // Only its own object (most animators: a bob, a spin): no references to follow and no work list.
  VisualPose pose;
  for (PlayedTrack& track : p.tracks) SetProperty(pose, track.property, Sample(track, t));
  gameObject().visual = pose;
}

void Animator::ApplyToFigure(float t) {
  Plan& p = Planned();
  // Every object that some state animates starts from its rest look, so that one the current
  // state leaves out does not keep the last state's pose.
  std::vector<std::pair<GameObject*, VisualPose>>& poses = poses_;  // kept: no allocation a frame
  poses.assign(1, {&gameObject(), VisualPose{}});
  auto poseOf = [&poses](GameObject* o) -> VisualPose& {
    for (auto& [object, pose] : poses)
      if (object == o) return pose;
    return poses.emplace_back(o, VisualPose{}).second;
  };
  for (const Ref<GameObject>& target : p.targets)
    if (GameObject* o = target.get()) poseOf(o);
  for (PlayedTrack& track : p.tracks) {
    GameObject* o = track.target >= 0 ? p.targets[static_cast<size_t>(track.target)].get() : nullptr;
    SetProperty(poseOf(o ? o : &gameObject()), track.property, Sample(track, t));
  }
  for (auto& [object, pose] : poses) object->visual = pose;
}

AnimatorParameter AnimatorParameterName::In(Animator& animator) {
  if (animator.handle() != animator_) {
    animator_ = animator.handle();
    at_ = animator.Parameter(name_);
  }
  return at_;
}

}  // namespace meme
