/*
 * Counts physics steps while the hero has health and writes a tenth of them to the HUD.
 */
#include "runner/score.h"

#include "core/scene.h"
#include "runner/player.h"

namespace meme {

void Score::Start() { player = scene().FindObjectOfType<Player>(); }

void Score::FixedUpdate() {
  playerHp = player ? player->GetHearts() : 0;
  if (playerHp <= 0) return;
  // `result` takes the count before the increment, so the first step scores 0.
  result = numbers;
  ++numbers;
  scoreText->text = std::to_string(result / 10);
}

}  // namespace meme
