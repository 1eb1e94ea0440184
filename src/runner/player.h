// The runner's hero. It never moves sideways: it jumps (an upward swipe) and crouches (a downward
// swipe), picks up coins by touching them, and loses a point of health on each hit, after which it
// blinks for 1.6 s of game time and cannot be hurt. At 0 health it ends the run through `Main`.
#pragma once

#include <string>

#include "audio/audio.h"
#include "core/routine.h"
#include "physics/physics.h"
#include "render/rendering.h"
#include "ui/ui.h"

namespace meme {

class Main;
class SoundEffectorRunner;

class Player : public Component {
  MEME_COMPONENT(Player)
 public:
  static void Operations(OperationTable<Player>& ops);
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  void OnJumpButtonDown();
  void Crouching();
  void RecountHp(int32_t deltaHp);
  int32_t GetCoins() { return coins; }
  int32_t GetHearts() { return curHp; }

  // The animator's parameter: running (0) or crouched (1).
  static inline const std::string kStateParameter = "PlayerState";
  static constexpr int32_t kRunning = 0;
  static constexpr int32_t kCrouched = 1;
  static constexpr float kGroundCheckRadius = 0.5f;
  static constexpr float kBlinkSeconds = 0.2f;  // each half of a blink; four blinks make 1.6 s
  static constexpr int kBlinks = 4;

  MEME_STATE(Ref<Rigidbody2D>, rb);
  MEME_CONFIG(float, jumpHeight) = 0.f;
  MEME_REQUIRED(Ref<GameObject>, groundCheck);
  MEME_REQUIRED(Ref<Main>, main);
  MEME_STATE(bool, isGrounded) = false;
  MEME_STATE(Ref<Animator>, anim);
  MEME_STATE(int32_t, curHp) = 0;
  MEME_CONFIG(int32_t, maxHp) = 3;
  MEME_STATE(int32_t, coins) = 0;
  MEME_STATE(bool, canHitToCoroutine) = true;
  MEME_STATE(bool, isHit) = false;
  MEME_STATE(bool, isHitToFon) = false;
  MEME_CONFIG(Color, flashColour) = {1.f, 0.f, 0.f, 0.1f};
  MEME_REQUIRED(Ref<Image>, damageImage);
  MEME_CONFIG(float, flashSpeed) = 1.f;
  MEME_REQUIRED(Ref<SoundEffectorRunner>, soundEffectorRunner);
  MEME_REQUIRED(Ref<AudioSource>, soundRunHero);
  MEME_STATE(bool, soundRunHeroOn) = false;

 private:
  void TestGround();
  void ShowDamageFlash();
  void FollowRunningSound();
  void StopRunningSound();
  Routine Blink();
  void SetAlpha(float alpha);
};

}  // namespace meme
