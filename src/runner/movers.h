// What moves the runner's world past the hero: the movers slide their object at a constant speed
// in world axes while the hero lives and remove it past a fixed x on the left; `Paralax` scrolls a
// background layer that wraps around.
#pragma once

#include "core/scene.h"
#include "flow/wrapping_scroll.h"
#include "runner/player.h"

namespace meme {

inline constexpr float kMoverLimitX = -15.f;
inline constexpr float kBackgroundLimitX = -30.f;

// One frame of a mover: slide by `speed` × `dir` per second of game time while the hero lives, and
// leave past `limitX` whatever the health.
void MoveWithWorld(Component& mover, const Ref<Player>& player, int32_t& playerHp, float speed, Vec2 dir,
                   float limitX);
Player* ScenePlayer(const Component& c);

// The movers of coins, contact enemies, obstacles and ducts: the same code under four names, so that
// each template says what it carries.
template <class Self>
class ForegroundMover : public Component {
 public:
  MEME_FIELDS_OF(ForegroundMover);
  void Start() override { player = ScenePlayer(*this); }
  void Update() override { MoveWithWorld(*this, player, playerHp, speed, dir, kMoverLimitX); }

  MEME_STATE(Ref<Player>, player);
  MEME_STATE(int32_t, playerHp) = 0;
  MEME_CONFIG(float, speed) = 0.f;
  MEME_CONFIG(Vec2, dir);
};

class MoveCoin : public ForegroundMover<MoveCoin> {
  MEME_COMPONENT(MoveCoin)
  MEME_BASE_FIELDS(ForegroundMover<MoveCoin>);
};
class MoveEnemyT2 : public ForegroundMover<MoveEnemyT2> {
  MEME_COMPONENT(MoveEnemyT2)
  MEME_BASE_FIELDS(ForegroundMover<MoveEnemyT2>);
};
class MoveLet : public ForegroundMover<MoveLet> {
  MEME_COMPONENT(MoveLet)
  MEME_BASE_FIELDS(ForegroundMover<MoveLet>);
};
class MoveVentilation : public ForegroundMover<MoveVentilation> {
  MEME_COMPONENT(MoveVentilation)
  MEME_BASE_FIELDS(ForegroundMover<MoveVentilation>);
};

class MoveFon : public Component {
  MEME_COMPONENT(MoveFon)
 public:
  void Start() override;
  void Update() override;

  MEME_STATE(Ref<Player>, player);
  MEME_CONFIG(float, speed) = 0.f;
  MEME_CONFIG(Vec2, dir);
  MEME_STATE(int32_t, playerHp) = 0;
};

// Moves left by `speed` per second of game time and jumps back to `startX` once at or past `endX`.
class Paralax : public WrappingScroll<Paralax> {
  MEME_COMPONENT(Paralax)
  MEME_BASE_FIELDS(WrappingScroll<Paralax>);
};

}  // namespace meme
