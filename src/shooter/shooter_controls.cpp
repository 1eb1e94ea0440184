#include "shooter/shooter_controls.h"

#include "platform/engine.h"
#include "shooter/shooter_main.h"

namespace meme {

// ---- FloatingStick ---------------------------------------------------------------------------

void FloatingStick::VisitFields(FieldVisitor& v) {
  v("joystick", joystick);
  v("stickBase", stickBase);
  v("restPosition", restPosition);
}

void FloatingStick::Start() {
  if (RectTransform* base = stickBase.get()) base->anchoredPosition = restPosition;
}

void FloatingStick::MoveBase(Vec2 designPoint) {
  const RectTransform* area = gameObject().GetComponent<RectTransform>();
  RectTransform* base = stickBase.get();
  if (!area || !base) return;
  const Rect r = area->rect();
  base->anchoredPosition = designPoint - Vec2{r.x, r.y};
}

void FloatingStick::OnPointerDown(const PointerEvent& e) {
  MoveBase(e.position);
  if (Joystick* j = joystick.get()) j->OnPointerDown(e);
}

void FloatingStick::OnBeginDrag(const PointerEvent& e) {
  if (Joystick* j = joystick.get()) j->OnBeginDrag(e);
}

void FloatingStick::OnDrag(const PointerEvent& e) {
  if (Joystick* j = joystick.get()) j->OnDrag(e);
}

void FloatingStick::OnPointerUp(const PointerEvent& e) {
  if (Joystick* j = joystick.get()) j->OnPointerUp(e);
  if (RectTransform* base = stickBase.get()) base->anchoredPosition = restPosition;
}

// ---- ShooterKeyboard -------------------------------------------------------------------------

namespace {

float Axis(const Input& in, std::initializer_list<SDL_Keycode> minus, std::initializer_list<SDL_Keycode> plus) {
  float value = 0.f;
  for (SDL_Keycode k : minus)
    if (in.GetKey(k)) value = -1.f;
  for (SDL_Keycode k : plus)
    if (in.GetKey(k)) value += 1.f;
  return value;
}

}  // namespace

void ShooterKeyboard::VisitFields(FieldVisitor& v) {
  v("joystick", joystick);
  v("main", main);
  v("pauseScreen", pauseScreen);
}

void ShooterKeyboard::Update() {
  Engine& engine = scene().engine();
  const Input& in = engine.input();
  const bool running = engine.time().timeScale() > 0.f;
  if ((in.GetKeyDown(SDLK_ESCAPE) || in.GetKeyDown(SDLK_AC_BACK)) && main) {
    if (running)
      main->PauseOn();
    else if (pauseScreen && pauseScreen->activeSelf())
      main->PauseOff();
    return;
  }
  Joystick* stick = joystick.get();
  if (!stick) return;
  const float h = Axis(in, {SDLK_a, SDLK_LEFT}, {SDLK_d, SDLK_RIGHT});
  const float v = Axis(in, {SDLK_s, SDLK_DOWN}, {SDLK_w, SDLK_UP});
  const bool steering = running && (h != 0.f || v != 0.f);
  if (steering)
    stick->Set(h, v);
  else if (steering_)
    stick->Set(0.f, 0.f);
  steering_ = steering;
}

}  // namespace meme
