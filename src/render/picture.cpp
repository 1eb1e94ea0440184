#include "render/picture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace meme {

uint32_t PackRgba(std::array<uint8_t, 4> rgba) { return std::bit_cast<uint32_t>(rgba); }

std::array<uint8_t, 4> UnpackRgba(uint32_t pixel) { return std::bit_cast<std::array<uint8_t, 4>>(pixel); }

Color PixelColor(const Picture& picture, int x, int y) {
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return Color::Clear();
  const auto px = UnpackRgba(picture.pixels[static_cast<size_t>(y) * picture.width + x]);
  return {px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, px[3] / 255.f};
}

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

uint32_t Pack(Color c) { return PackRgba({ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}); }

// A colour made ready for blending many pixels: channels in 0..255, alpha in 0..1.
struct Source {
  float r, g, b, a;
  uint32_t opaque;  // the colour at full alpha, for fully covered pixels

  explicit Source(Color c)
      : r(std::clamp(c.r, 0.f, 1.f) * 255.f),
        g(std::clamp(c.g, 0.f, 1.f) * 255.f),
        b(std::clamp(c.b, 0.f, 1.f) * 255.f),
        a(std::clamp(c.a, 0.f, 1.f)),
        opaque(Pack({c.r, c.g, c.b, 1.f})) {}
};

uint8_t Round255(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f); }

// Source-over in straight alpha: colours are weighted by their alphas, then divided back out. The
// common cases (opaque or empty destination) skip the division.
inline void Blend(uint32_t& pixel, const Source& src, float coverage) {
  const float sa = src.a * coverage;
  if (sa <= 0.f) return;
  if (sa >= 1.f) {
    pixel = src.opaque;
    return;
  }
  const auto dst = UnpackRgba(pixel);
  if (dst[3] == 0) {
    pixel = PackRgba({Round255(src.r), Round255(src.g), Round255(src.b), Round255(sa * 255.f)});
    return;
  }
  if (dst[3] == 255) {
    const float keep = 1.f - sa;
    pixel = PackRgba({Round255(src.r * sa + dst[0] * keep), Round255(src.g * sa + dst[1] * keep),
                      Round255(src.b * sa + dst[2] * keep), 255});
    return;
  }
  const float dw = dst[3] / 255.f * (1.f - sa);
  const float outA = sa + dw;
  const float ks = sa / outA, kd = dw / outA;
  pixel = PackRgba({Round255(src.r * ks + dst[0] * kd), Round255(src.g * ks + dst[1] * kd),
                    Round255(src.b * ks + dst[2] * kd), Round255(outA * 255.f)});
}

// Every paint in these pictures varies only from top to bottom: a solid colour or a vertical
// gradient between two rows.
struct Paint {
  Color top, bottom;
  float y0 = 0.f, height = 1.f;

  static Paint Solid(Color c) { return {c, c}; }
  Color At(float y) const { return Lerp(top, bottom, (y - y0) / height); }
};

struct Bounds {
  float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
};

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// A segment with what the distance query needs worked out once per shape.
struct Segment {
  Vec2 a, e;
  float invLength2 = 0.f;

  Segment(Vec2 from, Vec2 to) : a(from), e(to - from) {
    const float ee = Dot(e, e);
    invLength2 = ee > 0.f ? 1.f / ee : 0.f;
  }
  float Distance2(Vec2 p) const {
    const Vec2 w = p - a;
    const float t = std::clamp(Dot(w, e) * invLength2, 0.f, 1.f);
    const Vec2 q = w - e * t;
    return Dot(q, q);
  }
};

Bounds PointBounds(const std::vector<Vec2>& points, float pad) {
  Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (Vec2 p : points) {
    b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  }
  return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
}

// Signed distance to the edge, negative inside, in pixels; `empty()` shapes draw nothing. Each one is
// a true distance (it changes by at most 1 px per px moved), which lets whole blocks be decided
// from their middle.
struct CircleSdf {
  const CircleShape& s;
  bool empty() const { return !(s.radius > 0.f); }
  Bounds bounds() const {
    return {s.center.x - s.radius, s.center.y - s.radius, s.center.x + s.radius, s.center.y + s.radius};
  }
  float operator()(Vec2 p) const { return (p - s.center).length() - s.radius; }
};

// The closest point on the ellipse is found by a few trig-free steps along its evolute; three
// steps land within 0.02 px, well inside what a pixel can show.
struct EllipseSdf {
  const EllipseShape& s;
  float a = s.radii.x, b = s.radii.y;
  float invA = a > 0.f ? 1.f / a : 0.f, invB = b > 0.f ? 1.f / b : 0.f;
  float focal = (a * a - b * b);

