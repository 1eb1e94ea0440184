#include "shooter/shooter_controls.h"

#include "platform/engine.h"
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
  stickBase->anchoredPosition = designPoint - Vec2{r.x, r.y};
}

void FloatingStick::OnPointerDown(const PointerEvent& e) {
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

float Axis(const Input& in, std::initializer_list<SDL_Keycode> minus, std::initializer_list<SDL_Keycode> plus) {
  float value = 0.f;
  for (SDL_Keycode k : minus)
    if (in.GetKey(k)) value = -1.f;
  for (SDL_Keycode k : plus)
    if (in.GetKey(k)) value += 1.f;
  return value;
}

}  // namespace

void ShooterKeyboard::Update() {
  Engine& engine = scene().engine();
  const Input& in = engine.input();
  const bool running = engine.time().timeScale() > 0.f;
  if (in.GetKeyDown(SDLK_ESCAPE) || in.GetKeyDown(SDLK_AC_BACK)) {
    if (running)
      main->PauseOn();
    else if (pauseScreen->activeSelf())
      main->PauseOff();
    return;
  }
  const float h = Axis(in, {SDLK_a, SDLK_LEFT}, {SDLK_d, SDLK_RIGHT});
  const float v = Axis(in, {SDLK_s, SDLK_DOWN}, {SDLK_w, SDLK_UP});
  const bool steering = running && (h != 0.f || v != 0.f);
  if (steering)
    joystick->Set(h, v);
  else if (steering_)
    joystick->Set(0.f, 0.f);
  steering_ = steering;
}

}  // namespace meme
