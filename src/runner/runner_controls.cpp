#include "runner/runner_controls.h"

#include "platform/engine.h"
#include "runner/gun.h"
#include "runner/player.h"
#include "runner/runner_main.h"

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

void RunnerKeyboard::Update() {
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
  const bool fire = running && AnyHeld(in, {SDLK_f, SDLK_j});
  if (fire != firing_) fire ? gun->OnButtonDown() : gun->OnButtonUp();
  firing_ = fire;
  if (!running) return;
  if (AnyDown(in, {SDLK_UP, SDLK_w, SDLK_SPACE})) player->OnJumpButtonDown();
  if (AnyDown(in, {SDLK_DOWN, SDLK_s})) player->Crouching();
}

void CrouchPose::Operations(OperationTable<CrouchPose>& ops) { ops.Add("StandUp", &CrouchPose::StandUp); }

void CrouchPose::Update() {
  const uint32_t requests = anim->Writes(Player::kStateParameter);
  if (anim->GetInteger(Player::kStateParameter) != Player::kCrouched) {
    if (crouched_) Apply(false);
  } else if (requests != requestsSeen_) {
    Apply(true);  // a new crouch request
  }
  requestsSeen_ = requests;
}

void CrouchPose::Apply(bool crouched) {
  if (crouched == crouched_) return;
  crouched_ = crouched;
  box->size = crouched ? crouchedSize : standingSize;
  box->offset = crouched ? crouchedOffset : standingOffset;
  box->Rebuild();
}

}  // namespace meme
