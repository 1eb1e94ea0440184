/*
 * Takes a point of health from the hero when the collision is with the hero's tag, and ignores
 * other collisions.
 */
#include "runner/let.h"

#include "runner/player.h"
#include "runner/runner_tags.h"

namespace meme {

void HurtIfPlayer(const Collision2D& collision) {
  if (collision.tag() != runner_tags::kPlayer) return;
  if (Player* hero = collision.gameObject->GetComponent<Player>()) hero->RecountHp(-1);
}

void Let::OnCollisionEnter2D(const Collision2D& collision) { HurtIfPlayer(collision); }

}  // namespace meme
