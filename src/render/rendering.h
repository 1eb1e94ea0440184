// World drawing: sprite renderers seen through an orthographic camera, and animators whose integer
// parameters select states defined in the scene file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/reflection.h"

namespace meme {

// Where an object is drawn: the real pose, except for what the last fixed step moved (and what
// hangs below it), which is shown between its poses before and after that step by the share of
// the next step that has passed. Moving things thus look even at any display rate, one step
// behind; a transform placed outside the steps is drawn where it is.
struct DrawnPose {
  Vec2 position;
  float rotation = 0.f;  // degrees
};
DrawnPose PoseToDraw(const GameObject& object);

// How far from an object's position its pictures and its children's reach, however they are turned
// (0 for an object that draws nothing).
float DrawnRadius(const GameObject& object);

// The camera shows `orthographicSize` world units above and below its object's position, over the
// 1280×720 design area.
class Camera : public Component {
  MEME_COMPONENT(Camera)
 public:
  static constexpr float kDesignWidth = 1280.f;
  static constexpr float kDesignHeight = 720.f;

  float pixelsPerUnit() const { return kDesignHeight * 0.5f / orthographicSize; }
  Vec2 WorldToDesign(Vec2 world) const;
  // The world rectangle in view: min and max corners.
  std::pair<Vec2, Vec2> ViewBounds() const;
  // Whether any of the box of half size `half` about `center` lies in the view.
  bool Sees(Vec2 center, Vec2 half) const;

  MEME_CONFIG(float, orthographicSize) = 5.f;
  MEME_CONFIG(Color, backgroundColor) = Color{0.086f, 0.129f, 0.243f, 1.f};
};

// A picture at its object's position. `size` is in world units; zero takes the picture's own size
// at 100 pixels per unit. Visibility is judged after each frame's drawing against the camera view,
// for the objects with a component that hears of it (OnBecameVisible, OnBecameInvisible): no one
// else asks. An object counts as unseen in its first frame.
class SpriteRenderer : public Component {
  MEME_COMPONENT(SpriteRenderer)
 public:
  Vec2 WorldSize() const;  // after the object's scale
  bool isVisible() const { return visible_; }
  void SetVisible(bool visible);  // the engine's visibility pass

  MEME_CONFIG(Sprite, sprite);
  MEME_CONFIG(Color, color) = Color::White();
  MEME_CONFIG(int32_t, sortingOrder) = 0;
  MEME_CONFIG(Vec2, size);
  MEME_CONFIG(bool, flipX) = false;
  MEME_CONFIG(bool, flipY) = false;
  // Drawn with its parent's sprite colour's alpha as well: a part of a figure blinks with it.
  MEME_CONFIG(bool, fadeWithParent) = false;

 private:
  bool visible_ = false;
};

inline constexpr std::string_view kAnimationProperties[] = {"offsetX", "offsetY",  "scale", "scaleX",
                                                            "scaleY",  "rotation", "alpha"};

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

// Drives the visual offset, scale, rotation and alpha of its object (and of the objects its tracks
// name) from the selected state. The
// animation plays in game time; it changes only what is drawn, never the physics. When its object
// is hidden, every parameter goes back to 0 and the default state, so a panel shown again starts
// from its idle look.
class Animator : public Component {
  MEME_COMPONENT(Animator)
 public:
  void Start() override;
  void Update() override;
  void OnActiveChanged(bool active) override;
  bool drivesVisual() const override { return true; }

  void SetInteger(const std::string& parameter, int32_t value);
  int32_t GetInteger(const std::string& parameter) const;
  // How often the parameter has been set, to the same value too (a request repeated).
  uint32_t Writes(const std::string& parameter) const;
  const std::string& currentState() const;

  MEME_CONFIG(std::vector<AnimationState>, states);
  MEME_CONFIG(bool, unscaledTime) = false;

 private:
  // What the states' tracks drive, found on first use (the states are set before it starts).
  struct Tracks {
    bool known = false;
    bool animates = false;   // some state has a track
    bool othersToo = false;  // some track drives another object than the animator's own
  };
  const Tracks& Shape();
  void SelectState();
  void Apply();

  std::map<std::string, int32_t> parameters_;
  std::map<std::string, uint32_t> writes_;
  int current_ = -1;
  float time_ = 0.f;
  bool ended_ = false;
  Tracks shape_;
  std::vector<std::pair<GameObject*, VisualPose>> poses_;  // Apply's work list
};

}  // namespace meme
