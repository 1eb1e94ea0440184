// Nine pieces of a picture: corners keep their size, edges stretch one way, the middle both ways.
#pragma once

#include <SDL.h>

#include "core/math.h"

namespace meme {

// The picture's `area` of its texture is cut `s` pixels in from each edge, and `to` `d` in from its
// edges; fn(source, target) is called for each piece that has pixels on both sides.
template <class Fn>
void ForEachSlice(const SDL_Rect& area, int s, const Rect& to, float d, Fn&& fn) {
  const int sx[4] = {area.x, area.x + s, area.x + area.w - s, area.x + area.w};
  const int sy[4] = {area.y, area.y + s, area.y + area.h - s, area.y + area.h};
  const float dx[4] = {to.x, to.x + d, to.x + to.w - d, to.x + to.w};
  const float dy[4] = {to.y, to.y + d, to.y + to.h - d, to.y + to.h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const SDL_Rect source{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      const Rect target{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (source.w > 0 && source.h > 0 && target.w > 0.f && target.h > 0.f) fn(source, target);
    }
}

}  // namespace meme
