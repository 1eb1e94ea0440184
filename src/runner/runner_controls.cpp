#include "runner/runner_controls.h"

#include "flow/runner_main.h"
#include "platform/engine.h"
#include "runner/gun.h"
#include "runner/player.h"

namespace meme {

namespace {
bool AnyDown(const Input& in, std::initializer_list<SDL_Keycode> keys) {
  for (SDL_Keycode k : keys)
    if (in.GetKeyDown(k)) return true;
  return false;
}
bool AnyHeld(const Input& in, std::initializer_list<SDL_Keycode> keys) {
  for (SDL_Keycode k : keys)
    if (in.GetKey(k)) return true;
  return false;
}
}  // namespace

void RunnerKeyboard::VisitFields(FieldVisitor& v) {
  v("player", player);
  v("gun", gun);
  v("main", main);
  v("crouch", crouch);
  v("pauseScreen", pauseScreen);
}

void RunnerKeyboard::Update() {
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
  const bool fire = running && AnyHeld(in, {SDLK_f, SDLK_j});
  if (fire != firing_ && gun) fire ? gun->OnButtonDown() : gun->OnButtonUp();
  firing_ = fire;
  if (!running || !player) return;
  if (AnyDown(in, {SDLK_UP, SDLK_w, SDLK_SPACE})) player->OnJumpButtonDown();
  if (AnyDown(in, {SDLK_DOWN, SDLK_s})) player->Crouching();
  if (crouch) crouch->held = AnyHeld(in, {SDLK_DOWN, SDLK_s});
}

void CrouchPose::VisitFields(FieldVisitor& v) {
  v("anim", anim);
  v("box", box);
  v("standingSize", standingSize);
  v("standingOffset", standingOffset);
  v("crouchedSize", crouchedSize);
  v("crouchedOffset", crouchedOffset);
  v("crouchSeconds", crouchSeconds);
  v("held", held);
}

void CrouchPose::Update() {
  if (!anim) return;
  const bool wanted = anim->GetInteger(Player::kStateParameter) == Player::kCrouched;
  const uint32_t requests = anim->Writes(Player::kStateParameter);
  if (wanted && (!crouched_ || requests != requestsSeen_))
    left_ = crouchSeconds;  // a new request starts anew
  requestsSeen_ = requests;
  if (wanted != crouched_) Apply(wanted);
  if (!crouched_) return;
  if (!held) left_ -= scene().engine().time().deltaTime();
  if (left_ <= 0.f) {
    anim->SetInteger(Player::kStateParameter, Player::kRunning);
    requestsSeen_ = anim->Writes(Player::kStateParameter);
    Apply(false);
  }
}

void CrouchPose::Apply(bool crouched) {
  crouched_ = crouched;
  if (BoxCollider2D* b = box.get()) {
    b->size = crouched ? crouchedSize : standingSize;
    b->offset = crouched ? crouchedOffset : standingOffset;
    b->Rebuild();
  }
}

}  // namespace meme
