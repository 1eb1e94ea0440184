/*
 * Turns the first movement of a drag into one jump or crouch call on the player that Start looked
 * up.
 */
#include "runner/ui_swipe.h"

#include <cmath>

#include "engine/engine.h"
#include "runner/player.h"

namespace meme {

void UISwipe::Start() { player = scene().FindObjectOfType<Player>(); }

void UISwipe::OnBeginDrag(const PointerEvent& e) {
  // Leaves before `delta` is stored, so a drag begun while paused keeps the previous value.
  if (pauseOn) return;
  delta = e.delta;
  if (!(std::abs(delta.x) < std::abs(delta.y))) return;  // sideways, or exactly diagonal
  Log& log = scene().engine().log();
  if (delta.y > 0.f) {
    log.Line("Вверх");
    if (player) player->OnJumpButtonDown();
  } else {
    log.Line("Вниз");
    if (player) player->Crouching();
  }
}

}  // namespace meme
