/*
 * Moves the hero, fades the damage overlay, collects coins and keeps health and score. Update
 * turns the stick into moveVelocity, which FixedUpdate applies at the physics step. ChangeHealth
 * only raises isHitToFon; the next Update shows it on the overlay.
 */
#include "shooter/player_l3.h"

#include <limits>

#include "engine/engine.h"
#include "progress/currency.h"
#include "shooter/shooter_main.h"
#include "shooter/shooter_tags.h"
#include "shooter/sound_effector_l3.h"

namespace meme {

void PlayerL3::Operations(OperationTable<PlayerL3>& ops) {
  ops.Add("ChangeHealth", &PlayerL3::ChangeHealth);
  ops.Add("GetCoinsL3", &PlayerL3::GetCoinsL3);
  ops.Add("GetScoreL3", &PlayerL3::GetScoreL3);
  ops.Add("SetScore", &PlayerL3::SetScore);
}

void PlayerL3::Start() { rb = gameObject().GetComponent<Rigidbody2D>(); }

void PlayerL3::Update() {
  // Must come before the flag is cleared, or a hit would not colour the overlay.
  UpdateOverlay();
  isHitToFon = false;
  moveInput = {joystick->Horizontal(), joystick->Vertical()};
  // Normalizing drops the deflection: a stick at (0.3, 0.4) with speed 5 gives (3, 4).
  moveVelocity = moveInput.normalized() * speed;
  if ((facingRight && moveInput.x < 0.f) || (!facingRight && moveInput.x > 0.f)) Flip();
}

void PlayerL3::UpdateOverlay() {
  Image& overlay = *damageImage;
  if (isHitToFon)
    overlay.color = flashColour;
  else
    overlay.color = Lerp(overlay.color, Color::Clear(), flashSpeed * scene().engine().time().deltaTime());
}

void PlayerL3::FixedUpdate() {
  if (Rigidbody2D* body = rb.get())
    body->MovePosition(gameObject().position() + moveVelocity * FrameClock::kFixedDeltaTime);
}

void PlayerL3::Flip() {
  facingRight = !facingRight;
  const Vec2 s = gameObject().local().localScale;
  gameObject().SetLocalScale({-s.x, s.y});
}

void PlayerL3::OnTriggerEnter2D(Collider2D& other) {
  GameObject& coin = other.gameObject();
  // Two steps of one frame may both report a coin that is already on its way out.
  if (coin.tag != shooter_tags::kCoin || coin.destroyed()) return;
  scene().Destroy(coin);
  coins = progress::SaturatingAdd(coins, kCoinValue);
  soundEffectorL3->Play(&SoundEffectorL3::coinSoundL3);
}

void PlayerL3::ChangeHealth(int32_t healthValue) {
  if (healthValue < 0) {
    isHitToFon = true;
    health = progress::SaturatingAdd(health, healthValue);
    soundEffectorL3->Play(&SoundEffectorL3::damagePlayerSoundL3);
  }
  // Stands outside the damage branch, so a zero or positive value also ends the run when health is
  // already 0.
  if (health <= 0) {
    health = 0;
    mainL3->Lose();
  }
}

void PlayerL3::SetScore(int32_t value) { score = progress::SaturatingAdd(score, value); }

int32_t HealthLoss(int32_t damage) {
  // The lowest 32-bit value has no positive counterpart, so it becomes 2147483647 instead of
  // overflowing; a plain 5 becomes -5.
  return damage == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -damage;
}

}  // namespace meme
