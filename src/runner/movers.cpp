/*
 * Slides objects past the hero each frame and removes those that leave on the left.
 */
#include "runner/movers.h"

#include "engine/engine.h"
#include "runner/player.h"

namespace meme {

void MoveWithWorld(Component& mover, const Ref<Player>& player, int32_t& playerHp, float speed, Vec2 dir,
                   float limitX) {
  GameObject& o = mover.gameObject();
  // A missing hero counts as 0 health, which stops the movement. At speed 5, a 0.02 s frame moves
  // 0.1 along a unit `dir`.
  playerHp = player ? player->GetHearts() : 0;
  if (playerHp > 0) o.SetPosition(o.position() + dir * (speed * mover.scene().engine().time().deltaTime()));
  if (o.position().x < limitX) mover.scene().Destroy(o);
}

Player* ScenePlayer(const Component& c) { return c.scene().FindObjectOfType<Player>(); }

void MoveFon::Start() { player = ScenePlayer(*this); }
void MoveFon::Update() { MoveWithWorld(*this, player, playerHp, speed, dir, kBackgroundLimitX); }

}  // namespace meme
