/*
 * Feeds one joystick from two sources, touch and keys. FloatingStick puts the stick's base under
 * the finger and passes pointer events on; ShooterKeyboard sets the axes every frame while keys
 * steer, then zeroes them once.
 */
#include "shooter/shooter_controls.h"

#include "engine/engine.h"
#include "flow/game_keys.h"
#include "shooter/shooter_main.h"

namespace meme {

// ---- FloatingStick ---------------------------------------------------------------------------

void FloatingStick::Start() {
  stickBase->anchoredPosition = restPosition;
}

void FloatingStick::MoveBase(Vec2 designPoint) {
  const RectTransform* area = gameObject().GetComponent<RectTransform>();
  if (!area) return;
  const Rect r = area->rect();
  // Subtracting the area's corner turns the press into an offset within the area: a press at (300,
  // 500) in an area starting at (0, 200) gives (300, 300).
  stickBase->anchoredPosition = designPoint - Vec2{r.x, r.y};
}

void FloatingStick::OnPointerDown(const PointerEvent& e) {
  // The base moves first, so the joystick gets the press with its base already in place.
  MoveBase(e.position);
  joystick->OnPointerDown(e);
}

void FloatingStick::OnBeginDrag(const PointerEvent& e) {
  joystick->OnBeginDrag(e);
}

void FloatingStick::OnDrag(const PointerEvent& e) {
  joystick->OnDrag(e);
}

void FloatingStick::OnPointerUp(const PointerEvent& e) {
  joystick->OnPointerUp(e);
  stickBase->anchoredPosition = restPosition;
}

// ---- ShooterKeyboard -------------------------------------------------------------------------

namespace {

// -1, 0 or 1: both sides held cancel out, and two keys of one side count once.
float Axis(const Input& in, std::initializer_list<SDL_Keycode> minus, std::initializer_list<SDL_Keycode> plus) {
  return (AnyKeyHeld(in, plus) ? 1.f : 0.f) - (AnyKeyHeld(in, minus) ? 1.f : 0.f);
}

}  // namespace

void ShooterKeyboard::Update() {
  Engine& engine = scene().engine();
  const Input& in = engine.input();
  const bool running = engine.time().timeScale() > 0.f;
  if (ApplyPauseKey(engine, *pauseScreen, *main)) return;
  const float h = Axis(in, {SDLK_a, SDLK_LEFT}, {SDLK_d, SDLK_RIGHT});
  const float v = Axis(in, {SDLK_s, SDLK_DOWN}, {SDLK_w, SDLK_UP});
  // Stopped time counts as released keys, so keys held into a pause still lead to one Set(0, 0).
  const bool steering = running && (h != 0.f || v != 0.f);
  if (steering)
    joystick->Set(h, v);
  else if (steering_)
    joystick->Set(0.f, 0.f);
  steering_ = steering;
}

}  // namespace meme