  bool empty() const { return !(a > 0.f && b > 0.f); }
  Bounds bounds() const { return {s.center.x - a, s.center.y - b, s.center.x + a, s.center.y + b}; }
  float operator()(Vec2 p) const {
    const float px = std::abs(p.x - s.center.x), py = std::abs(p.y - s.center.y);
    float tx = 0.70710678f, ty = 0.70710678f;
    for (int i = 0; i < 3; ++i) {
      // The centre of curvature at (a tx, b ty), and how far the point is from it.
      const float ex = focal * tx * tx * tx * invA;
      const float ey = -focal * ty * ty * ty * invB;
      const float r = Vec2{a * tx - ex, b * ty - ey}.length();
      const float q = Vec2{px - ex, py - ey}.length();
      const float k = q > 0.f ? r / q : 0.f;
      const Vec2 t{std::clamp(((px - ex) * k + ex) * invA, 0.f, 1.f),
                   std::clamp(((py - ey) * k + ey) * invB, 0.f, 1.f)};
      const float len = t.length();
      if (len <= 0.f) break;  // the centre of a circle: every direction is as near
      tx = t.x / len;
      ty = t.y / len;
    }
    const float d = Vec2{px - a * tx, py - b * ty}.length();
    return px * px * invA * invA + py * py * invB * invB < 1.f ? -d : d;
  }
};

struct RoundedRectSdf {
  const RoundedRectShape& s;
  bool empty() const { return !(s.w > 0.f && s.h > 0.f); }
  Bounds bounds() const { return {s.x, s.y, s.x + s.w, s.y + s.h}; }
  float operator()(Vec2 p) const {
    const Vec2 half{s.w * 0.5f, s.h * 0.5f};
    const float r = std::clamp(s.radius, 0.f, std::min(half.x, half.y));
    const float qx = std::abs(p.x - s.x - half.x) - half.x + r;
    const float qy = std::abs(p.y - s.y - half.y) - half.y + r;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
  }
};

struct PolygonSdf {
  const PolygonShape& s;
  std::vector<Segment> edges;

  explicit PolygonSdf(const PolygonShape& shape) : s(shape) {
    for (size_t i = 0, j = s.points.size() - 1; i < s.points.size(); j = i++) {
      edges.emplace_back(s.points[j], s.points[i]);
    }
  }
  bool empty() const { return s.points.size() < 3; }
  Bounds bounds() const { return PointBounds(s.points, 0.f); }
  // Distance to the nearest edge, signed by the winding number counted in the same pass.
  float operator()(Vec2 p) const {
    float best = std::numeric_limits<float>::max();
    int winding = 0;
    for (const Segment& edge : edges) {
      best = std::min(best, edge.Distance2(p));
      const float ay = edge.a.y, by = edge.a.y + edge.e.y;
      if (ay <= p.y) {
        if (by > p.y && Cross(edge.e, p - edge.a) > 0.f) ++winding;
      } else if (by <= p.y && Cross(edge.e, p - edge.a) < 0.f) {
        --winding;
      }
    }
    const float d = std::sqrt(best);
    return winding != 0 ? -d : d;
  }
};

struct PolylineSdf {
  const PolylineShape& s;
  std::vector<Segment> segments;

  explicit PolylineSdf(const PolylineShape& shape) : s(shape) {
    for (size_t i = 1; i < s.points.size(); ++i) segments.emplace_back(s.points[i - 1], s.points[i]);
    if (s.points.size() == 1) segments.emplace_back(s.points[0], s.points[0]);
  }
  bool empty() const { return s.points.empty() || !(s.width > 0.f); }
  Bounds bounds() const { return PointBounds(s.points, s.width * 0.5f); }
  float operator()(Vec2 p) const {
    float best = std::numeric_limits<float>::max();
    for (const Segment& segment : segments) best = std::min(best, segment.Distance2(p));
    return std::sqrt(best) - s.width * 0.5f;
  }
};

CircleSdf ToSdf(const CircleShape& s) { return {s}; }
EllipseSdf ToSdf(const EllipseShape& s) { return {s}; }
RoundedRectSdf ToSdf(const RoundedRectShape& s) { return {s}; }
PolygonSdf ToSdf(const PolygonShape& s) { return PolygonSdf(s); }
PolylineSdf ToSdf(const PolylineShape& s) { return PolylineSdf(s); }

// How much of a pixel is covered, given the signed distance at its centre. For a straight edge,
// 0.5 - d is the exact covered fraction of a pixel-wide box filter.
struct Coverage {
  enum class Kind { kFill, kInnerBand, kSoft } kind = Kind::kFill;
  float width = 0.f;  // band width or shadow softness

