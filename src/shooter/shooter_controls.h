// The shooter's controls beside the joystick widget itself.
#pragma once

#include "ui/ui.h"

namespace meme {

class MainL3;

// A joystick that comes to the finger: a press anywhere on this area (the left half of the screen)
// moves the stick's base there, a drag steers, a release stops and sends the base back to its rest
// place. Sits on the area's object beside a DragArea; the Joystick sits on the base.
class FloatingStick : public Component {
  MEME_COMPONENT(FloatingStick)
 public:
  void Start() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

  MEME_REQUIRED(Ref<Joystick>, joystick);
  MEME_REQUIRED(Ref<RectTransform>, stickBase);  // the base's rectangle, anchored at this area's top-left corner
  MEME_CONFIG(Vec2, restPosition);               // where the base waits, from the area's top-left corner

 private:
  void MoveBase(Vec2 designPoint);
};

// WASD or the arrow keys push the same joystick (a diagonal is two full axes; the hero keeps only
// the direction); Escape (or a phone's back button) pauses, and on the pause screen resumes. The
// keys let go of the stick when released, so a finger on the screen keeps it otherwise.
class ShooterKeyboard : public Component {
  MEME_COMPONENT(ShooterKeyboard)
 public:
  void Update() override;

  MEME_REQUIRED(Ref<Joystick>, joystick);
  MEME_REQUIRED(Ref<MainL3>, main);
  MEME_REQUIRED(Ref<GameObject>, pauseScreen);

 private:
  bool steering_ = false;
};

}  // namespace meme
