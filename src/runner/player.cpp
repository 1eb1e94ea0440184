/*
 * Holds the hero's health, jumps, crouches and coins, with the feedback for each. Input and
 * contacts call in from outside, while `Update` refreshes the ground state, the damage tint and
 * the running sound. A hit passes through `RecountHp`, which sets the flags that `Update` shows
 * and starts `Blink`, which later ends the protection.
 */
#include "runner/player.h"

#include "engine/engine.h"
#include "progress/currency.h"
#include "runner/runner_main.h"
#include "runner/runner_tags.h"
#include "runner/sound_effector_runner.h"

namespace meme {

void Player::Operations(OperationTable<Player>& ops) {
  ops.Add("OnJumpButtonDown", &Player::OnJumpButtonDown);
  ops.Add("Crouching", &Player::Crouching);
  ops.Add("RecountHp", &Player::RecountHp);
  ops.Add("GetCoins", &Player::GetCoins);
  ops.Add("GetHearts", &Player::GetHearts);
}

void Player::Start() {
  rb = gameObject().GetComponent<Rigidbody2D>();
  anim = gameObject().GetComponent<Animator>();
  curHp = maxHp;
}

void Player::Update() {
  // The ground test comes first because the running sound depends on it. `isHitToFon` is cleared
  // only after the tint has been drawn, so each hit shows the full flash colour for one frame and
  // then fades.
  TestGround();
  ShowDamageFlash();
  isHitToFon = false;
  FollowRunningSound();
}

// Ground is anything but the hero's own collider within the circle (layer 2 is never seen).
void Player::TestGround() {
  const Vec2 at = groundCheck->position();
  // The hero's own collider is one of the results, so ground needs at least two.
  isGrounded = PhysicsOf(scene()).OverlapCircleAll(at, kGroundCheckRadius, kDefaultRaycastLayers).size() > 1;
}

void Player::ShowDamageFlash() {
  if (isHit && isHitToFon)
    damageImage->color = flashColour;
  else
    damageImage->color =
        Lerp(damageImage->color, Color::Clear(), flashSpeed * scene().engine().time().deltaTime());
}

void Player::FollowRunningSound() {
  if (!isGrounded) {
    soundRunHero->Stop();
    soundRunHeroOn = false;
  } else if (!soundRunHeroOn) {
    soundRunHero->Play();
    soundRunHeroOn = true;
  }
}

void Player::StopRunningSound() { soundRunHero->Stop(); }

void Player::OnJumpButtonDown() {
  // Set even when no jump follows: a request in the air still takes the animator out of the
  // crouch.
  if (anim) anim->SetInteger(kStateParameter, kRunning);
  if (!isGrounded || curHp <= 0) return;
  if (rb) rb->AddImpulse(gameObject().up() * jumpHeight);
  soundEffectorRunner->Play(&SoundEffectorRunner::jumpSound);
}

void Player::Crouching() {
  if (anim) anim->SetInteger(kStateParameter, kCrouched);
  soundEffectorRunner->Play(&SoundEffectorRunner::crouchingSound);
}

void Player::RecountHp(int32_t deltaHp) {
  // Harm is ignored while `canHitToCoroutine` is false, but healing gets through.
  if (deltaHp < 0 && canHitToCoroutine) {
    curHp = progress::SaturatingAdd(curHp, deltaHp);
    canHitToCoroutine = false;
    isHit = true;
    isHitToFon = true;
    StartCoroutine(Blink());
    soundEffectorRunner->Play(&SoundEffectorRunner::damagePlayerSound);
  } else if (deltaHp > 0) {
    curHp = progress::SaturatingAdd(curHp, deltaHp);
  }
  // Health never stays negative: 1 point with a change of -3 ends as 0, not -2.
  if (curHp <= 0) {
    curHp = 0;
    main->Lose();
    StopRunningSound();
  }
}

Routine Player::Blink() {
  if (isHit) {
    SpriteRenderer* sprite = gameObject().GetComponent<SpriteRenderer>();
    for (int i = 0; i < kBlinks; ++i) {
      // Each blink takes off 0.5 alpha and puts it back, so the sprite ends at the alpha it began
      // with.
      if (sprite) SetAlpha(sprite->color.a - 0.5f);
      co_await WaitForSeconds{kBlinkSeconds};
      if (sprite) SetAlpha(sprite->color.a + 0.5f);
      co_await WaitForSeconds{kBlinkSeconds};
    }
  }
  // This is the only place that lifts the protection, so the routine has to reach its end.
  canHitToCoroutine = true;
  isHit = false;
}

void Player::SetAlpha(float alpha) {
  if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->color = Color{1.f, 1.f, 1.f, alpha};
}

void Player::OnTriggerEnter2D(Collider2D& other) {
  GameObject& coin = other.gameObject();
  // The `destroyed` test keeps a coin already being removed from being counted again.
  if (coin.tag != runner_tags::kCoin || coin.destroyed()) return;
  scene().Destroy(coin);
  coins += 1;
  soundEffectorRunner->Play(&SoundEffectorRunner::coinSound);
}

}  // namespace meme