  // How far outside the shape's bounds coverage can still be non-zero.
  float reach() const { return kind == Kind::kSoft ? width * 0.5f + 1.f : 1.f; }

  float operator()(float d) const {
    switch (kind) {
      case Kind::kInnerBand:
        // A band narrower than a pixel must not come out as dark as a full pixel.
        return std::clamp(0.5f - (std::abs(d + width * 0.5f) - width * 0.5f), 0.f, std::min(width, 1.f));
      case Kind::kSoft: {
        const float t = std::clamp(0.5f - d / width, 0.f, 1.f);
        return t * t * (3.f - 2.f * t);
      }
      case Kind::kFill:
        break;
    }
    return std::clamp(0.5f - d, 0.f, 1.f);
  }

  // The coverage shared by every distance in [lo, hi], if there is one: a block whose pixels all lie
  // there needs no per-pixel work.
  std::optional<float> Uniform(float lo, float hi) const {
    const float edge = kind == Kind::kSoft ? width * 0.5f : 0.5f;
    if (lo >= edge) return 0.f;
    if (kind != Kind::kInnerBand) return hi <= -edge ? std::optional<float>(1.f) : std::nullopt;
    if (hi <= -width - 0.5f) return 0.f;
    if (lo >= -width + 0.5f && hi <= -0.5f) return 1.f;
    return std::nullopt;
  }
};

// Room for the rounding of the distances (and the ellipse's few steps) when deciding whole blocks.
constexpr float kBlockSlack = 0.05f;
constexpr int kTile = 4;

// One pass over a shape: moved by `offset`, grown outwards by `grow` pixels.
struct Layer {
  Vec2 offset{};
  float grow = 0.f;
  Coverage coverage{};
  Paint paint{};
  // Set when the shape grown by this much is painted opaque right after (a sticker's shadow under
  // its outline): pixels certain to end up under it are skipped.
  std::optional<float> coveredLaterByGrow{};
};

// Blocks that lie wholly inside or outside the edge are filled or skipped at once; the others are
// split in four down to tiles, and only tiles that the edge crosses are worked out pixel by pixel.
template <class Sdf>
class Rasterizer {
 public:
  Rasterizer(Picture& pic, const Sdf& sdf, const Layer& layer) : pic_(pic), sdf_(sdf), layer_(layer) {
    if (layer.paint.top == layer.paint.bottom) solid_.emplace(layer.paint.top);
  }

  void Run() {
    const Bounds b = sdf_.bounds();
    const Vec2 offset = layer_.offset;
    const float pad = layer_.grow + layer_.coverage.reach();
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x0 + offset.x - pad)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y0 + offset.y - pad)));
    const int x1 = std::min(pic_.width, static_cast<int>(std::ceil(b.x1 + offset.x + pad)));
    const int y1 = std::min(pic_.height, static_cast<int>(std::ceil(b.y1 + offset.y + pad)));
    if (x0 < x1 && y0 < y1) Block(x0, y0, x1, y1);
  }

 private:
  float Distance(Vec2 p) const { return sdf_(p - layer_.offset) - layer_.grow; }

  void Block(int x0, int y0, int x1, int y1) {
    // Every pixel centre of the block lies within `reach` of its middle, so its distance lies within
    // `reach` of the middle's.
    const Vec2 middle{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    const Vec2 span{static_cast<float>(x1 - x0 - 1), static_cast<float>(y1 - y0 - 1)};
    const float reach = span.length() * 0.5f + kBlockSlack;
    if (layer_.coveredLaterByGrow && sdf_(middle) - *layer_.coveredLaterByGrow + reach <= -0.5f) return;
    const float d = Distance(middle);
    const auto uniform = layer_.coverage.Uniform(d - reach, d + reach);
    if (uniform) {
      if (*uniform > 0.f) Pixels(x0, y0, x1, y1, uniform);
    } else if (x1 - x0 <= kTile && y1 - y0 <= kTile) {
      Pixels(x0, y0, x1, y1, std::nullopt);
    } else {
      const int xm = x1 - x0 > kTile ? (x0 + x1) / 2 : x1;
      const int ym = y1 - y0 > kTile ? (y0 + y1) / 2 : y1;
      Block(x0, y0, xm, ym);
      if (xm < x1) Block(xm, y0, x1, ym);
      if (ym < y1) Block(x0, ym, xm, y1);
      if (xm < x1 && ym < y1) Block(xm, ym, x1, y1);
    }
  }

  // Blends the paint into [x0, x1) x [y0, y1) by the coverage at each pixel centre, or by `uniform`.
  void Pixels(int x0, int y0, int x1, int y1, std::optional<float> uniform) {
    for (int y = y0; y < y1; ++y) {
      uint32_t* row = pic_.pixels.data() + static_cast<size_t>(y) * pic_.width;
      const Source src = solid_ ? *solid_ : Source(layer_.paint.At(y + 0.5f));
      if (uniform && src.a * *uniform >= 1.f) {
        std::fill(row + x0, row + x1, src.opaque);
        continue;
      }
      for (int x = x0; x < x1; ++x) {
        const float c = uniform ? *uniform : layer_.coverage(Distance(Vec2{x + 0.5f, y + 0.5f}));
        if (c > 0.f) Blend(row[x], src, c);
      }
    }
  }

  Picture& pic_;
  const Sdf& sdf_;
  const Layer& layer_;
  std::optional<Source> solid_;  // worked out once when the paint does not change down the rows
};

