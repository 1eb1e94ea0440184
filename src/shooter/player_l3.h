// The shooter's hero: steered by the on-screen joystick at full speed in the stick's direction
// (the deflection sets only the direction), facing the way the stick last pointed left or right.
// It takes damage only through ChangeHealth (the red overlay flashes, the damage sound plays, and
// at zero health the run ends), picks up coins (+10 each) and counts the enemies killed.
#pragma once

#include "physics/physics.h"
#include "ui/ui.h"

namespace meme {

class MainL3;
class SoundEffectorL3;

class PlayerL3 : public Component {
  MEME_COMPONENT(PlayerL3)
 public:
  static void Operations(OperationTable<PlayerL3>& ops);
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  // A negative value is damage (there is no healing); at 0 health or below, every call ends the
  // run through MainL3.Lose, which banks the run only once.
  void ChangeHealth(int32_t healthValue);
  int32_t GetCoinsL3() { return coins; }
  int32_t GetScoreL3() { return score; }
  // Adds to the score (each kill adds 1).
  void SetScore(int32_t value);

  static constexpr int32_t kCoinValue = 10;

  MEME_CONFIG(float, speed) = 0.f;
  MEME_CONFIG(int32_t, health) = 0;  // the start value comes from the scene
  MEME_STATE(int32_t, coins) = 0;
  MEME_STATE(int32_t, score) = 0;
  MEME_REQUIRED(Ref<MainL3>, mainL3);
  MEME_REQUIRED(Ref<Joystick>, joystick);
  MEME_STATE(Ref<Rigidbody2D>, rb);  // the hero's own body, found at start
  MEME_STATE(Vec2, moveInput);
  MEME_STATE(Vec2, moveVelocity);
  MEME_STATE(bool, facingRight) = true;
  MEME_STATE(bool, isHitToFon) = false;
  MEME_CONFIG(Color, flashColour) = {1.f, 0.f, 0.f, 0.1f};
  MEME_REQUIRED(Ref<Image>, damageImage);
  MEME_CONFIG(float, flashSpeed) = 1.f;
  MEME_REQUIRED(Ref<SoundEffectorL3>, soundEffectorL3);

 private:
  void UpdateOverlay();
  void Flip();
};

// The ChangeHealth value of a hit of `damage`: minus it, held within 32 bits.
int32_t HealthLoss(int32_t damage);

}  // namespace meme
