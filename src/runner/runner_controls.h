// The runner's own additions to the hero: the keyboard, and the crouched collider.
#pragma once

#include "platform/physics.h"
#include "platform/rendering.h"

namespace meme {

class Player;
class Gun;
class Main;

// Up, W or Space jump; Down or S crouch; F or J fire while held; Escape (or a phone's back button)
// pauses, and on the pause screen resumes. Nothing reaches the hero while the game stands still.
class RunnerKeyboard : public Component {
  MEME_COMPONENT(RunnerKeyboard)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Update() override;

  Ref<Player> player;
  Ref<Gun> gun;
  Ref<Main> main;
  Ref<GameObject> pauseScreen;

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
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<CrouchPose>& ops);
  void Update() override;

  void StandUp() { Apply(false); }

  Ref<Animator> anim;
  Ref<BoxCollider2D> box;
  Vec2 standingSize{1.f, 1.f};
  Vec2 standingOffset;
  Vec2 crouchedSize{1.f, 0.5f};
  Vec2 crouchedOffset;

 private:
  void Apply(bool crouched);
  bool crouched_ = false;
  uint32_t requestsSeen_ = 0;
};

}  // namespace meme