void DrawShape(Picture& pic, const Shape& shape, const Layer& layer) {
  std::visit(
      [&](const auto& s) {
        const auto sdf = ToSdf(s);
        if (!sdf.empty()) Rasterizer(pic, sdf, layer).Run();
      },
      shape);
}

}  // namespace

Picture Silhouette(const Picture& source, Color color) {
  Picture out = source;
  const uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b);
  const float a = std::clamp(color.a, 0.f, 1.f);
  for (uint32_t& px : out.pixels) {
    px = PackRgba({r, g, b, static_cast<uint8_t>(UnpackRgba(px)[3] * a + 0.5f)});
  }
  return out;
}

PictureCanvas::PictureCanvas(int width, int height) {
  picture_.width = std::max(0, width);
  picture_.height = std::max(0, height);
  picture_.pixels.assign(static_cast<size_t>(picture_.width) * picture_.height, 0u);
}

PictureCanvas::PictureCanvas(Picture start) : picture_(std::move(start)) {
  // A picture whose buffer disagrees with its size would send the rasterizer out of bounds.
  picture_.width = std::max(0, picture_.width);
  picture_.height = std::max(0, picture_.height);
  picture_.pixels.resize(static_cast<size_t>(picture_.width) * picture_.height, 0u);
}

void PictureCanvas::Clear(Color color) {
  std::fill(picture_.pixels.begin(), picture_.pixels.end(), Pack(color));
}

void PictureCanvas::FillCircle(float cx, float cy, float radius, Color color) {
  Fill(CircleShape{{cx, cy}, radius}, color);
}

void PictureCanvas::FillRect(float x, float y, float w, float h, Color color) {
  Fill(RoundedRectShape{x, y, w, h, 0.f}, color);
}

void PictureCanvas::FillPolygon(const std::vector<Vec2>& points, Color color) {
  Fill(PolygonShape{points}, color);
}

void PictureCanvas::StrokeRoundedRect(float x, float y, float w, float h, float radius, float width,
                                      Color color) {
  Stroke(RoundedRectShape{x, y, w, h, radius}, width, color);
}

void PictureCanvas::StrokeLine(Vec2 from, Vec2 to, float width, Color color) {
  Fill(PolylineShape{{from, to}, width}, color);
}

void PictureCanvas::VerticalGradient(Color top, Color bottom) {
  VerticalGradient(RoundedRectShape{0.f, 0.f, static_cast<float>(picture_.width),
                                    static_cast<float>(picture_.height), 0.f},
                   top, bottom);
}

void PictureCanvas::VerticalGradient(const RoundedRectShape& area, Color top, Color bottom) {
  if (!(area.h > 0.f)) return;
  DrawShape(picture_, area, {.paint = {top, bottom, area.y, area.h}});
}

void PictureCanvas::Fill(const Shape& shape, Color color) {
  DrawShape(picture_, shape, {.paint = Paint::Solid(color)});
}

void PictureCanvas::Stroke(const Shape& shape, float width, Color color) {
  if (!(width > 0.f)) return;
  DrawShape(picture_, shape, {.coverage = {Coverage::Kind::kInnerBand, width}, .paint = Paint::Solid(color)});
}

void PictureCanvas::Sticker(const Shape& shape, Color fill, const StickerStyle& style) {
  const float outline = std::max(0.f, style.outline);
  const bool hasOutline = outline > 0.f;
  if (style.shadow) {
    Layer shadow{.offset = style.shadowOffset, .grow = outline, .paint = Paint::Solid(style.shadowColor)};
    if (style.shadowSoftness > 0.f) shadow.coverage = {Coverage::Kind::kSoft, style.shadowSoftness};
    if ((hasOutline ? style.outlineColor : fill).a >= 1.f) shadow.coveredLaterByGrow = outline;
    DrawShape(picture_, shape, shadow);
  }
  if (hasOutline) DrawShape(picture_, shape, {.grow = outline, .paint = Paint::Solid(style.outlineColor)});
  Fill(shape, fill);
}

}  // namespace meme
