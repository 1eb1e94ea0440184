// The runner's own additions to the hero: the keyboard, and the crouched collider.
#pragma once

#include "platform/physics.h"
#include "platform/rendering.h"

namespace meme {

class Player;
class Gun;
class Main;
class CrouchPose;

// Up, W or Space jump; Down or S crouch (held: stays down); F or J fire while held; Escape (or a
// phone's back button) pauses, and on the pause screen resumes. Nothing reaches the hero while the
// game stands still.
class RunnerKeyboard : public Component {
  MEME_COMPONENT(RunnerKeyboard)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Update() override;

  Ref<Player> player;
  Ref<Gun> gun;
  Ref<Main> main;
  Ref<CrouchPose> crouch;
  Ref<GameObject> pauseScreen;

 private:
  bool firing_ = false;
};

// While the hero's "PlayerState" is 1 its collider takes the crouched size and offset. A crouch
// lasts `crouchSeconds` of game time from the last crouch request (or as long as it is held), then
// the hero stands up by itself; a jump request stands it up at once.
class CrouchPose : public Component {
  MEME_COMPONENT(CrouchPose)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Update() override;

  Ref<Animator> anim;
  Ref<BoxCollider2D> box;
  Vec2 standingSize{1.f, 1.f};
  Vec2 standingOffset;
  Vec2 crouchedSize{1.f, 0.5f};
  Vec2 crouchedOffset;
  float crouchSeconds = 0.8f;
  bool held = false;  // set each frame by a held key

 private:
  void Apply(bool crouched);
  bool crouched_ = false;
  float left_ = 0.f;
  uint32_t requestsSeen_ = 0;
};

}  // namespace meme
