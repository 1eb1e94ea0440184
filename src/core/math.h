// Small value types shared by the whole game: 2D vectors and RGBA colours.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace meme {

struct Vec2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
  constexpr Vec2 operator/(float k) const { return {x / k, y / k}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  Vec2 normalized() const {
    const float l = length();
    return l > 0.f ? Vec2{x / l, y / l} : Vec2{};
  }
  // Rotated counter-clockwise by `degrees`.
  Vec2 rotated(float degrees) const;
};

// Moves `from` towards `to` by at most `maxDistance`.
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDistance);

// Colour channels in 0..1, alpha 1 = opaque.
struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;

  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }

  // "#RRGGBB" or "#RRGGBBAA" (case-insensitive); nothing for any other text.
  [[nodiscard]] static std::optional<Color> FromHex(std::string_view hex);
  // "#RRGGBBAA", upper case.
  std::string ToHex() const;
};

// A rectangle of the user interface, in design pixels with y down: its top left corner and size.
struct Rect {
  float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  Rect Intersect(const Rect& o) const;
};

// Linear blend of every channel; `t` is clamped to 0..1.
Color Lerp(Color from, Color to, float t);

constexpr float kDegToRad = 3.14159265358979f / 180.f;

}  // namespace meme
