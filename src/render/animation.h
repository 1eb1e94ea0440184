// Animators: integer parameters select one of the states a scene file defines, and the state's
// keyframe tracks drive what is drawn of an object (offset, scale, rotation, alpha), never its physics.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection.h"

namespace meme {

inline constexpr std::string_view kAnimationProperties[] = {"offsetX", "offsetY",  "scale", "scaleX",
                                                            "scaleY",  "rotation", "alpha"};

// The value of keyframes (time in seconds, value; times ascending) at time `t`: smoothstep between
// the two keys about it, the first value before them and the last after. `cursor` is the key the
// previous call found for the same keys (0 at first): a later `t` searches on from there, an earlier
// one from the start, so a track played forward finds its key without a search.
float SampleKeys(std::span<const Vec2> keys, float t, uint32_t& cursor);

// One keyframe track of an animation state: values over time for one visual property.
struct AnimationTrack : Reflectable {
  MEME_RECORD(AnimationTrack);
  float Sample(float t) const;

  MEME_CONFIG(int32_t, property, kAnimationProperties) = 0;  // index into kAnimationProperties
  MEME_CONFIG(std::vector<Vec2>, keys);                      // (time in seconds, value), ascending times
  // The object whose look the track drives (a part of a figure, such as a leg); none: the
  // animator's own. An object that a state leaves out goes back to its rest look in that state.
  MEME_CONFIG(Ref<GameObject>, target);
};

struct AnimationState : Reflectable {
  MEME_RECORD(AnimationState);

  MEME_CONFIG(std::string, name);
  MEME_CONFIG(std::string, parameter);  // the state applies while this parameter equals `value`;
  MEME_CONFIG(int32_t, value) = 0;      // a state with no parameter is the default
  MEME_CONFIG(float, duration) = 1.f;
  MEME_CONFIG(bool, loop) = true;
  MEME_CONFIG(std::vector<AnimationTrack>, tracks);
  MEME_CONFIG(std::vector<Binding>, onEnd);  // run once when a non-looping state reaches its end
};

// A parameter's place among its animator's (Animator::Parameter).
struct AnimatorParameter {
  int32_t index = -1;
};

// Drives the visual offset, scale, rotation and alpha of its object (and of the objects its tracks
// name) from the selected state. The animation plays in game time; it changes only what is drawn,
// never the physics. When its object is hidden, every parameter goes back to 0 and the default
// state, so a panel shown again starts from its idle look. The states are set before it starts
// (the scene file, or code that adds it); they are read into the animator's own tables then.
class Animator : public Component {
  MEME_COMPONENT(Animator)
 public:
  void Start() override;
  void Update() override;
  void OnActiveChanged(bool active) override;
  bool drivesVisual() const override { return true; }

  void SetInteger(std::string_view parameter, int32_t value);
  int32_t GetInteger(std::string_view parameter) const;
  // How often the parameter has been set, to the same value too (a request repeated).
  uint32_t Writes(std::string_view parameter) const;
  // The same by the parameter's place, for a caller that sets or reads it every frame: the name is
  // looked up once (one that no state tests gets a place too) and never compared again.
  AnimatorParameter Parameter(std::string_view name);
  void SetInteger(AnimatorParameter parameter, int32_t value);
  int32_t GetInteger(AnimatorParameter parameter) const;
  uint32_t Writes(AnimatorParameter parameter) const;
  const std::string& currentState() const;

  MEME_CONFIG(std::vector<AnimationState>, states);
  MEME_CONFIG(bool, unscaledTime) = false;

 private:
  struct Value {
    std::string name;
    int32_t value = 0;
    uint32_t writes = 0;
  };
  struct Choice {
    int32_t parameter = -1;  // its place in values_; -1: the default state
    int32_t value = 0;
  };
  struct PlayedTrack {
    int32_t property = 0;
    int32_t target = -1;            // its place in Plan::targets; -1: the animator's own object
    uint32_t first = 0, count = 0;  // its keys in Plan::keys
    uint32_t cursor = 0;            // SampleKeys' cursor
    bool ordered = true;            // its times ascend: the cursor may be trusted
  };
  // What a frame reads, worked out from the states: which state each parameter value selects, and
  // the playing state's tracks and keys, kept in the animator itself when they are few (a bob, a
  // spin), so that a frame reads no memory but the animator's and its object's. A copy
  // (Instantiate) works it out anew: its states' references lead into the copy.
  struct Plan {
    static constexpr size_t kFewTracks = 2, kFewKeys = 8;
    Plan() = default;
    Plan(const Plan&) {}
    Plan& operator=(const Plan&) = delete;

    bool known = false;
    bool animates = false;   // some state has a track
    bool othersToo = false;  // some track drives another object than the animator's own
    bool loop = true;
    int playing = -2;  // the state that `duration`, `tracks` and `keys` are of (-2: none yet)
    float duration = 0.f;
    std::span<PlayedTrack> tracks;  // in fewTracks or manyTracks
    std::span<const Vec2> keys;     // in fewKeys or manyKeys
    std::array<PlayedTrack, kFewTracks> fewTracks;
    std::array<Vec2, kFewKeys> fewKeys;
    std::vector<PlayedTrack> manyTracks;
    std::vector<Vec2> manyKeys;
    std::vector<Choice> choices;           // one per state
    std::vector<Ref<GameObject>> targets;  // every object a track of some state drives
  };

  int32_t Find(std::string_view parameter) const;  // its place, or -1
  bool Holds(AnimatorParameter parameter) const;   // a place of this animator's
  Plan& Learned();
  Plan& Planned();
  float Sample(PlayedTrack& track, float t) const;
  void Learn();
  void Play();
  void SelectState();
  void End();
  void Rest();
  void Apply();
  void ApplyToFigure(float t);

  // What a frame reads first.
  int current_ = -1;
  float time_ = 0.f;
  bool ended_ = false;
  Plan plan_;
  std::vector<Value> values_;  // the parameters set or tested, in the order they came
  std::vector<std::pair<GameObject*, VisualPose>> poses_;  // ApplyToFigure's work list
};

// A parameter that a component sets or reads every frame, by its name: looked up in an animator
// once, and again only when asked of another animator (a copy's, say).
class AnimatorParameterName {
 public:
  explicit AnimatorParameterName(std::string name) : name_(std::move(name)) {}
  AnimatorParameter In(Animator& animator);

 private:
  std::string name_;
  Handle animator_;  // where `at_` was found
  AnimatorParameter at_;
};

}  // namespace meme
