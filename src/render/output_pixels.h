// Design pixels to the output's: the clamps and roundings that the renderer, its texture cache and
// its text rasteriser share.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace meme {

// The design area the game is laid out in, letterboxed into the output.
constexpr float kDesignW = 1280.f, kDesignH = 720.f;
// A picture made for a label or drawn to size is never larger than this many pixels either way: a
// text or a box of any size costs a bounded picture.
constexpr int kMaxPicturePixels = 4096;
// Window coordinates are kept within this, whatever the layout computed (an anchor of 1e9).
constexpr float kMaxWindowCoordinate = 1 << 24;

inline float WindowCoordinate(float v) {
  return std::isfinite(v) ? std::clamp(v, -kMaxWindowCoordinate, kMaxWindowCoordinate) : 0.f;
}

// A length in whole output pixels, between 0 and `most`.
inline int Pixels(float v, int most) {
  return static_cast<int>(std::lround(std::clamp(WindowCoordinate(v), 0.f, static_cast<float>(most))));
}

inline uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace meme
