// The flyer's own additions around its hero: the keyboard, the wait for the first press, the tilt of
// its picture and the puff where it crashed.
#pragma once

#include "physics/physics.h"

namespace meme {

class PlayerL2;
class MainL2;

// Space, Up or W held is the flap control (as holding a finger on the play
// field is); Escape (or a phone's back button) pauses, and on the pause screen resumes. A key
// pressed while the game stands still does not flap; a release always reaches the hero, so a key let
// go during the pause does not leave it climbing.
class FlyerKeyboard : public Component {
  MEME_COMPONENT(FlyerKeyboard)
 public:
  void Update() override;

  MEME_REQUIRED(Ref<PlayerL2>, player);  // reads null once the hero has crashed (it destroys itself)
  MEME_REQUIRED(Ref<MainL2>, main);
  MEME_REQUIRED(Ref<GameObject>, pauseScreen);

 private:
  bool flapping_ = false;
};

// The hero waits in the air, out of gravity's reach, until the player first holds the flap control:
// a new player gets the moment to find the control that a fall to the ground in under a second
// would not give. The pillars and the run's speed-up wait for that press too (LetSpawnerL2,
// MainL2), so an untouched hero scores nothing.
class HoverUntilFirstFlap : public Component {
  MEME_COMPONENT(HoverUntilFirstFlap)
 public:
  void Start() override;
  void Update() override;

  MEME_REQUIRED(Ref<PlayerL2>, player);  // reads null once the hero has crashed (it destroys itself)

 private:
  Ref<Rigidbody2D> body_;
  float gravityScale_ = 0.f;
  bool waiting_ = false;
};

// Tips the hero's picture up while it climbs and down while it falls, easing towards
// `degreesPerSpeed` × its vertical speed, at most `limit` degrees either way. Drawing only.
class TiltWithClimb : public Component {
  MEME_COMPONENT(TiltWithClimb)
 public:
  void Update() override;

  MEME_REQUIRED(Ref<Rigidbody2D>, body);
  MEME_CONFIG(float, degreesPerSpeed) = 4.f;
  MEME_CONFIG(float, limit) = 25.f;
  MEME_CONFIG(float, easePerSecond) = 12.f;
};

// Shows `puff` where the hero was when it went (it crashed), once. The puff's own animation plays in
// real time, over the frozen game.
class CrashPuff : public Component {
  MEME_COMPONENT(CrashPuff)
 public:
  void Update() override;

  MEME_REQUIRED(Ref<GameObject>, hero);  // reads null once the hero has crashed (it destroys itself)
  MEME_REQUIRED(Ref<GameObject>, puff);

 private:
  Vec2 lastSeen_;
  bool shown_ = false;
};

}  // namespace meme
