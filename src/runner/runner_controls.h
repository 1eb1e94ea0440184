// The runner's own additions to the hero: the keyboard, and the crouched collider.
#pragma once

#include "physics/physics.h"
#include "render/rendering.h"
#include "runner/player.h"

namespace meme {

class Gun;
class Main;

// Up, W or Space jump; Down or S crouch; F or J fire while held; Escape (or a phone's back button)
// pauses, and on the pause screen resumes. Nothing reaches the hero while the game stands still.
class RunnerKeyboard : public Component {
  MEME_COMPONENT(RunnerKeyboard)
 public:
  void Update() override;

  MEME_REQUIRED(Ref<Player>, player);
  MEME_REQUIRED(Ref<Gun>, gun);
  MEME_REQUIRED(Ref<Main>, main);
  MEME_REQUIRED(Ref<GameObject>, pauseScreen);

 private:
  bool firing_ = false;
};

// The hero's collider while crouched: the crouched size and offset from each crouch request
// ("PlayerState" set to 1) until the crouch animation stands the hero up (its one-shot state calls
// StandUp as it ends) or a jump request sets "PlayerState" back to 0. The crouch lasts as long as
// that animation state; a request during a crouch does not lengthen it.
class CrouchPose : public Component {
  MEME_COMPONENT(CrouchPose)
 public:
  static void Operations(OperationTable<CrouchPose>& ops);
  void Update() override;

  void StandUp() { Apply(false); }

  MEME_REQUIRED(Ref<Animator>, anim);
  MEME_REQUIRED(Ref<BoxCollider2D>, box);
  MEME_CONFIG(Vec2, standingSize) = {1.f, 1.f};
  MEME_CONFIG(Vec2, standingOffset);
  MEME_CONFIG(Vec2, crouchedSize) = {1.f, 0.5f};
  MEME_CONFIG(Vec2, crouchedOffset);

 private:
  void Apply(bool crouched);
  bool crouched_ = false;
  uint32_t requestsSeen_ = 0;
  AnimatorParameterName state_{Player::kStateParameter};
};

}  // namespace meme
