/*
 * Destroys its object once it is strictly outside the rectangle; the edges count as inside.
 */
#include "runner/play_field.h"

namespace meme {

void RemoveOffPlayField::Update() {
  const Vec2 p = gameObject().position();
  if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY) scene().Destroy(gameObject());
}

}  // namespace meme
