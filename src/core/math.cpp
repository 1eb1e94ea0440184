/*
 * Arithmetic behind the vector, colour and rectangle types, in functions that return a new value
 * and keep no state.
 */
#include "core/math.h"

#include <algorithm>
#include <cstdio>

namespace meme {

Vec2 Vec2::rotated(float degrees) const {
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  return {x * c - y * s, x * s + y * c};
}

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDistance) {
  const Vec2 d = to - from;
  const float len = d.length();
  // Returning `to` itself makes arrival exact, and the zero test avoids 0/0 when `maxDistance` is
  // negative. From (0,0) to (3,4) by 2, the length is 5 and the result (1.2, 1.6).
  if (len <= maxDistance || len == 0.f) return to;
  return from + d / len * maxDistance;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
  // Only these lengths leave whole digit pairs after the '#', so `hex[i + 1]` stays in range;
  // seven characters leave alpha at 1.
  if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
  float channels[4] = {1.f, 1.f, 1.f, 1.f};
  for (size_t i = 1, c = 0; i < hex.size(); i += 2, ++c) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
  // Rounds to nearest, so a byte read by FromHex comes back unchanged.
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  return buf;
}

Color Lerp(Color from, Color to, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Rect Rect::Intersect(const Rect& o) const {
  const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  // Rectangles that do not meet get size 0, not a negative one: spans 0..10 and 20..25 give width
  // 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace meme
