/*
 * Turns the flap control and physics contacts into the hero's flight, coins and end. A press sets
 * flags, Update writes the velocity for as long as the control is held, and a crash passes control
 * to MainL2::Lose.
 */
#include "flyer/player_l2.h"

#include "core/scene.h"
#include "flyer/main_l2.h"
#include "flyer/sound_effector_l2.h"
#include "progress/currency.h"

namespace meme {

void PlayerL2::Operations(OperationTable<PlayerL2>& ops) {
  ops.Add("OnButtonDown", &PlayerL2::OnButtonDown);
  ops.Add("OnButtonUp", &PlayerL2::OnButtonUp);
  ops.Add("GetCoinsL2", &PlayerL2::GetCoinsL2);
}

void PlayerL2::Start() { rb = gameObject().GetComponent<Rigidbody2D>(); }

// Written on rendered frames, not physics steps: the latest write before a step wins.
void PlayerL2::Update() {
  if (btnDownOn && rb) rb->SetVelocity(Vec2{0.f, 1.f} * force);
}

void PlayerL2::OnButtonDown() {
  btnDownOn = true;
  // Unlike btnDownOn this is not cleared on release: one press starts the pillars and the speed-up
  // for good.
  hasFlown = true;
  soundEffectorL2->Play(&SoundEffectorL2::jumpSoundL2);
}

void PlayerL2::OnButtonUp() { btnDownOn = false; }

void PlayerL2::OnCollisionEnter2D(const Collision2D& collision) {
  if (collision.tag() != "LetL2" || crashed_) return;
  crashed_ = true;
  scene().Destroy(gameObject());
  mainL2->Lose();
}

void PlayerL2::OnTriggerEnter2D(Collider2D& other) {
  GameObject& coin = other.gameObject();
  // A coin already marked destroyed may still report a contact; skipping it keeps one coin from
  // paying twice.
  if (coin.tag != "CoinL2" || coin.destroyed()) return;
  scene().Destroy(coin);
  coinsL2 = progress::SaturatingAdd(coinsL2, kCoinValue);
  soundEffectorL2->Play(&SoundEffectorL2::coinSoundL2);
}

}  // namespace meme
