// World drawing: sprite renderers seen through an orthographic camera, and the animators
// (animation.h) that move what they draw.
#pragma once

#include "core/reflection.h"
#include "render/animation.h"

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

}  // namespace meme
