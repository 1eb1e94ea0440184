// The runner's hero. It never moves sideways: it jumps (an upward swipe) and crouches (a downward
// swipe), picks up coins by touching them, and loses a point of health on each hit, after which it
// blinks for 1.6 s of game time and cannot be hurt. At 0 health it ends the run through `Main`.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace meme {

class Main;
class SoundEffectorRunner;

class Player : public Component {
  MEME_COMPONENT(Player)
 public:
  void VisitFields(FieldVisitor& v) override;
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

  Ref<Rigidbody2D> rb;
  float jumpHeight = 0.f;
  Ref<GameObject> groundCheck;
  Ref<Main> main;
  bool isGrounded = false;
  Ref<Animator> anim;
  int32_t curHp = 0;
  int32_t maxHp = 3;
  int32_t coins = 0;
  bool canHitToCoroutine = true;
  bool isHit = false;
  bool isHitToFon = false;
  Color flashColour{1.f, 0.f, 0.f, 0.1f};
  Ref<Image> damageImage;
  float flashSpeed = 1.f;
  Ref<SoundEffectorRunner> soundEffectorRunner;
  Ref<AudioSource> soundRunHero;
  bool soundRunHeroOn = false;

 private:
  void TestGround();
  void ShowDamageFlash();
  void FollowRunningSound();
  void StopRunningSound();
  Routine Blink();
  void SetAlpha(float alpha);
};

}  // namespace meme
