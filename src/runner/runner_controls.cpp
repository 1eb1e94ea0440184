/*
 * Turns keys into calls on the hero and gun, and fits the hero's box to the crouch. `CrouchPose`
 * follows the animator rather than the keys, so any source of a crouch request works.
 */
#include "runner/runner_controls.h"

#include "engine/engine.h"
#include "flow/game_keys.h"
#include "runner/gun.h"
#include "runner/player.h"
#include "runner/runner_main.h"

namespace meme {

void RunnerKeyboard::Update() {
  Engine& engine = scene().engine();
  const Input& in = engine.input();
  const bool running = engine.time().timeScale() > 0.f;
  if (ApplyPauseKey(engine, *pauseScreen, *main)) return;
  const bool fire = running && AnyKeyHeld(in, {SDLK_f, SDLK_j});
  // Only changes are sent. Pausing makes `fire` false, which releases the gun; a key still held
  // presses it again on resuming.
  if (fire != firing_) fire ? gun->OnButtonDown() : gun->OnButtonUp();
  firing_ = fire;
  if (!running) return;
  if (AnyKeyDown(in, {SDLK_UP, SDLK_w, SDLK_SPACE})) player->OnJumpButtonDown();
  if (AnyKeyDown(in, {SDLK_DOWN, SDLK_s})) player->Crouching();
}

void CrouchPose::Operations(OperationTable<CrouchPose>& ops) { ops.Add("StandUp", &CrouchPose::StandUp); }

void CrouchPose::Update() {
  const AnimatorParameter state = state_.In(*anim);
  // After `StandUp` the parameter can still be 1, so only a new write count reveals another crouch
  // request.
  const uint32_t requests = anim->Writes(state);
  if (anim->GetInteger(state) != Player::kCrouched) {
    if (crouched_) Apply(false);
  } else if (requests != requestsSeen_) {
    Apply(true);  // a new crouch request
  }
  requestsSeen_ = requests;
}

void CrouchPose::Apply(bool crouched) {
  // The box is rebuilt only when the pose really changes, after both size and offset are set.
  if (crouched == crouched_) return;
  crouched_ = crouched;
  box->size = crouched ? crouchedSize : standingSize;
  box->offset = crouched ? crouchedOffset : standingOffset;
  box->Rebuild();
}

}  // namespace meme
