/*
 * Moves a layer by one frame and wraps it, in game time, so it rests while the game is frozen.
 */
#include "flow/wrapping_scroll.h"

#include "engine/engine.h"

namespace meme {

void ScrollAndWrap(Component& layer, float speed, float endX, float startX) {
  GameObject& o = layer.gameObject();
  o.SetPosition(o.position() - o.right() * (speed * layer.scene().engine().time().deltaTime()));
  if (o.position().x <= endX) o.SetPosition({startX, o.position().y});
}

}  // namespace meme
