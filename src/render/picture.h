// Pictures drawn from code: a small anti-aliased canvas for the game's flat, outlined sticker look.
// Nothing here touches SDL or files; the renderer uploads a finished Picture as a texture.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "core/math.h"

namespace meme {

// Straight (not premultiplied) RGBA, row by row from the top-left, `width * height` entries.
// Each uint32 holds one pixel whose bytes in memory are R, G, B, A on every machine (PackRgba does
// the packing), so the buffer can be handed to SDL as SDL_PIXELFORMAT_RGBA32 with a pitch of
// `width * 4` as it is.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// The byte order of a pixel in memory is R, G, B, A, whatever the machine's endianness.
uint32_t PackRgba(std::array<uint8_t, 4> rgba);
std::array<uint8_t, 4> UnpackRgba(uint32_t pixel);
// The pixel at (x, y) as a colour; transparent outside the picture.
Color PixelColor(const Picture& picture, int x, int y);

// Every pixel takes `color`; alpha = source alpha * color.a. A hero not yet unlocked shows this way.
Picture Silhouette(const Picture& source, Color color);

// Shapes in pixels, y down, (0, 0) the top-left corner of the picture.
struct CircleShape {
  Vec2 center;
  float radius = 0.f;
};
struct EllipseShape {
  Vec2 center;
  Vec2 radii;
};
// radius 0 gives sharp corners; it is capped at half the shorter side.
struct RoundedRectShape {
  float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
  float radius = 0.f;
};
// A closed polygon, filled by the nonzero winding rule (so a self-crossing star is solid), either
// orientation. Fewer than 3 points draw nothing.
struct PolygonShape {
  std::vector<Vec2> points;
};
// A thick open line through the points, with round caps and joins. One point gives a dot.
struct PolylineShape {
  std::vector<Vec2> points;
  float width = 1.f;
};
using Shape = std::variant<CircleShape, EllipseShape, RoundedRectShape, PolygonShape, PolylineShape>;

// How a sticker is dressed: a dark outline around the shape and one soft shadow below it.
struct StickerStyle {
  float outline = 4.f;
  Color outlineColor = {27.f / 255.f, 27.f / 255.f, 47.f / 255.f, 1.f};  // #1b1b2f
  bool shadow = true;
  Vec2 shadowOffset = {0.f, 4.f};
  float shadowSoftness = 4.f;  // width of the shadow's blurred rim
  Color shadowColor = {0.f, 0.f, 0.f, 0.3f};
};

// Draws into its own Picture with anti-aliased edges (coverage from the distance to the edge at each
// pixel centre) and source-over blending. Strokes lie just inside the shape's edge, so a stroked
// shape never grows past its fill and a border drawn on rect [0, 0, w, h] stays on the picture.
class PictureCanvas {
 public:
  // A transparent picture; negative sizes count as 0.
  PictureCanvas(int width, int height);
  // Draws on top of an existing picture.
  explicit PictureCanvas(Picture start);

  const Picture& picture() const { return picture_; }
  // Hands the picture over; the canvas is left empty (0 x 0).
  Picture Release() { return std::exchange(picture_, Picture{}); }

  // Replaces every pixel, without blending.
  void Clear(Color color);

  void FillCircle(float cx, float cy, float radius, Color color);
  void FillRect(float x, float y, float w, float h, Color color);
  void FillPolygon(const std::vector<Vec2>& points, Color color);

  void StrokeRoundedRect(float x, float y, float w, float h, float radius, float width, Color color);
  // A thick line with round caps (not inset: the line's own width is what is drawn).
  void StrokeLine(Vec2 from, Vec2 to, float width, Color color);

  // Two-stop vertical gradient blended over the whole canvas, or over a (rounded) rect.
  void VerticalGradient(Color top, Color bottom);
  void VerticalGradient(const RoundedRectShape& area, Color top, Color bottom);

  void Fill(const Shape& shape, Color color);
  // A band of `width` just inside the shape's edge.
  void Stroke(const Shape& shape, float width, Color color);
  // Shadow, then the shape grown by the outline width in the outline colour, then the fill. The
  // outline and shadow reach outside the shape: leave them room on the canvas.
  void Sticker(const Shape& shape, Color fill, const StickerStyle& style = {});

 private:
  Picture picture_;
};

}  // namespace meme
