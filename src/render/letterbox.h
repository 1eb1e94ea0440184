// The 1280×720 design area scaled to fit the output, with black bars on the sides it does not fill.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "core/math.h"
#include "render/output_pixels.h"

namespace meme {

// The design area scaled to fit the output, and where its top left corner lands.
struct Letterbox {
  float scale = 1.f;
  Vec2 origin;
};

inline Letterbox Fit(int outW, int outH) {
  const float scale = std::min(outW / kDesignW, outH / kDesignH);
  return {scale, {(outW - kDesignW * scale) * 0.5f, (outH - kDesignH * scale) * 0.5f}};
}

// A box of the design area in whole output pixels.
inline SDL_Rect WindowRect(const Letterbox& fit, const Rect& r) {
  const auto at = [](float v) { return static_cast<int>(std::lround(WindowCoordinate(v))); };
  const int x0 = at(fit.origin.x + r.x * fit.scale), y0 = at(fit.origin.y + r.y * fit.scale);
  const int x1 = at(fit.origin.x + (r.x + r.w) * fit.scale), y1 = at(fit.origin.y + (r.y + r.h) * fit.scale);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The output's size in pixels; the design size where SDL cannot tell.
inline SDL_Point OutputSize(SDL_Renderer* r) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return {1280, 720};
  return {w, h};
}

}  // namespace meme
