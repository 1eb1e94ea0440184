// The flyer's hero. It has no sideways motion of its own: while the flap control is held it climbs
// straight up at `force` (the whole velocity is replaced every rendered frame, so a fall turns into
// the climb at once); released, gravity alone carries it. Coins ("CoinL2") add 10 each to the run's
// coins. The first contact with anything tagged "LetL2" (obstacles, floor, ceiling) removes the hero
// and ends the run.
//
// Until the first press the hero hangs in the air and nothing comes at it: a new player finds the
// control without a clock running, and a hero never touched scores nothing.
#pragma once

#include "physics/physics.h"

namespace meme {

class MainL2;
class SoundEffectorL2;

class PlayerL2 : public Component {
  MEME_COMPONENT(PlayerL2)
 public:
  static void Operations(OperationTable<PlayerL2>& ops);
  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

  void OnButtonDown();
  void OnButtonUp();
  int32_t GetCoinsL2() { return coinsL2; }

  static constexpr int32_t kCoinValue = 10;

  MEME_CONFIG(float, force) = 0.f;
  MEME_STATE(Ref<Rigidbody2D>, rb);
  MEME_REQUIRED(Ref<MainL2>, mainL2);
  MEME_REQUIRED(Ref<SoundEffectorL2>, soundEffectorL2);
  MEME_STATE(bool, btnDownOn) = false;
  MEME_STATE(int32_t, coinsL2) = 0;
  // Since the first press: the run's pillars and speed-up wait for it (world_l2.h, main_l2.h).
  MEME_STATE(bool, hasFlown) = false;

 private:
  // Two obstacles touched in the same physics step arrive as two contacts: the run ends once.
  bool crashed_ = false;
};

}  // namespace meme
