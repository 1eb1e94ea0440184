/*
 * Paints hero portraits, locked silhouettes and boxes from flat shapes laid out in a 256-unit
 * square. The words of a look are first read into a Hero, whose small variations come from its
 * index, so the same look gives the same picture again. A Pen scales the shapes to pixels and adds
 * outlines, and the figure is painted back to front, as later shapes cover earlier ones. Portraits
 * end with passes over the pixels: sepia for old memes, then the round edge. Boxes use the same
 * pen but skip those passes.
 */
#include "menu/hero_portraits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>

namespace meme {

namespace {

// ---------------------------------------------------------------------------------------------------
// Colours

constexpr Color Rgb(uint32_t hex, float alpha = 1.f) {
  // Each pair of hex digits is shifted down, masked to 0 to 255 and divided to give 0 to 1.
  // 0xffc83d holds 255, 200 and 61, so it becomes about 1.0, 0.78 and 0.24.
  return {static_cast<float>((hex >> 16) & 255u) / 255.f, static_cast<float>((hex >> 8) & 255u) / 255.f,
          static_cast<float>(hex & 255u) / 255.f, alpha};
}

constexpr Color kInk = Rgb(0x1b1b2f);
constexpr Color kWhite = Rgb(0xffffff);
constexpr Color kGold = Rgb(0xffc83d);
constexpr Color kGoldDeep = Rgb(0xe8962e);
constexpr Color kPink = Rgb(0xff7aa2);
constexpr Color kTonguePink = Rgb(0xff6f91);
constexpr Color kMouth = Rgb(0x7a2640);
constexpr Color kRed = Rgb(0xef476f);
constexpr Color kSteel = Rgb(0x3d4260);
constexpr Color kLockedFigure = Rgb(0x0b0f1e);
constexpr Color kLockedDisc = Rgb(0x2b3152);

// Blends towards `other` but keeps the first colour's alpha.
Color Mix(Color c, Color other, float t) {
  Color m = Lerp(c, other, t);
  m.a = c.a;
  return m;
}
// Darkens towards the ink colour rather than black, so shaded parts stay in tone with the
// outlines. k is the share of ink: 0 changes nothing and 1 gives pure ink.
Color Shade(Color c, float k) { return Mix(c, kInk, k); }
Color Tint(Color c, float k) { return Mix(c, kWhite, k); }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color Opaque(Color c) { return WithAlpha(c, 1.f); }
// Weighted brightness from 0 to 1. The three weights add up to 1, so white gives 1.
float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
// Sum of the three channel differences: 0 for equal colours, 3 for black against white. Alpha does
// not count. The limits 0.6 for hair and 0.3 for the bow are on this scale.
float Distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Prop colours are picked from these so a cap or a cape never melts into the shirt or the disc.
constexpr std::array<Color, 6> kPropPalette = {Rgb(0xff5d73), Rgb(0xffc83d), Rgb(0x3ddc97),
                                               Rgb(0x4d9de0), Rgb(0x9b5de5), Rgb(0xff8c42)};

Color Contrasting(Color avoidA, Color avoidB) {
  Color best = kPropPalette[0];
  // Lower than any real score, so the first palette colour is accepted at once.
  float bestScore = -1.f;
  for (Color c : kPropPalette) {
    // A colour is only as good as its distance to the nearer of the two colours to avoid, so being
    // far from one does not make up for being close to the other. The strict comparison below lets
    // the earlier palette entry win a tie.
    const float score = std::min(Distance(c, avoidA), Distance(c, avoidB));
    if (score > bestScore) {
      bestScore = score;
      best = c;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------------------------------
// Geometry in the 256-unit design space

Vec2 Dir(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

CircleShape Circle(float x, float y, float r) { return {{x, y}, r}; }
CircleShape Circle(Vec2 c, float r) { return {c, r}; }
RoundedRectShape Box(float x, float y, float w, float h, float r = 0.f) { return {x, y, w, h, r}; }
// An oval drawn as a capsule: a rounded rect costs a fraction of a true ellipse, and in this flat
// style the difference does not show.
RoundedRectShape Oval(Vec2 c, float rx, float ry) {
  // The corner radius is the smaller half-size, which rounds the short ends fully: rx 16 and ry 8
  // give a 32 by 16 box with radius 8.
  return {c.x - rx, c.y - ry, 2.f * rx, 2.f * ry, std::min(rx, ry)};
}
// A box given by its centre.
RoundedRectShape BoxAt(Vec2 c, float w, float h, float r = 0.f) {
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h, r};
}

// Gives steps + 1 points, both ends included. As y points down, growing angles run clockwise on
// screen: 0 is right, 90 down, 180 left and 270 up. A full turn repeats its first point at the
// end, so code that needs a loop without a double point has to drop the last one.
std::vector<Vec2> EllipseArc(Vec2 c, Vec2 radii, float from, float to, int steps) {
  std::vector<Vec2> points;
  points.reserve(static_cast<size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const Vec2 d = Dir(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
    points.push_back({c.x + d.x * radii.x, c.y + d.y * radii.y});
  }
  return points;
}

// Local points turned by `degrees` and moved to `at`: props are drawn around their own origin.
std::vector<Vec2> Place(std::vector<Vec2> points, Vec2 at, float degrees = 0.f, float scale = 1.f) {
  // Scaled and turned around the local origin before the move. Moved first, the shape would swing
  // around the picture's corner instead of its own middle.
  for (Vec2& p : points) p = at + (p * scale).rotated(degrees);
  return points;
}

// A tilted oval as a polygon. Every edge adds to the cost of drawing it, so small ones get fewer.
PolygonShape TurnedOval(Vec2 c, float rx, float ry, float degrees) {
  // About one point per unit of the longer half-size, kept between 12 and 24: a 13 by 6 oval gets
  // 13 points and a 27 by 15 one gets 24.
  const int steps = std::clamp(static_cast<int>(std::max(rx, ry)), 12, 24);
  PolygonShape oval{EllipseArc({0.f, 0.f}, {rx, ry}, 0.f, 360.f, steps)};
  // The full turn ends on the point it started from; left in, it would add an edge of no length.
  oval.points.pop_back();
  oval.points = Place(std::move(oval.points), c, degrees);
  return oval;
}

// Switches between the outer and inner radius every 180 / tips degrees, so five tips give ten
// points 36 degrees apart. The default start of -90 puts the first tip straight up.
PolygonShape StarPoints(Vec2 c, float outer, float inner, int tips, float degrees = -90.f) {
  PolygonShape star;
  for (int i = 0; i < tips * 2; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    star.points.push_back(c + Dir(degrees + 180.f * static_cast<float>(i) / static_cast<float>(tips)) * r);
  }
  return star;
}

// A quadratic curve from `a` to `b` pulled towards `pull`.
std::vector<Vec2> Curve(Vec2 a, Vec2 pull, Vec2 b, int steps = 10) {
  std::vector<Vec2> points;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    // The three weights add up to 1. At t = 0 and t = 1 the curve lies on `a` and `b`; halfway
    // they are 0.25, 0.5 and 0.25, so the curve goes only half of the way towards `pull` and does
    // not touch it.
    points.push_back(a * ((1.f - t) * (1.f - t)) + pull * (2.f * t * (1.f - t)) + b * (t * t));
  }
  return points;
}

// The band between two matching rows of points, as overlapping pieces of a few edges each: one
// polygon with many edges costs many times more to draw than the same area in small pieces, and the
// overlap keeps the seams from showing once the pieces are drawn as one group.
std::vector<Shape> Strip(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, size_t steps = 3) {
  std::vector<Shape> pieces;
  // The rows are paired by index, so points past the end of the shorter row are left out.
  const size_t n = std::min(outer.size(), inner.size());
  for (size_t first = 0; first + 1 < n; first += steps) {
    // Each piece runs one edge into the next. With 8 points and 3 steps the pieces cover points 0
    // to 4, 3 to 7 and 6 to 7.
    const size_t last = std::min(first + steps + 1, n - 1);
    PolygonShape piece;
    for (size_t i = first; i <= last; ++i) piece.points.push_back(outer[i]);
    // Goes back along the inner row, so the piece closes without crossing itself. Testing before
    // the decrement lets the unsigned index get down to 0 and still end the loop.
    for (size_t i = last + 1; i-- > first;) piece.points.push_back(inner[i]);
    pieces.emplace_back(std::move(piece));
  }
  return pieces;
}

std::vector<Vec2> Joined(std::vector<Vec2> first, const std::vector<Vec2>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// ---------------------------------------------------------------------------------------------------
// The pen: draws design-space shapes on the canvas at the picture's scale

constexpr float kOutline = 4.f;
constexpr float kThinOutline = 3.f;
constexpr float kThinnestPx = 1.2f;  // below this lines and outlines fade out at list-row sizes

// Drawing cost goes with the pixels near a shape's edge times what its distance costs there: a circle
// or a rounded rect is cheap, an ellipse dearer, a polygon dearer with every edge. So the pen draws
// the outline of an ellipse or a long polygon as short overlapping lines along its edge (one cheap
// pass instead of a dear one) and only then fills the shape.
//
// A pen made with a single colour draws every opaque thing in it, outlines included, and leaves out
// see-through touches and shadows: that is how a hero's locked silhouette is drawn.
class Pen {
 public:
  // The pen keeps a reference, so the canvas must outlive it. Several pens may work on one canvas,
  // as the locked portrait does.
  Pen(PictureCanvas& canvas, float scale, std::optional<Color> only = std::nullopt)
      : canvas_(canvas), scale_(scale), only_(only) {}

  void Sticker(const Shape& shape, Color fill, float outline = kOutline, bool shadow = false) {
    // Two routes to the same look. Shapes without an edge loop go to the canvas in one call with
    // shadow, outline and fill. The others get these as separate passes in that order, because
    // each covers part of the one before.
    const Shape scaled = Scaled(shape);
    const StickerStyle style = Style(outline, shadow);
    const std::vector<Vec2> edge = EdgeLoop(scaled);
    if (edge.empty()) {
      if (const auto paint = Paint(fill)) canvas_.Sticker(scaled, *paint, style);
      return;
    }
    if (style.shadow) CastShadow(scaled, style);
    if (style.outline > 0.f) OutlineLoop(edge, style.outline, style.outlineColor);
    PaintShape(scaled, fill);
  }
  void Fill(const Shape& shape, Color color) { PaintShape(Scaled(shape), color); }
  void Stroke(const Shape& shape, float width, Color color) {
    if (const auto paint = Paint(color)) {
      // The floor keeps thin lines visible in small pictures: a 2-unit line at scale 0.25 would be
      // 0.5 pixels wide and is drawn 1.2 wide.
      canvas_.Stroke(Scaled(shape), std::max(width * scale_, kThinnestPx), *paint);
    }
  }
  void Line(const std::vector<Vec2>& points, float width, Color color) {
    DrawLine(Scaled(points), std::max(width * scale_, kThinnestPx), color);
  }
  // An outlined line, like a brow or a strap.
  void InkedLine(const std::vector<Vec2>& points, float width, Color color, float outline = kThinOutline) {
    const std::vector<Vec2> scaled = Scaled(points);
    const StickerStyle style = Style(outline, false);
    if (style.outline > 0.f) DrawLine(scaled, width * scale_ + 2.f * style.outline, style.outlineColor);
    DrawLine(scaled, width * scale_, color);
  }
  // Shapes outlined as one piece: every outline first, then every fill, so no seams show inside.
  void Group(const std::vector<Shape>& shapes, Color fill, float outline = kOutline) {
    // With both rows empty Band has no strip to draw and treats the shapes alone.
    Band({}, {}, fill, shapes, outline);
  }
  // The band between two rows of points (hair, a cap) and any extra shapes, as one outlined piece.
  // The band is outlined once along its whole edge and filled in small overlapping pieces.
  void Band(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color fill,
            const std::vector<Shape>& extra = {}, float outline = kOutline, size_t steps = 3) {
    const StickerStyle style = Style(outline, false);
    if (!outer.empty()) {
      std::vector<Vec2> loop = outer;
      // Out along the outer row and back along the reversed inner one gives a single closed loop
      // around the band.
      loop.insert(loop.end(), inner.rbegin(), inner.rend());
      OutlineLoop(Scaled(loop), style.outline, style.outlineColor);
    }
    std::vector<Shape> scaled;
    for (const Shape& s : extra) scaled.push_back(Scaled(s));
    for (const Shape& s : scaled) {
      // Three ways to outline an extra shape: circles and rounded boxes are filled once in a grown
      // size, ellipses and polygons of more than six points get a line along their edge, and the
      // rest go to the canvas as a sticker in the outline colour. Whatever this fills inside the
      // shape is covered by the fills below.
      if (const auto grown = Grown(s, style.outline)) {
        PaintShape(*grown, style.outlineColor);
      } else if (const std::vector<Vec2> edge = EdgeLoop(s); !edge.empty()) {
        OutlineLoop(edge, style.outline, style.outlineColor);
      } else {
        canvas_.Sticker(s, style.outlineColor, style);
      }
    }
    for (const Shape& piece : Strip(outer, inner, steps)) PaintShape(Scaled(piece), fill);
    for (const Shape& s : scaled) PaintShape(s, fill);
  }
  // Only the soft shadow a sticker of this shape would cast. A stand-in of a plain shape is enough
  // where the shadow mostly hides under the sticker, and far cheaper.
  void Shadow(const Shape& shape, float outline = kOutline) {
    const StickerStyle style = Style(outline, true);
    // A one-colour pen casts nothing here, as Style has turned the shadow off for it.
    if (style.shadow) CastShadow(Scaled(shape), style);
  }

 private:
  // The colour to draw in, or nothing when a one-colour pen leaves the thing out.
  std::optional<Color> Paint(Color c) const {
    if (!only_) return c;
    if (c.a < 1.f) return std::nullopt;
    // The asked colour is replaced as a whole, so overlapping parts of a figure run together into
    // one flat shape.
    return only_;
  }
  void PaintShape(const Shape& scaled, Color color) {
    if (const auto paint = Paint(color)) canvas_.Fill(scaled, *paint);
  }

  StickerStyle Style(float outline, bool shadow) const {
    StickerStyle style;
    // Units become pixels here. Zero stays zero and means no outline, while a positive width gets
    // the floor: 4 units at scale 0.25 would be 1 pixel and become 1.2.
    style.outline = outline > 0.f ? std::max(outline * scale_, kThinnestPx) : 0.f;
    // A one-colour pen outlines in its own colour, so the outline widens the silhouette instead of
    // drawing a ring around each part.
    style.outlineColor = only_.value_or(style.outlineColor);
    style.shadow = shadow && !only_;
    style.shadowOffset = {0.f, 5.f * scale_};
    style.shadowSoftness = std::max(6.f * scale_, 1.f);
    style.shadowColor = {0.f, 0.f, 0.f, 0.22f};
    return style;
  }

  // The canvas only casts shadows under stickers, and still fills the (here invisible) sticker after:
  // without an outline that is one empty pass, not two. Plain shapes are grown by the outline
  // instead; a polygon's shadow is the outline's width smaller, which nobody can tell.
  void CastShadow(const Shape& scaled, StickerStyle style) {
    const Shape under = Grown(scaled, style.outline).value_or(scaled);
    // The style is a copy, so the caller still has its outline width for the pass that follows.
    style.outline = 0.f;
    canvas_.Sticker(under, Color::Clear(), style);
  }

  // The edge of an ellipse or of a polygon with many points, in picture pixels; empty for shapes the
  // canvas outlines cheaply itself.
  static std::vector<Vec2> EdgeLoop(const Shape& scaled) {
    if (const auto* e = std::get_if<EllipseShape>(&scaled)) {
      std::vector<Vec2> loop = EllipseArc(e->center, e->radii, 0.f, 360.f, 48);
      // DrawLine closes the loop itself, so the repeated last point has to go.
      loop.pop_back();
      return loop;
    }
    const auto* polygon = std::get_if<PolygonShape>(&scaled);
    // Polygons of up to six points stay with the canvas. A triangle is outlined there, while a
    // five-tipped star with its ten points gets its edge drawn as lines.
    return polygon && polygon->points.size() > 6 ? polygon->points : std::vector<Vec2>{};
  }

  // A long line in pieces of a few segments; the round ends overlap, which only an opaque colour hides.
  void DrawLine(const std::vector<Vec2>& points, float widthPx, Color color, bool closed = false) {
    const auto paint = Paint(color);
    if (!paint) return;
    constexpr size_t kSegments = 4;
    const size_t n = points.size();
    // A closed loop has as many segments as points, an open line one fewer. With no points n - 1
    // wraps to a huge number, but the n < 2 test below comes first and sends that case to the
    // short route.
    const size_t segments = closed ? n : n - 1;
    if (n < 2 || paint->a < 1.f || segments <= kSegments) {
      std::vector<Vec2> all = points;
      if (closed && n > 0) all.push_back(points.front());
      canvas_.Fill(PolylineShape{std::move(all), widthPx}, *paint);
      return;
    }
    for (size_t first = 0; first < segments; first += kSegments) {
      PolylineShape piece{{}, widthPx};
      const size_t last = std::min(first + kSegments, segments);
      // Each piece starts on the point where the one before it ended, so ten segments become
      // pieces of 4, 4 and 2. The modulo brings the last index of a closed loop, n, back to point
      // 0.
      for (size_t i = first; i <= last; ++i) piece.points.push_back(points[i % n]);
      canvas_.Fill(piece, *paint);
    }
  }

  // A line of twice the outline width centred on the edge: the fill drawn next covers its inner half.
  void OutlineLoop(const std::vector<Vec2>& loop, float outlinePx, Color color) {
    DrawLine(loop, 2.f * outlinePx, color, true);
  }

  // Adds the same margin on each side. The corner radius grows with it, which keeps the margin
  // even around the corners. Other shapes cannot be grown this simply and give nothing, so callers
  // need a second way for them.
  static std::optional<Shape> Grown(const Shape& shape, float by) {
    if (const auto* c = std::get_if<CircleShape>(&shape)) return CircleShape{c->center, c->radius + by};
    if (const auto* r = std::get_if<RoundedRectShape>(&shape)) {
      return RoundedRectShape{r->x - by, r->y - by, r->w + 2.f * by, r->h + 2.f * by, r->radius + by};
    }
    return std::nullopt;
  }

  // Design units turn into pixels by the scale alone; the origin stays in the top left corner.
  Vec2 P(Vec2 p) const { return p * scale_; }
  std::vector<Vec2> Scaled(std::vector<Vec2> points) const {
    for (Vec2& p : points) p = P(p);
    return points;
  }
  Shape Scaled(const Shape& shape) const {
    // Picks the ScaledShape overload for the shape type held and wraps the result again. A new
    // shape type needs its own overload before this compiles.
    return std::visit([this](const auto& s) { return Shape(ScaledShape(s)); }, shape);
  }
  CircleShape ScaledShape(const CircleShape& s) const { return {P(s.center), s.radius * scale_}; }
  EllipseShape ScaledShape(const EllipseShape& s) const { return {P(s.center), s.radii * scale_}; }
  RoundedRectShape ScaledShape(const RoundedRectShape& s) const {
    return {s.x * scale_, s.y * scale_, s.w * scale_, s.h * scale_, s.radius * scale_};
  }
  PolygonShape ScaledShape(const PolygonShape& s) const { return {Scaled(s.points)}; }
  PolylineShape ScaledShape(const PolylineShape& s) const { return {Scaled(s.points), s.width * scale_}; }

  PictureCanvas& canvas_;
  float scale_;
  std::optional<Color> only_;
};

// ---------------------------------------------------------------------------------------------------
// Whole-picture passes

// The same byte order as PackRgba and UnpackRgba, but inlined: the passes below run per pixel.
std::array<uint8_t, 4> Channels(uint32_t pixel) { return std::bit_cast<std::array<uint8_t, 4>>(pixel); }
uint32_t Pixel(std::array<uint8_t, 4> rgba) { return std::bit_cast<uint32_t>(rgba); }

// Straight-alpha source-over of one pixel onto another, the top one's alpha scaled by `cover`.
uint32_t Over(uint32_t bottom, std::array<uint8_t, 4> top, float cover) {
  const float sa = top[3] / 255.f * cover;
  // After these two tests sa lies between 0 and 1 without touching either, so outA cannot be zero
  // in the division below.
  if (sa <= 0.f) return bottom;
  if (sa >= 1.f) return Pixel(top);
  const auto dst = Channels(bottom);
  const float da = dst[3] / 255.f * (1.f - sa), outA = sa + da;
  std::array<uint8_t, 4> out{};
  // Colours are weighted by their share of alpha and divided by the total, as straight alpha
  // needs; the added 0.5 rounds to the nearest byte. White at half cover over opaque black gives
  // sa and da 0.5 and outA 1, so each channel becomes 128.
  for (size_t c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((top[c] * sa + dst[c] * da) / outA + 0.5f);
  out[3] = static_cast<uint8_t>(outA * 255.f + 0.5f);
  return Pixel(out);
}

std::array<uint8_t, 4> Bytes(Color c) {
  // Clamped before the conversion, because a float outside the byte's range has no defined result
  // there. 0.5 becomes 128.
  const auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Where a row crosses a circle: the x range inside it, empty when the row misses it.
std::pair<int, int> RowSpan(const Picture& picture, Vec2 center, float radius, int y) {
  const float dy = std::abs(static_cast<float>(y) + 0.5f - center.y);
  // A negative radius ends here too, since dy is not below zero. FinishDisc can ask for one when
  // the rings reach deeper than a small disc's middle.
  if (!(dy < radius)) return {0, 0};
  const float half = std::sqrt(radius * radius - dy * dy);
  // Rounded outwards to whole pixels, so partly covered ones are included, and clamped to the
  // picture. The second number is one past the last pixel.
  return {std::clamp(static_cast<int>(std::floor(center.x - half)), 0, picture.width),
          std::clamp(static_cast<int>(std::ceil(center.x + half)), 0, picture.width)};
}

// A ring just inside the disc's edge, in picture pixels: `inset` from the edge to the ring's outer side.
struct RimBand {
  float inset = 0.f, width = 0.f;
  Color color;
};

// Finishes the round sticker in one pass over the pixels near its edge: the rim's rings, then
// everything outside the disc cut away with an anti-aliased edge. Rings drawn as shapes would cost the
// canvas a pass over the whole disc each.
// A ring of the rim, ready for the per-pixel pass: radii, the cover of a fully covered pixel, colour.
struct Ring {
  // `most` is below 1 only for a ring thinner than a pixel, which can cover no more than its width
  // of one.
  float inner, outer, most;
  std::array<uint8_t, 4> ink;
};

// One pixel near the edge, `d` pixels from the middle: painted with the rings, then faded past the edge.
uint32_t RimPixel(uint32_t px, float d, float radius, const std::vector<Ring>& rings) {
  // Rings are laid on in list order, so a later one covers an earlier one where they overlap.
  for (const Ring& ring : rings) {
    // The distance to the nearer edge of the ring plus half a pixel gives the covered share: 0.5
    // on the edge itself, 1 half a pixel inside and 0 half a pixel outside.
    const float cover = 0.5f + std::min(d - ring.inner, ring.outer - d);
    if (cover > 0.f) px = Over(px, ring.ink, std::min(cover, ring.most));
  }
  if (d <= radius - 0.5f) return px;
  auto rgba = Channels(px);
  // Alpha fades over one pixel: full at half a pixel inside the radius, half on the radius and
  // zero at half a pixel outside.
  rgba[3] = static_cast<uint8_t>(static_cast<float>(rgba[3]) * std::max(radius - d + 0.5f, 0.f) + 0.5f);
  return Pixel(rgba);
}

void FinishDisc(Picture& picture, Vec2 center, float radius, const std::vector<RimBand>& bands) {
  std::vector<Ring> rings;
  float reach = 1.f;
  for (const RimBand& band : bands) {
    rings.push_back({radius - band.inset - band.width, radius - band.inset, std::min(band.width, 1.f),
                     Bytes(band.color)});
    // How deep the per-pixel work must go from the edge. The extra pixel leaves room for the soft
    // inner side of a ring. A ring 11 pixels wide at inset 0 gives a reach of 12.
    reach = std::max(reach, band.inset + band.width + 1.f);
  }
  for (int y = 0; y < picture.height; ++y) {
    uint32_t* row = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
    // One pixel more than the radius, so the fading edge falls inside the span.
    const auto [outFrom, outTo] = RowSpan(picture, center, radius + 1.f, y);
    const auto [inFrom, inTo] = RowSpan(picture, center, radius - reach, y);
    std::fill(row, row + outFrom, 0u);
    // A row that misses the disc has the span 0 to 0: the fill above then does nothing and this
    // one clears the whole row.
    std::fill(row + std::max(outFrom, outTo), row + picture.width, 0u);
    const float dy = static_cast<float>(y) + 0.5f - center.y;
    for (int x = outFrom; x < outTo; ++x) {
      // Jumps from the first deep pixel to the first one behind them. Where the inner circle
      // misses the row, inFrom equals inTo and nothing is skipped.
      if (x == inFrom && inFrom < inTo) x = inTo;  // well inside the rings: nothing to do
      // The jump happens after the loop's own test, so the end has to be checked again before the
      // pixel is touched.
      if (x >= outTo) break;
      const float dx = static_cast<float>(x) + 0.5f - center.x;
      row[x] = RimPixel(row[x], std::sqrt(dx * dx + dy * dy), radius, rings);
    }
  }
}

// Old memes look like they were printed a while ago.
void Sepia(Picture& picture, float amount) {
  for (uint32_t& px : picture.pixels) {
    auto p = Channels(px);
    const float r = p[0], g = p[1], b = p[2];
    // The red weights add up to 1.351, so white would reach 344 without the cap. The blue ones add
    // up to just 0.937, and that shortfall gives the yellowish tone.
    const float sr = std::min(255.f, 0.393f * r + 0.769f * g + 0.189f * b);
    const float sg = std::min(255.f, 0.349f * r + 0.686f * g + 0.168f * b);
    const float sb = std::min(255.f, 0.272f * r + 0.534f * g + 0.131f * b);
    // `amount` goes from 0 for the old colour to 1 for the full tone. At 0.35 a white pixel keeps
    // 255 in red and drops to 249 in blue. Alpha is left as it was.
    p[0] = static_cast<uint8_t>(r + (sr - r) * amount + 0.5f);
    p[1] = static_cast<uint8_t>(g + (sg - g) * amount + 0.5f);
    p[2] = static_cast<uint8_t>(b + (sb - b) * amount + 0.5f);
    px = Pixel(p);
  }
}

// ---------------------------------------------------------------------------------------------------
// Reading a look

enum class Category { kRegular, kEpic, kLegendary, kCat, kOldMeme, kGachi, kTubers, kSchool, kAnime };
// The enums and the name tables below share one order, because Parse turns a table position
// straight into an enum value. A new value must go to the same place in both.
enum class Face { kRound, kOval, kSquare, kCat, kPear, kWide };
enum class Eyes { kDots, kBig, kSleepy, kAngry, kShiny, kGlasses, kSunglasses, kPixel, kWink };
enum class Mouth { kGrin, kSmile, kOpen, kFlat, kFrown, kSmirk, kTongue, kTeeth, kCat };
enum class Hair { kNone, kSpiky, kBun, kLong, kCurly, kMohawk, kBald, kFringe };
enum class Prop {
  kCap, kCrown, kHalo, kCape, kHeadband, kHeadset, kCamera, kPlay, kBackpack, kTie, kBow, kWhiskers, kEars,
  kTail, kMuscles, kBook, kPencil, kStar, kLightning, kGlow, kCoffee, kPhone, kScarf, kMonocle, kMustache,
  kBeard, kSweat, kBlush, kCount
};

constexpr std::array<std::string_view, 9> kCategoryNames = {"RegularHero", "EpicHero",    "LegendaryHero",
                                                            "CatHero",     "OldMemeHero", "GachiHero",
                                                            "TubersHero",  "SchoolHero",  "AnimeHero"};
constexpr std::array<std::string_view, 6> kFaceNames = {"round", "oval", "square", "cat", "pear", "wide"};
constexpr std::array<std::string_view, 9> kEyeNames = {"dots",    "big",        "sleepy", "angry", "shiny",
                                                       "glasses", "sunglasses", "pixel",  "wink"};
constexpr std::array<std::string_view, 9> kMouthNames = {"grin",  "smile",  "open",  "flat", "frown",
                                                         "smirk", "tongue", "teeth", "cat"};
constexpr std::array<std::string_view, 8> kHairNames = {"none",  "spiky",  "bun",  "long",
                                                        "curly", "mohawk", "bald", "fringe"};
// The size comes from kCount, so a name too many does not compile. A name too few does compile and
// leaves an empty text at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Prop::kCount)> kPropNames = {
    "cap",    "crown",    "halo",  "cape",    "headband", "headset", "camera", "play", "backpack",  "tie",
    "bow",    "whiskers", "ears",  "tail",    "muscles",  "book",    "pencil", "star", "lightning", "glow",
    "coffee", "phone",    "scarf", "monocle", "mustache", "beard",   "sweat",  "blush"};

// Looks for an exact match, with upper and lower case told apart. The position found becomes the
// enum value; an unknown word gives nothing and leaves the fallback to the caller.
template <class E, size_t N>
std::optional<E> Parse(std::string_view text, const std::array<std::string_view, N>& names) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == text) return static_cast<E>(i);
  }
  return std::nullopt;
}

// Scatters the bits so that neighbouring heroes get unrelated numbers. It keeps no state: equal
// input gives equal output, and that keeps the pictures repeatable.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

// Whether a design-space point lies inside a shape: lets the outline of a head made of several
// shapes be traced along rays.
bool Inside(const Shape& shape, Vec2 p) {
  struct Test {
    Vec2 p;
    bool operator()(const CircleShape& s) const { return (p - s.center).length() <= s.radius; }
    bool operator()(const EllipseShape& s) const {
      const Vec2 q{(p.x - s.center.x) / s.radii.x, (p.y - s.center.y) / s.radii.y};
      return q.x * q.x + q.y * q.y <= 1.f;
    }
    bool operator()(const RoundedRectShape& s) const {
      // qx and qy say how far the point lies beyond the box shrunk by its corner radius. Along a
      // side just one of them counts, in a corner the length of both. With width 100 and radius
      // 30, the middle has qx -20 and a point on the side has 30, which equals the radius and is
      // still inside.
      const float qx = std::abs(p.x - s.x - s.w * 0.5f) - s.w * 0.5f + s.radius;
      const float qy = std::abs(p.y - s.y - s.h * 0.5f) - s.h * 0.5f + s.radius;
      const Vec2 out{std::max(qx, 0.f), std::max(qy, 0.f)};
      return out.length() + std::min(std::max(qx, qy), 0.f) <= s.radius;
    }
    bool operator()(const PolygonShape& s) const {
      bool in = false;
      // j starts at the last point, so the edge that closes the polygon is tested too. With no
      // points size() - 1 wraps, but then the body does not run.
      for (size_t i = 0, j = s.points.size() - 1; i < s.points.size(); j = i++) {
        const Vec2 a = s.points[i], b = s.points[j];
        // Counts the edges that a ray to the right of p crosses; an odd count means inside. The
        // first test passes only edges whose ends lie on different sides of p's height, so b.y -
        // a.y is not zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
      }
      return in;
    }
    // An open line has no inside, so it adds nothing to a head's outline.
    bool operator()(const PolylineShape&) const { return false; }
  };
  return std::visit(Test{p}, shape);
}

// A head: a few plain shapes drawn as one sticker, and its outline as a distance from the centre in
// each direction (degrees, y down, so -90 is straight up), so hair, hats and bands hug any face.
struct Head {
  Vec2 center{128.f, 118.f};
  float a = 60.f, b = 60.f;  // half width and half height of the main shape, for placing features
  std::vector<Shape> parts;
  Shape shadow;  // a plain stand-in for the parts when casting the soft shadow

  float Radius(float degrees) const {
    const Vec2 d = Dir(degrees);
    // Halves the range 16 times between a point inside and one outside. For a half size of 60 the
    // range starts at 120 units and ends below 0.002. It relies on the centre lying inside the
    // parts and on the ray leaving them once; with a gap on the way it could settle on either
    // edge.
    float lo = 0.f, hi = 2.f * std::max(a, b);
    for (int i = 0; i < 16; ++i) {
      const float mid = (lo + hi) * 0.5f;
      const Vec2 p = center + d * mid;
      const bool in = std::any_of(parts.begin(), parts.end(), [p](const Shape& s) { return Inside(s, p); });
      (in ? lo : hi) = mid;
    }
    return lo;
  }
  // k scales the distance to the outline: 1 lies on it, 1.1 a tenth outside and 0.9 a tenth
  // inside.
  Vec2 At(float degrees, float k = 1.f) const { return center + Dir(degrees) * (Radius(degrees) * k); }
  std::vector<Vec2> Arc(float from, float to, float k, int steps) const {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
      points.push_back(At(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps), k));
    }
    return points;
  }
  // Half the head's width at height y, found on its right side.
  float HalfWidthAt(float y) const {
    // Searches the right side from the top at -90 to the chin at 90 degrees, taking y to grow with
    // the angle. Twelve halvings leave about 0.04 degrees. A height above the head ends at the
    // top, so the half width comes out near 0.
    float lo = -90.f, hi = 90.f;
    for (int i = 0; i < 12; ++i) {
      const float mid = (lo + hi) * 0.5f;
      (At(mid).y < y ? lo : hi) = mid;
    }
    return At(lo).x - center.x;
  }
  float Chin() const { return center.y + Radius(90.f); }
  // Features hang on the half sizes, not on fixed places, so they move with the face. For b = 60
  // the eyes lie 6 and the mouth 31.2 units below the centre.
  float EyeY() const { return center.y + 0.1f * b; }
  float EyeDx() const { return 0.4f * a + 2.f; }
  float MouthY() const { return center.y + 0.52f * b; }
};

// A look turned into typed values once, by Read. The drawing functions take it as const and work
// from it alone, so the portrait and the silhouette of a hero agree in shape.
struct Hero {
  Category category = Category::kRegular;
  Face face = Face::kRound;
  Eyes eyes = Eyes::kDots;
  Mouth mouth = Mouth::kSmile;
  Hair hair = Hair::kNone;
  // The same props as in `props`, kept as flags for quick tests. Read fills both together.
  std::array<bool, static_cast<size_t>(Prop::kCount)> has{};
  std::vector<Prop> props;  // in the order given, each once
  Color skin, background, accent, hairColor, shirt, propColor, iris;
  Head head;
  uint32_t seed = 0;

  bool Has(Prop p) const { return has[static_cast<size_t>(p)]; }
  // A repeatable fraction from 0 to 0.999. Each use has its own salt; with a shared one the head
  // size, the eye gap and the pattern would vary in step.
  float Jitter(uint32_t salt) const { return static_cast<float>(Hash(seed ^ salt) % 1000u) / 1000.f; }
  bool Broad() const { return category == Category::kGachi || Has(Prop::kMuscles); }
};

constexpr std::array<Color, 6> kHairColors = {Rgb(0x2b2233), Rgb(0x6b3f2a), Rgb(0xf2c14e),
                                              Rgb(0xd9662b), Rgb(0x3b4a7a), Rgb(0x9a8c98)};
constexpr std::array<Color, 6> kAnimeHair = {Rgb(0xff7eb6), Rgb(0x5bc0eb), Rgb(0xa06cd5),
                                             Rgb(0xffd23f), Rgb(0xff6f59), Rgb(0x3ddc97)};
constexpr std::array<Color, 5> kIrisColors = {Rgb(0x3a86ff), Rgb(0x8338ec), Rgb(0x06d6a0), Rgb(0xff006e),
                                              Rgb(0xfb8500)};

// Fluffy pointed cheeks on both sides of a cat's face.
void AddCheekTufts(Head& head) {
  for (float side : {-1.f, 1.f}) {
    for (float at : {6.f, 24.f}) {
      const auto edge = [&](float degrees, float k) {
        // Measured on the plain oval of a by b. At would also see the tufts already added and push
        // the next ones outwards. `side` mirrors x, so the same angles serve both cheeks.
        const Vec2 d = Dir(degrees);
        return head.center + Vec2{side * d.x * head.a * k, d.y * head.b * k};
      };
      // The base corners at 0.92 lie inside the oval, which joins tuft and face without a gap,
      // while the tip at 1.17 sticks out.
      head.parts.emplace_back(
          PolygonShape{{edge(at - 10.f, 0.92f), edge(at, 1.17f), edge(at + 10.f, 0.92f)}});
    }
  }
}

Head MakeHead(Face face, const Hero& hero) {
  // Heroes of the same build still differ a little from one another.
  const float grow = (hero.Jitter(11u) - 0.5f) * 4.f;
  // `grow` lies between -2 and 2 units and goes to both halves, so the build keeps nearly the same
  // proportions.
  const auto size = [&](float a, float b) { return std::pair{a + grow, b + grow}; };
  Head head;
  switch (face) {
    case Face::kRound: std::tie(head.a, head.b) = size(60.f, 60.f); break;
    case Face::kOval: std::tie(head.a, head.b) = size(50.f, 66.f); break;
    case Face::kSquare: std::tie(head.a, head.b) = size(58.f, 57.f); break;
    case Face::kCat: std::tie(head.a, head.b) = size(64.f, 54.f); break;
    case Face::kPear: std::tie(head.a, head.b) = size(56.f, 60.f); break;
    case Face::kWide: std::tie(head.a, head.b) = size(72.f, 52.f); break;
  }
  // Taller heads have their centre a little higher: b = 66 puts it at 115.4 and b = 52 at 116.8.
  head.center.y = 122.f - head.b * 0.1f;
  const Vec2 c = head.center;
  // The shadow only shows below the chin, on the neck and shoulders.
  head.shadow = BoxAt(c + Vec2{0.f, head.b - 16.f}, 1.4f * head.a, 32.f, 16.f);
  // A second switch, because the parts are placed around the centre, which is known only once b is
  // set.
  switch (face) {
    case Face::kRound: head.parts = {Circle(c, head.a)}; break;
    case Face::kSquare: head.parts = {BoxAt(c, 2.f * head.a, 2.f * head.b, 30.f)}; break;
    case Face::kPear:
      // A small circle over a wide oval. The offsets match the radii, so together they still span
      // b above and b below the centre: -16 - (b - 16) and 12 + (b - 12).
      head.parts = {Circle(c + Vec2{0.f, -16.f}, head.b - 16.f),
                    Oval(c + Vec2{0.f, 12.f}, head.a, head.b - 12.f)};
      break;
    case Face::kCat:
      head.parts = {Oval(c, head.a, head.b)};
      // The oval has to be in the list first: assigning `parts` afterwards would throw the tufts
      // away.
      AddCheekTufts(head);
      break;
    default: head.parts = {Oval(c, head.a, head.b)}; break;
  }
  return head;
}

Hero Read(const HeroLook& look) {
  Hero hero;
  // The variations that do not come from the look's own words hang on this seed, so another
  // constant here would change hair colours, patterns and sizes across the roster. The
  // multiplication may wrap, which is defined for unsigned numbers.
  hero.seed = Hash(static_cast<uint32_t>(look.index) * 2654435761u + 0x9e37u);
  // An unknown word is no error: each field falls back to a plain default, so a misspelt face is
  // drawn round.
  hero.category = Parse<Category>(look.category, kCategoryNames).value_or(Category::kRegular);
  hero.face = Parse<Face>(look.face, kFaceNames).value_or(Face::kRound);
  hero.eyes = Parse<Eyes>(look.eyes, kEyeNames).value_or(Eyes::kDots);
  hero.mouth = Parse<Mouth>(look.mouth, kMouthNames).value_or(Mouth::kSmile);
  hero.hair = Parse<Hair>(look.hair, kHairNames).value_or(Hair::kNone);
  for (const std::string& name : look.props) {
    const auto prop = Parse<Prop>(name, kPropNames);
    // Unknown and repeated names are dropped. This keeps `props` in step with `has` and stops one
    // prop from taking both holding places.
    if (!prop || hero.Has(*prop)) continue;
    hero.has[static_cast<size_t>(*prop)] = true;
    hero.props.push_back(*prop);
  }
  // Forced opaque, because a one-colour pen leaves out see-through fills and the silhouette would
  // lose parts.
  hero.skin = Opaque(look.skin);
  hero.background = Opaque(look.background);
  hero.accent = Opaque(look.accent);
  hero.shirt = hero.accent;
  // One reference can stand for either table because both hold six colours and so have the same
  // type. Another length in one of them would not compile here.
  const auto& hairs = hero.category == Category::kAnime ? kAnimeHair : kHairColors;
  hero.hairColor = hairs[Hash(hero.seed ^ 5u) % hairs.size()];
  // Hair that melts into the skin would lose the face's outline.
  for (size_t i = 1; i < hairs.size() && Distance(hero.hairColor, hero.skin) < 0.6f; ++i) {
    // Tries the colours after the hashed one in turn, wrapping around the table. If none is far
    // enough from the skin, the last one tried stays.
    hero.hairColor = hairs[(Hash(hero.seed ^ 5u) + i) % hairs.size()];
  }
  hero.iris = kIrisColors[Hash(hero.seed ^ 7u) % kIrisColors.size()];
  // Needs shirt and background to be set already, as it picks the prop colour against both.
  hero.propColor = Contrasting(hero.shirt, hero.background);
  // Needs the seed, from which the head takes its small change in size.
  hero.head = MakeHead(hero.face, hero);
  return hero;
}

// ---------------------------------------------------------------------------------------------------
// Small pieces shared by portraits and boxes

void DrawStar(Pen& pen, Vec2 c, float r, Color fill = kGold) {
  pen.Sticker(StarPoints(c, r, r * 0.48f, 5), fill, kThinOutline, true);
  pen.Fill(StarPoints(c + Vec2{-r * 0.12f, -r * 0.1f}, r * 0.42f, r * 0.2f, 5), Tint(fill, 0.45f));
}

void DrawHeart(Pen& pen, Vec2 c, Color fill) {
  // The triangle's top edge runs through both circles and is almost as wide as the pair, 21
  // against 22 units. Drawn as one group, no lines show where the three meet.
  const PolygonShape tip{{c + Vec2{-10.5f, -1.f}, c + Vec2{10.5f, -1.f}, c + Vec2{0.f, 11.f}}};
  pen.Group({Circle(c + Vec2{-5.f, -3.f}, 6.f), Circle(c + Vec2{5.f, -3.f}, 6.f), tip}, fill, 2.5f);
}

void DrawSparkle(Pen& pen, Vec2 c, float r, Color color) { pen.Fill(StarPoints(c, r, r * 0.28f, 4), color); }

void DrawLightning(Pen& pen, Vec2 c, float scale, float degrees = 0.f, Color fill = kGold) {
  // Seven points, one more than the canvas outlines itself, so the pen draws this edge as a closed
  // line.
  const std::vector<Vec2> bolt = {{6.f, -26.f}, {-14.f, 4.f}, {-1.f, 4.f},  {-7.f, 26.f},
                                  {15.f, -6.f}, {2.f, -6.f},  {10.f, -26.f}};
  pen.Sticker(PolygonShape{Place(bolt, c, degrees, scale)}, fill, kThinOutline, true);
}

void DrawCrown(Pen& pen, Vec2 base, float width, float height) {
  // `base` is the middle of the lower edge, and the points rise from it with negative y. For width
  // 62 and height 30 the middle tip stands 36 units up and the outer ones lean out to 35 on each
  // side.
  const float w = width * 0.5f;
  const std::vector<Vec2> crown = {{-w, 0.f},         {-w - 4.f, -height}, {-w * 0.45f, -height * 0.45f},
                                   {0.f, -height * 1.2f}, {w * 0.45f, -height * 0.45f},
                                   {w + 4.f, -height}, {w, 0.f}};
  pen.Sticker(PolygonShape{Place(crown, base)}, kGold, kOutline, true);
  pen.Fill(Box(base.x - w, base.y - height * 0.3f, width, height * 0.3f), kGoldDeep);
  pen.Sticker(Circle(base + Vec2{0.f, -height * 0.62f}, 4.5f), kRed, 2.f);
  for (float side : {-1.f, 1.f}) {
    pen.Fill(Circle(base + Vec2{side * w * 0.55f, -height * 0.15f}, 3.f), kWhite);
    pen.Fill(Circle(base + Vec2{side * (w + 4.f), -height}, 4.f), kGold);
  }
  pen.Fill(Circle(base + Vec2{0.f, -height * 1.2f}, 4.f), kGold);
}

void DrawPlayButton(Pen& pen, Vec2 c, float scale) {
  pen.Sticker(BoxAt(c, 52.f * scale, 38.f * scale, 12.f * scale), Rgb(0xff3b3b), kThinOutline, true);
  const std::vector<Vec2> tri = {{-7.f, -10.f}, {-7.f, 10.f}, {11.f, 0.f}};
  pen.Fill(PolygonShape{Place(tri, c, 0.f, scale)}, kWhite);
}

void DrawPencil(Pen& pen, Vec2 c, float degrees, float scale) {
  // Drawn lying down with its tip to the right and turned afterwards. Each part goes through Place
  // with the same position, angle and scale, or the pencil would come apart.
  const std::vector<Vec2> body = {{-28.f, -7.f}, {18.f, -7.f}, {30.f, 0.f}, {18.f, 7.f}, {-28.f, 7.f}};
  pen.Sticker(PolygonShape{Place(body, c, degrees, scale)}, Rgb(0xffd23f), kThinOutline, true);
  pen.Fill(PolygonShape{Place({{18.f, -7.f}, {30.f, 0.f}, {18.f, 7.f}}, c, degrees, scale)}, Rgb(0xf4c98b));
  pen.Fill(PolygonShape{Place({{25.f, -3.f}, {30.f, 0.f}, {25.f, 3.f}}, c, degrees, scale)}, kInk);
  pen.Fill(PolygonShape{Place({{-28.f, -7.f}, {-20.f, -7.f}, {-20.f, 7.f}, {-28.f, 7.f}}, c, degrees, scale)},
           kPink);
  pen.Line(Place({{-16.f, 0.f}, {14.f, 0.f}}, c, degrees, scale), 2.f, Rgb(0xe0a800));
}

void DrawBook(Pen& pen, Vec2 c, float degrees, float scale, Color cover) {
  // The pages reach 6 units further right than the cover, which is drawn over them. That strip of
  // white is what shows them as pages.
  const std::vector<Vec2> pages = {{-20.f, -26.f}, {22.f, -26.f}, {22.f, 26.f}, {-20.f, 26.f}};
  const std::vector<Vec2> front = {{-24.f, -28.f}, {16.f, -28.f}, {16.f, 28.f}, {-24.f, 28.f}};
  pen.Sticker(PolygonShape{Place(pages, c, degrees, scale)}, kWhite, kThinOutline, true);
  pen.Sticker(PolygonShape{Place(front, c, degrees, scale)}, cover, kThinOutline);
  pen.Fill(
      PolygonShape{Place({{-24.f, -28.f}, {-16.f, -28.f}, {-16.f, 28.f}, {-24.f, 28.f}}, c, degrees, scale)},
      Shade(cover, 0.25f));
  pen.Fill(
      PolygonShape{Place({{-10.f, -14.f}, {10.f, -14.f}, {10.f, -6.f}, {-10.f, -6.f}}, c, degrees, scale)},
      Tint(cover, 0.6f));
}

// ---------------------------------------------------------------------------------------------------
// The disc behind the hero

constexpr Vec2 kMid{128.f, 128.f};
// Leaves 4 units free between the disc and each side of the 256-unit square.
constexpr float kDiscRadius = 124.f;

Color PatternColor(Color background) {
  // Above 0.62 there is little room left to go lighter, so a bright disc gets a darker pattern and
  // the others a lighter one. Both steps are small, which keeps the pattern behind the hero.
  return Luma(background) > 0.62f ? Shade(background, 0.1f) : Tint(background, 0.14f);
}

void PatternDots(Pen& pen, const Hero& hero, Color ink) {
  const float phase = hero.Jitter(21u) * 32.f;
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      // Odd rows move by 16, half of the 32-unit step, which sets the dots like bricks. The phase
      // shifts the whole pattern by up to one step, so heroes with equal colours still differ.
      const float x = static_cast<float>(col) * 32.f + (row % 2) * 16.f + phase - 8.f;
      pen.Fill(Circle(x, static_cast<float>(row) * 30.f + 6.f, 5.f), ink);
    }
  }
}

// Rays start outside the head: nobody sees them behind it, and long thin shapes are dear to draw.
void PatternRays(Pen& pen, const Hero& hero, Color ink, int rays) {
  const float turn = hero.Jitter(22u) * 360.f;
  // Rays and gaps share the circle evenly. With 10 rays the step is 36 degrees, each ray is 18
  // wide and this half is 9.
  const float half = 180.f / static_cast<float>(rays) * 0.5f;
  for (int i = 0; i < rays; ++i) {
    const float at = turn + 360.f * static_cast<float>(i) / static_cast<float>(rays);
    // The angle from straight down, brought into -180 to 180 so that the test also works past a
    // full turn: 450 - 90 comes out as 0.
    const float down = std::remainder(at - 90.f, 360.f);
    if (std::abs(down) < 40.f) continue;  // hidden behind the shoulders
    // The outer corners lie at 128, past the disc's 124, so the straight end of a ray is cut off
    // along with the rest outside the disc.
    pen.Fill(PolygonShape{{kMid + Dir(at - half) * 62.f, kMid + Dir(at - half) * 128.f,
                           kMid + Dir(at + half) * 128.f, kMid + Dir(at + half) * 62.f}},
             ink);
  }
}

void PatternPaws(Pen& pen, const Hero& hero, Color ink) {
  const float turn = hero.Jitter(23u) * 60.f;
  for (int i = 0; i < 7; ++i) {
    // Seven paws at 51.4 degrees, a seventh of the circle, on a ring that lies mostly outside the
    // head.
    const Vec2 c = kMid + Dir(turn + static_cast<float>(i) * 51.4f) * 96.f;
    const float tilt = turn + static_cast<float>(i) * 51.4f + 90.f;
    pen.Fill(Oval(c, 8.f, 7.f), ink);
    // tilt - 90 is the direction from the middle of the disc to the paw, so the toes fan outwards.
    for (float toe : {-40.f, 0.f, 40.f}) pen.Fill(Circle(c + Dir(tilt - 90.f + toe) * 11.f, 3.6f), ink);
  }
}

void PatternPixels(Pen& pen, const Hero& hero, Color ink) {
  const int shift = static_cast<int>(Hash(hero.seed ^ 24u) % 4u);
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 16; ++col) {
      // Fills one cell in five. A step to the right adds 3 and a step down adds 7, so the filled
      // cells move sideways from row to row instead of lining up in columns. `shift`, 0 to 3,
      // gives four variants.
      if ((row * 7 + col * 3 + shift) % 5 != 0) continue;
      pen.Fill(Box(static_cast<float>(col) * 16.f, static_cast<float>(row) * 16.f, 12.f, 12.f), ink);
    }
  }
}

// Slanted stripes, each cut to where its middle line crosses the disc.
void PatternStripes(Pen& pen, const Hero& hero, Color ink) {
  const float phase = hero.Jitter(25u) * 40.f;
  // `along` has length 1, so the dot product with it below is a distance in design units.
  const Vec2 along = Vec2{-110.f, 256.f}.normalized(), across{18.f, 0.f};
  for (int i = -3; i < 4; ++i) {
    const Vec2 rel{static_cast<float>(i) * 40.f + phase - 9.f, 0.f};  // from the middle of the disc
    const float nearest = -(rel.x * along.x + rel.y * along.y);       // along the stripe, to the middle
    // Pythagoras in a circle of 132 units: the radius squared less the squared distance from the
    // middle to the stripe. The circle is larger than the disc, so the flat ends of a stripe fall
    // outside it and are cut off.
    const float halfChord2 = 132.f * 132.f - (rel.x * rel.x + rel.y * rel.y - nearest * nearest);
    // The stripe's middle line misses the circle; the root below needs a positive number.
    if (halfChord2 <= 0.f) continue;
    const float halfChord = std::sqrt(halfChord2);
    const Vec2 from = kMid + rel + along * (nearest - halfChord) - across * 0.5f;
    const Vec2 to = kMid + rel + along * (nearest + halfChord) - across * 0.5f;
    pen.Fill(PolygonShape{{from, from + across, to + across, to}}, ink);
  }
}

void PatternPlays(Pen& pen, const Hero& hero, Color ink) {
  const float phase = hero.Jitter(26u) * 20.f;
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 6; ++col) {
      // Odd rows move by 23, half of the 46-unit step, as with the dots.
      const Vec2 c{static_cast<float>(col) * 46.f + (row % 2) * 23.f + phase,
                   static_cast<float>(row) * 46.f + 14.f};
      pen.Fill(PolygonShape{{c + Vec2{-6.f, -8.f}, c + Vec2{-6.f, 8.f}, c + Vec2{8.f, 0.f}}}, ink);
    }
  }
}

void PatternNotebook(Pen& pen, const Hero& hero, Color ink) {
  const float phase = hero.Jitter(27u) * 10.f;
  for (int row = 0; row < 12; ++row) {
    pen.Fill(Box(0.f, static_cast<float>(row) * 24.f + phase, 256.f, 3.f), ink);
  }
  pen.Fill(Box(52.f, 0.f, 3.f, 256.f), WithAlpha(kRed, 0.45f));
}

void PatternSparkles(Pen& pen, const Hero& hero, Color ink) {
  const float turn = hero.Jitter(28u) * 90.f;
  for (int i = 0; i < 9; ++i) {
    const float at = turn + static_cast<float>(i) * 40.f;
    // Sparkles alternate between two distances and, every third one, a bigger size. As 2 and 3
    // share no factor, near and far ones are both mixed in size.
    const float r = i % 2 == 0 ? 100.f : 78.f;
    DrawSparkle(pen, kMid + Dir(at) * r, i % 3 == 0 ? 12.f : 7.f, ink);
  }
}

void DrawPattern(Pen& pen, const Hero& hero) {
  const Color ink = PatternColor(hero.background);
  switch (hero.category) {
    case Category::kRegular: PatternDots(pen, hero, ink); break;
    case Category::kEpic: PatternRays(pen, hero, ink, 10); break;
    // Gold mixed into the disc colour replaces the usual ink, so these rays are tinted whatever
    // the disc's brightness.
    case Category::kLegendary: PatternRays(pen, hero, Mix(hero.background, kGold, 0.3f), 12); break;
    case Category::kCat: PatternPaws(pen, hero, ink); break;
    case Category::kOldMeme: PatternPixels(pen, hero, ink); break;
    case Category::kGachi: PatternStripes(pen, hero, ink); break;
    case Category::kTubers: PatternPlays(pen, hero, ink); break;
    case Category::kSchool: PatternNotebook(pen, hero, ink); break;
    case Category::kAnime: PatternSparkles(pen, hero, ink); break;
  }
}

void DrawDisc(Pen& pen, const Hero& hero) {
  pen.Fill(Circle(kMid, kDiscRadius), hero.background);
  // Patterns are laid over the square without a test against the disc. What falls outside is cut
  // away later by ClipAndRim.
  DrawPattern(pen, hero);
}

// The dark sticker edge, and for legendary heroes a gold trim inside it.
std::vector<RimBand> RimBands(float scale, bool gold) {
  const auto px = [scale](float units) { return std::max(units * scale, kThinnestPx); };
  std::vector<RimBand> bands;
  // Later bands cover earlier ones. At scale 1 the gold fills 0 to 11 units from the edge, the
  // deep gold covers 7 to 10 of it, and the dark edge added last covers 0 to 4. Plain gold is left
  // from 4 to 7 and from 10 to 11.
  if (gold) bands = {{0.f, px(11.f), kGold}, {px(7.f), px(3.f), kGoldDeep}};
  bands.push_back({0.f, px(4.f), kInk});
  return bands;
}

void DrawGems(Pen& pen) {
  for (int i = 0; i < 4; ++i) {
    // Four places at the top, right, bottom and left. 5.5 units is half of the 11-unit gold trim,
    // so the gems sit in its middle.
    const Vec2 gem = kMid + Dir(-90.f + 90.f * static_cast<float>(i)) * (kDiscRadius - 5.5f);
    pen.Sticker(StarPoints(gem, 4.f, 2.f, 4, 0.f), kWhite, 1.5f);
  }
}

// ---------------------------------------------------------------------------------------------------
// Behind the hero: glow, cape, tail, backpack, long hair, hood, animal ears, bun

void DrawGlow(Pen& pen, const Hero& hero) {
  // Opaque rings mixed with the disc colour: see-through fills this big are slow to blend.
  const Color glow = Tint(hero.accent, 0.7f);
  float strength = 0.f;
  for (float r : {112.f, 94.f, 78.f}) {
    // Each ring adds 22 percent of what is still missing, as stacked see-through layers would:
    // 0.22, then 0.39, then 0.53. The radii shrink in the same order, so the light is strongest
    // near the head.
    strength += 0.22f * (1.f - strength);
    pen.Fill(Circle(hero.head.center, r), Mix(hero.background, glow, strength));
  }
  for (int i = 0; i < 4; ++i) {
    // At -150, -110, -70 and -30 degrees, the sparkles lie above the level of the head's centre,
    // where the body does not cover them.
    DrawSparkle(pen, hero.head.center + Dir(-150.f + 40.f * static_cast<float>(i)) * 96.f, 8.f, kWhite);
  }
}

void DrawCape(Pen& pen, const Hero& hero) {
  const Color cape = hero.propColor;
  // The lower corners lie at 262, below the picture's 256, so no outline closes the cape at the
  // bottom.
  pen.Sticker(PolygonShape{{{70.f, 196.f}, {186.f, 196.f}, {236.f, 262.f}, {20.f, 262.f}}}, cape);
  // A tall collar behind the neck is what makes it read as a cape from the front.
  const float y = hero.head.Chin();
  // The upper points follow the chin, so the collar rises beside the jaw for long and short heads
  // alike.
  const std::vector<Vec2> collar = {{92.f, 204.f},      {72.f, y - 34.f},  {104.f, y - 12.f},
                                    {152.f, y - 12.f}, {184.f, y - 34.f}, {164.f, 204.f}};
  pen.Sticker(PolygonShape{collar}, Shade(cape, 0.25f));
}

void DrawTail(Pen& pen, const Hero& hero) {
  // Without hair on show there is nothing for the tail to match, so it takes the skin colour.
  const Color fur = hero.hair == Hair::kNone || hero.hair == Hair::kBald ? hero.skin : hero.hairColor;
  const std::vector<Vec2> tail = Curve({84.f, 246.f}, {8.f, 236.f}, {30.f, 150.f}, 14);
  pen.InkedLine(tail, 18.f, fur, kOutline);
  pen.Fill(Circle(tail.back(), 9.f), Tint(fur, 0.5f));
}

void DrawLongHairBack(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  const float w = h.HalfWidthAt(h.center.y) * 1.18f;
  // 18 percent wider than the head at its middle, so a strip shows on both sides. The height is
  // chosen to end 32 units below the chin.
  pen.Sticker(Box(h.center.x - w, h.center.y - 20.f, 2.f * w, h.Chin() - h.center.y + 52.f, 30.f),
              Shade(hero.hairColor, 0.12f));
}

void DrawHood(Pen& pen, const Hero& hero) {
  pen.Sticker(Oval({128.f, 192.f}, 58.f, 22.f), Shade(hero.shirt, 0.22f));
}

void DrawAnimalEars(Pen& pen, const Hero& hero, Color fur) {
  const Head& h = hero.head;
  for (float side : {-1.f, 1.f}) {
    const float at = -90.f + side * 40.f;
    // The base at 0.8 lies inside the head, which is drawn afterwards and hides the ear's lower
    // edge. The tip stands out at 1.42 and leans 10 degrees further towards the middle than the
    // base.
    const Vec2 base = h.At(at, 0.8f), tip = h.At(-90.f + side * 30.f, 1.42f);
    const Vec2 across = Dir(at + 90.f) * 24.f;
    pen.Sticker(PolygonShape{{base - across, tip, base + across}}, fur);
    // Moves the pink part 16 percent towards the tip, which leaves a rim of fur around it.
    const Vec2 in = (tip - base) * 0.16f;
    pen.Fill(PolygonShape{{base - across * 0.5f + in, tip - in * 1.6f, base + across * 0.5f + in}}, kPink);
  }
}

void DrawBun(Pen& pen, const Hero& hero) {
  // The centre lies just above the head, so the lower part of the circle ends up behind it when
  // the head is drawn.
  pen.Sticker(Circle(hero.head.At(-90.f, 1.14f), 22.f), hero.hairColor);
}

void DrawBackpackBack(Pen& pen, const Hero& hero) {
  const Color pack = hero.propColor;
  // The pack starts 14 units above the shoulders and is 4 wider than an ordinary torso, so a rim
  // of it stays visible once the torso covers the rest.
  pen.Sticker(Box(50.f, 176.f, 156.f, 90.f, 30.f), Shade(pack, 0.2f));
}

// A glow is light, not part of the hero's outline: the locked silhouette leaves it out.
void DrawBehind(Pen& pen, const Hero& hero, bool silhouette) {
  if (hero.Has(Prop::kGlow) && !silhouette) DrawGlow(pen, hero);
  // The order is the depth: the backpack lies over the tail and the tail over the cape.
  if (hero.Has(Prop::kCape)) DrawCape(pen, hero);
  if (hero.Has(Prop::kTail)) DrawTail(pen, hero);
  if (hero.Has(Prop::kBackpack)) DrawBackpackBack(pen, hero);
}

// ---------------------------------------------------------------------------------------------------
// Shoulders and clothes

constexpr float kShoulderY = 190.f;

void DrawShirtDetail(Pen& pen, const Hero& hero) {
  // The seed chooses among three details, so a hero keeps the same one in each picture.
  switch (Hash(hero.seed ^ 31u) % 3u) {
    case 0: pen.Sticker(Box(148.f, 216.f, 22.f, 20.f, 4.f), Tint(hero.shirt, 0.25f), 2.5f); break;
    case 1: pen.Fill(Box(60.f, 226.f, 136.f, 10.f), Tint(hero.shirt, 0.35f)); break;
    default: DrawHeart(pen, {158.f, 226.f}, Tint(hero.shirt, 0.55f)); break;
  }
}

void DrawNeck(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  // Begins 30 units above the chin and ends 14 below the shoulder line. Both ends lie over other
  // parts, so no gap opens for long or short heads.
  pen.Sticker(Box(110.f, h.Chin() - 30.f, 36.f, kShoulderY + 14.f - (h.Chin() - 30.f), 17.f), hero.skin);
  pen.Fill(Oval({128.f, h.Chin() + 3.f}, 16.f, 8.f), Shade(hero.skin, 0.16f));
}

// Each category dresses its heroes a little differently around the neck.
void GoldNeckline(Pen& pen) {
  // From 10 to 170 degrees is the lower half of the oval, as y points down, so the chain hangs in
  // a curve. The other necklines use the same trick.
  pen.InkedLine(EllipseArc({128.f, 198.f}, {26.f, 12.f}, 10.f, 170.f, 14), 7.f, kGold);
  pen.Sticker(Circle(128.f, 232.f, 9.f), kGold, kThinOutline);
  pen.Fill(Circle(128.f, 232.f, 4.f), kRed);
}

void ShoulderPads(Pen& pen, const Hero& hero) {
  for (float side : {-1.f, 1.f}) {
    const float x = 128.f, s = side;
    pen.Sticker(PolygonShape{{{x + s * 18.f, 196.f}, {x + s * 70.f, 194.f}, {x + s * 104.f, 216.f},
                              {x + s * 60.f, 218.f}}},
                Shade(hero.shirt, 0.3f), kThinOutline);
  }
  pen.Fill(PolygonShape{{{114.f, 200.f}, {142.f, 200.f}, {128.f, 222.f}}}, Shade(hero.shirt, 0.25f));
}

void ShirtCollar(Pen& pen) {
  for (float side : {-1.f, 1.f}) {
    pen.Sticker(PolygonShape{{{128.f, 208.f}, {128.f + side * 22.f, 190.f}, {128.f + side * 34.f, 212.f}}},
                kWhite, kThinOutline);
  }
}

void SailorCollar(Pen& pen) {
  for (float side : {-1.f, 1.f}) {
    const float x = 128.f, s = side;
    const PolygonShape flap{
        {{x, 224.f}, {x + s * 20.f, 192.f}, {x + s * 64.f, 196.f}, {x + s * 56.f, 214.f}}};
    pen.Sticker(flap, Rgb(0x2f3e75), kThinOutline);
    pen.Line({{x + s * 8.f, 212.f}, {x + s * 54.f, 205.f}}, 2.5f, kWhite);
    pen.Sticker(PolygonShape{{{x, 218.f}, {x + s * 18.f, 208.f}, {x + s * 18.f, 232.f}}}, kRed, 2.5f);
  }
}

void BellCollar(Pen& pen) {
  pen.InkedLine(EllipseArc({128.f, 196.f}, {22.f, 10.f}, 10.f, 170.f, 12), 8.f, kRed);
  pen.Sticker(Circle(128.f, 210.f, 7.f), kGold, 2.5f);
  pen.Line({{124.f, 211.f}, {132.f, 211.f}}, 2.f, kInk);
}

void HoodieStrings(Pen& pen) {
  for (float side : {-1.f, 1.f}) {
    pen.Line({{128.f + side * 12.f, 204.f}, {128.f + side * 14.f, 234.f}}, 3.f, kWhite);
    pen.Sticker(Circle(128.f + side * 14.f, 236.f, 3.f), kWhite, 2.f);
  }
}

void DrawCollar(Pen& pen, const Hero& hero) {
  switch (hero.category) {
    case Category::kLegendary: GoldNeckline(pen); break;
    case Category::kEpic: ShoulderPads(pen, hero); break;
    case Category::kSchool: ShirtCollar(pen); break;
    case Category::kAnime: SailorCollar(pen); break;
    case Category::kCat: BellCollar(pen); break;
    case Category::kTubers: HoodieStrings(pen); break;
    // Regular, old meme and gachi heroes end here with a plain neckline.
    default:
      pen.Line(EllipseArc({128.f, 196.f}, {21.f, 12.f}, 15.f, 165.f, 12), 5.f, Shade(hero.shirt, 0.25f));
      break;
  }
}

void DrawTankTop(Pen& pen, const Hero& hero) {
  pen.Sticker(Box(70.f, kShoulderY + 6.f, 116.f, 90.f, 20.f), hero.shirt, kThinOutline);
  // A patch of skin cuts the neck opening out of the shirt. It also covers the shirt's outline
  // there, which the next line draws again.
  pen.Fill(Oval({128.f, kShoulderY + 6.f}, 30.f, 16.f), hero.skin);
  pen.Line(EllipseArc({128.f, kShoulderY + 6.f}, {30.f, 16.f}, 10.f, 170.f, 12), kThinOutline, kInk);
  // Pecs: two soft curves on the tank top.
  for (float side : {-1.f, 1.f}) {
    pen.Line(Curve({128.f + side * 6.f, 236.f}, {128.f + side * 26.f, 246.f}, {128.f + side * 44.f, 228.f}),
             3.f, Shade(hero.shirt, 0.3f));
  }
}

void DrawTorso(Pen& pen, const Hero& hero) {
  const bool broad = hero.Broad();
  const float half = broad ? 104.f : 76.f;
  // A broad hero's torso is painted as bare skin, and DrawTankTop puts the shirt on it afterwards.
  const Color body = broad ? hero.skin : hero.shirt;
  // 110 units down from the shoulder line at 190 reaches 300, so the lower edge lies outside the
  // 256-unit picture.
  pen.Sticker(Box(128.f - half, kShoulderY, 2.f * half, 110.f, broad ? 60.f : 48.f), body);
  if (broad) DrawTankTop(pen, hero);
  if (hero.category == Category::kTubers) DrawHood(pen, hero);
  if (hero.category == Category::kRegular || hero.category == Category::kOldMeme) DrawShirtDetail(pen, hero);
}

void DrawTie(Pen& pen, const Hero& hero) {
  const Color tie = hero.category == Category::kSchool ? kRed : hero.propColor;
  pen.Sticker(PolygonShape{{{120.f, 214.f}, {136.f, 214.f}, {144.f, 252.f}, {128.f, 266.f}, {112.f, 252.f}}},
              tie, kThinOutline);
  pen.Sticker(PolygonShape{{{118.f, 202.f}, {138.f, 202.f}, {134.f, 216.f}, {122.f, 216.f}}},
              Shade(tie, 0.2f), kThinOutline);
  pen.Line({{118.f, 236.f}, {140.f, 226.f}}, 3.f, Tint(tie, 0.4f));
}

void DrawScarf(Pen& pen, const Hero& hero) {
  const Color scarf = hero.propColor;
  pen.Sticker(PolygonShape{{{140.f, 200.f}, {162.f, 200.f}, {166.f, 250.f}, {144.f, 252.f}}}, scarf,
              kThinOutline);
  pen.Sticker(Box(92.f, hero.head.Chin() - 4.f, 72.f, 22.f, 11.f), scarf, kThinOutline);
  for (float x : {104.f, 118.f, 132.f, 146.f}) {
    pen.Line({{x, hero.head.Chin() - 2.f}, {x + 4.f, hero.head.Chin() + 16.f}}, 4.f, Tint(scarf, 0.45f));
  }
  pen.Fill(Box(144.f, 236.f, 22.f, 5.f), Tint(scarf, 0.45f));
}

void DrawStraps(Pen& pen, const Hero& hero) {
  const Color strap = Shade(hero.propColor, 0.1f);
  for (float side : {-1.f, 1.f}) {
    const float x = 128.f + side * 46.f;
    const float y = kShoulderY + 2.f;
    const float lean = side * 4.f;
    const PolygonShape band{{{x - 9.f, y}, {x + 9.f, y}, {x + 6.f + lean, 262.f}, {x - 12.f + lean, 262.f}}};
    pen.Sticker(band, strap, kThinOutline);
    pen.Sticker(BoxAt({x + side * 2.f, 230.f}, 18.f, 9.f, 3.f), kGold, 2.f);
  }
}

void DrawMuscleArms(Pen& pen, const Hero& hero) {
  for (float side : {-1.f, 1.f}) {
    const Vec2 shoulder{128.f + side * 78.f, 212.f}, elbow{128.f + side * 106.f, 200.f};
    const Vec2 fist{128.f + side * 94.f, 150.f};
    // Arm, upper arm muscle and fist go down in this order: the muscle covers the arm's outline,
    // and the fist closes the round end of the line.
    pen.InkedLine({shoulder, elbow, fist}, 30.f, hero.skin, kOutline);
    pen.Sticker(TurnedOval({128.f + side * 90.f, 192.f}, 20.f, 15.f, side * -30.f), hero.skin, kThinOutline);
    pen.Line(Curve({128.f + side * 76.f, 196.f}, {128.f + side * 88.f, 206.f}, {128.f + side * 100.f, 196.f}),
             2.5f, Shade(hero.skin, 0.35f));
    pen.Sticker(Circle(fist, 15.f), hero.skin, kOutline);
    pen.Line(Curve(fist + Vec2{-side * 8.f, -2.f}, fist + Vec2{0.f, 4.f}, fist + Vec2{side * 8.f, -2.f}),
             2.5f, Shade(hero.skin, 0.35f));
  }
}

void DrawOnBody(Pen& pen, const Hero& hero) {
  // Later pieces lie over earlier ones: straps lowest, then tie and scarf, with the arms in front.
  if (hero.Has(Prop::kBackpack)) DrawStraps(pen, hero);
  if (hero.Has(Prop::kTie)) DrawTie(pen, hero);
  if (hero.Has(Prop::kScarf)) DrawScarf(pen, hero);
  if (hero.Has(Prop::kMuscles)) DrawMuscleArms(pen, hero);
}

// ---------------------------------------------------------------------------------------------------
// Head and face

void DrawHumanEars(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  for (float side : {-1.f, 1.f}) {
    // The ear's centre lies 2 units inside the head's edge at eye height. The head is drawn
    // afterwards and hides the inner half, so the ear seems to grow out of it.
    const Vec2 c{h.center.x + side * (h.HalfWidthAt(h.EyeY()) - 2.f), h.EyeY() + 6.f};
    pen.Sticker(BoxAt(c, 22.f, 28.f, 11.f), hero.skin);
    pen.Fill(Oval(c + Vec2{side * 2.f, 0.f}, 5.f, 8.f), Shade(hero.skin, 0.15f));
  }
}

void DrawHead(Pen& pen, const Hero& hero) {
  const bool catEars = hero.face == Face::kCat || hero.Has(Prop::kEars);
  if (catEars) {
    // Ears on a cat or a hairless hero belong to the skin; on others they take the hair colour, as
    // if part of the hair.
    const bool furry = hero.face == Face::kCat || hero.hair == Hair::kNone || hero.hair == Hair::kBald;
    DrawAnimalEars(pen, hero, furry ? hero.skin : hero.hairColor);
  }
  // Ears and bun come before the head, whose outline then covers the places where they join.
  if (hero.hair == Hair::kBun) DrawBun(pen, hero);
  if (hero.face != Face::kCat) DrawHumanEars(pen, hero);
  // Group casts no shadow of its own, so this has to come just before it.
  pen.Shadow(hero.head.shadow);
  pen.Group(hero.head.parts, hero.skin);
  // A light patch on the upper side gives the flat head a little volume.
  const Head& h = hero.head;
  pen.Fill(TurnedOval(h.At(-128.f, 0.62f), 13.f, 7.f, -40.f), WithAlpha(kWhite, 0.25f));
}

// Eye positions: left then right as seen.
std::array<Vec2, 2> EyeCenters(const Hero& hero) {
  const Head& h = hero.head;
  // The jitter changes the gap by up to 1.5 units on each side alike, so the eyes stay centred.
  // Repeated calls give the same result, and DrawMonocle relies on that to hit the right eye.
  const float dx = h.EyeDx() + (hero.Jitter(41u) - 0.5f) * 3.f;
  return {Vec2{h.center.x - dx, h.EyeY()}, Vec2{h.center.x + dx, h.EyeY()}};
}

void DotEye(Pen& pen, Vec2 e) {
  pen.Fill(Oval(e, 6.5f, 8.5f), kInk);
  pen.Fill(Circle(e + Vec2{-2.f, -3.f}, 2.4f), kWhite);
}

void BigEye(Pen& pen, Vec2 e, float lookX) {
  pen.Sticker(Oval(e, 12.f, 14.f), kWhite, kThinOutline);
  // lookX moves pupil and highlight sideways together: a positive value looks to the right as
  // seen.
  pen.Fill(Circle(e + Vec2{lookX, 2.f}, 7.5f), kInk);
  pen.Fill(Circle(e + Vec2{lookX - 2.5f, -1.f}, 2.8f), kWhite);
}

void ShinyEye(Pen& pen, Vec2 e, Color iris, float side) {
  pen.Sticker(Oval(e, 13.f, 17.f), kWhite, kThinOutline);
  // The layers go from large to small: iris, a lighter lower part, pupil and two highlights. Each
  // would hide the ones after it if the order were changed.
  pen.Fill(Oval(e + Vec2{0.f, 2.f}, 10.f, 14.f), iris);
  pen.Fill(Oval(e + Vec2{0.f, 8.f}, 8.f, 7.f), Tint(iris, 0.35f));
  pen.Fill(Oval(e + Vec2{0.f, 1.f}, 5.5f, 8.f), kInk);
  pen.Fill(Circle(e + Vec2{-4.f, -5.f}, 4.5f), kWhite);
  pen.Fill(Circle(e + Vec2{4.f, 7.f}, 2.2f), kWhite);
  // Lashes: a heavy top line with a flick at the outer corner.
  std::vector<Vec2> lash = EllipseArc(e, {14.f, 18.f}, 200.f, 340.f, 10);
  // The arc runs left to right over the top. For the left eye it is reversed, so the last point is
  // the outer corner on both sides and the flick can simply be added there.
  if (side < 0.f) std::reverse(lash.begin(), lash.end());
  lash.push_back(lash.back() + Vec2{side * 6.f, -4.f});
  pen.Line(lash, 5.f, kInk);
}

void SleepyEye(Pen& pen, Vec2 e, Color lid) {
  pen.Sticker(Oval(e, 12.f, 10.f), kWhite, kThinOutline);
  pen.Fill(Circle(e + Vec2{0.f, 3.f}, 6.f), kInk);
  // The upper half of the eye, 180 to 360 degrees, closed one unit below its middle. Laid over the
  // eye in the lid colour, it leaves the lower half open.
  std::vector<Vec2> top = EllipseArc(e, {12.f, 10.f}, 180.f, 360.f, 12);
  top.push_back(e + Vec2{12.f, 1.f});
  top.push_back(e + Vec2{-12.f, 1.f});
  pen.Fill(PolygonShape{top}, lid);
  pen.Line({e + Vec2{-13.f, 1.f}, e + Vec2{13.f, 1.f}}, 4.f, kInk);
}

void AngryEye(Pen& pen, Vec2 e, float side, Color skin) {
  // Minus `side` turns both pupils towards the nose.
  BigEye(pen, e, -side * 2.f);
  // The inner half of the lid drops; the brow sits on its edge.
  const Vec2 outer = e + Vec2{side * 16.f, -18.f}, inner = e + Vec2{-side * 14.f, -6.f};
  pen.Fill(PolygonShape{{outer + Vec2{0.f, -10.f}, outer, inner, inner + Vec2{-side * 4.f, -12.f}}}, skin);
  pen.InkedLine({outer, inner}, 6.f, kInk, 0.f);
}

// Old 8-bit eyes: a block of two by three pixels with one white pixel of shine, and a square brow.
void PixelEye(Pen& pen, Vec2 e) {
  constexpr float kCell = 6.f;
  pen.Fill(Box(e.x - kCell, e.y - 1.5f * kCell, 2.f * kCell, 3.f * kCell), kInk);
  pen.Fill(Box(e.x - kCell, e.y - 1.5f * kCell, kCell * 0.8f, kCell * 0.8f), kWhite);
  pen.Fill(Box(e.x - 1.5f * kCell, e.y - 3.f * kCell, 3.f * kCell, kCell * 0.8f), kInk);
}

void DrawGlasses(Pen& pen, const std::array<Vec2, 2>& eyes, const Head& h) {
  for (const Vec2& e : eyes) {
    // The see-through glass goes under the eye, so the eye keeps its full contrast, and the frame
    // goes over both.
    pen.Fill(Circle(e, 17.f), WithAlpha(kWhite, 0.35f));
    DotEye(pen, e);
    pen.Stroke(Circle(e, 18.f), 4.5f, kInk);
  }
  pen.Line(Curve(eyes[0] + Vec2{16.f, -3.f}, (eyes[0] + eyes[1]) * 0.5f + Vec2{0.f, -8.f},
                 eyes[1] + Vec2{-16.f, -3.f}),
           4.f, kInk);
  for (float side : {-1.f, 1.f}) {
    const Vec2 e = eyes[side < 0.f ? 0 : 1];
    // The arm ends at the head's edge measured at that height, so the glasses fit narrow and wide
    // faces.
    pen.Line({e + Vec2{side * 17.f, -4.f}, {h.center.x + side * (h.HalfWidthAt(e.y - 4.f) - 1.f), e.y - 6.f}},
             4.f, kInk);
  }
}

void DrawSunglasses(Pen& pen, const std::array<Vec2, 2>& eyes, const Head& h) {
  // The bar spans the whole head and is drawn first, so the lenses cover its middle and just the
  // arms remain visible.
  pen.Line({{h.center.x - h.HalfWidthAt(eyes[0].y) + 2.f, eyes[0].y - 6.f},
            {h.center.x + h.HalfWidthAt(eyes[0].y) - 2.f, eyes[0].y - 6.f}},
           5.f, kInk);
  for (float side : {-1.f, 1.f}) {
    const Vec2 e = eyes[side < 0.f ? 0 : 1];
    // `in` points to the nose and `out` to the ear, so one list of points serves both lenses.
    const float in = -side, out = side;
    pen.Sticker(
        PolygonShape{{e + Vec2{in * 15.f, -10.f}, e + Vec2{out * 19.f, -10.f}, e + Vec2{out * 15.f, 8.f},
                      e + Vec2{out * 2.f, 13.f}, e + Vec2{in * 13.f, 6.f}}},
        Rgb(0x23233d), kThinOutline);
    pen.Line({e + Vec2{-8.f, -2.f}, e + Vec2{-2.f, -7.f}}, 3.5f, WithAlpha(kWhite, 0.7f));
    pen.Line({e + Vec2{-1.f, 1.f}, e + Vec2{3.f, -3.f}}, 2.5f, WithAlpha(kWhite, 0.5f));
  }
}

void WinkEye(Pen& pen, Vec2 e) {
  pen.Line(Curve(e + Vec2{-10.f, 3.f}, e + Vec2{0.f, -9.f}, e + Vec2{10.f, 3.f}), 5.f, kInk);
}

// One eye; `side` is -1 for the left one as seen, 1 for the right.
void DrawEye(Pen& pen, const Hero& hero, Vec2 e, float side) {
  switch (hero.eyes) {
    case Eyes::kBig: BigEye(pen, e, 1.5f); break;
    case Eyes::kSleepy: SleepyEye(pen, e, Shade(hero.skin, 0.1f)); break;
    case Eyes::kAngry: AngryEye(pen, e, side, hero.skin); break;
    case Eyes::kShiny: ShinyEye(pen, e, hero.iris, side); break;
    case Eyes::kPixel: PixelEye(pen, e); break;
    case Eyes::kWink:
      if (side < 0.f) {
        BigEye(pen, e, 1.f);
      } else {
        WinkEye(pen, e);
      }
      break;
    case Eyes::kDots:
    // DrawEyes handles glasses and sunglasses itself and does not call this for them; the cases
    // are here to complete the switch.
    case Eyes::kGlasses:
    case Eyes::kSunglasses: DotEye(pen, e); break;
  }
}

void DrawEyes(Pen& pen, const Hero& hero) {
  const auto eyes = EyeCenters(hero);
  if (hero.eyes == Eyes::kGlasses) {
    DrawGlasses(pen, eyes, hero.head);
  } else if (hero.eyes == Eyes::kSunglasses) {
    DrawSunglasses(pen, eyes, hero.head);
  } else {
    DrawEye(pen, hero, eyes[0], -1.f);
    DrawEye(pen, hero, eyes[1], 1.f);
  }
}

void DrawNose(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  // Halfway between eyes and mouth, 2 units lower. For b = 60 these lie at 6 and 31.2, so the nose
  // is 20.6 below the centre.
  const Vec2 nose{h.center.x, (h.EyeY() + h.MouthY()) * 0.5f + 2.f};
  // A cat's mouth brings the cat's nose along on any face, because the line that CatMouth draws
  // upwards ends at this triangle.
  if (hero.face == Face::kCat || hero.mouth == Mouth::kCat) {
    pen.Sticker(PolygonShape{{nose + Vec2{-6.f, -3.f}, nose + Vec2{6.f, -3.f}, nose + Vec2{0.f, 4.f}}}, kPink,
                2.5f);
    return;
  }
  pen.Fill(Oval(nose, 5.f, 3.5f), Shade(hero.skin, 0.2f));
}

void GrinMouth(Pen& pen, Vec2 m, float w) {
  // From 0 to 180 degrees gives the lower half of an oval; the polygon's closing edge makes the
  // straight upper lip.
  std::vector<Vec2> d = EllipseArc(m + Vec2{0.f, -4.f}, {w, 22.f}, 0.f, 180.f, 18);
  pen.Sticker(PolygonShape{d}, kMouth, kThinOutline);
  // The teeth narrow to 0.86 of the half width at their lower edge. The mouth is still about 0.93
  // wide there, so they stay inside it.
  pen.Fill(PolygonShape{{m + Vec2{-w + 2.f, -4.f}, m + Vec2{w - 2.f, -4.f}, m + Vec2{w * 0.86f, 4.f},
                         m + Vec2{-w * 0.86f, 4.f}}},
           kWhite);
  pen.Fill(Oval(m + Vec2{0.f, 12.f}, w * 0.42f, 5.5f), kTonguePink);
}

void TeethMouth(Pen& pen, Vec2 m, float w) {
  pen.Sticker(Box(m.x - w, m.y - 8.f, 2.f * w, 18.f, 7.f), kWhite, kThinOutline);
  pen.Line({m + Vec2{-w + 2.f, 1.f}, m + Vec2{w - 2.f, 1.f}}, 2.f, kInk);
  // Gaps at -w/2, 0 and w/2 make four teeth. Stopping 1 unit early keeps rounding in the sum from
  // adding a line on the right edge.
  for (float x = -w + w / 2.f; x < w - 1.f; x += w / 2.f) {
    pen.Line({m + Vec2{x, -7.f}, m + Vec2{x, 9.f}}, 2.f, kInk);
  }
}

void OpenMouth(Pen& pen, Vec2 m, float w) {
  pen.Sticker(Oval(m + Vec2{0.f, 4.f}, w * 0.55f, 12.f), kMouth, kThinOutline);
  pen.Fill(Oval(m + Vec2{0.f, 11.f}, w * 0.38f, 5.f), kTonguePink);
}

void TongueMouth(Pen& pen, Vec2 m, float w) {
  // The tongue goes first, so the lip line runs over its upper end and it seems to hang out of the
  // mouth.
  pen.Sticker(Box(m.x - 3.f, m.y - 2.f, 18.f, 22.f, 9.f), kTonguePink, kThinOutline);
  pen.Line({m + Vec2{6.f, 2.f}, m + Vec2{6.f, 12.f}}, 2.f, Shade(kTonguePink, 0.3f));
  pen.Line(Curve(m + Vec2{-w, -4.f}, m + Vec2{0.f, 10.f}, m + Vec2{w, -4.f}), 5.f, kInk);
}

void CatMouth(Pen& pen, Vec2 m) {
  // Two curves that meet under the nose, joined into one line. The shared point occurs twice,
  // which does not change the drawing.
  pen.Line(Joined(Curve(m + Vec2{-13.f, -2.f}, m + Vec2{-6.f, 8.f}, m + Vec2{0.f, -1.f}, 6),
                  Curve(m + Vec2{0.f, -1.f}, m + Vec2{6.f, 8.f}, m + Vec2{13.f, -2.f}, 6)),
           4.f, kInk);
  pen.Line({m + Vec2{0.f, -1.f}, m + Vec2{0.f, -9.f}}, 3.5f, kInk);
}

void DrawMouth(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  const Vec2 m{h.center.x, h.MouthY()};
  // Half the mouth's width follows the face within limits: a = 60 gives 21.6, while a = 40 would
  // give 14.4 and is raised to 16.
  const float w = std::clamp(h.a * 0.36f, 16.f, 26.f);
  switch (hero.mouth) {
    case Mouth::kGrin: GrinMouth(pen, m, w); break;
    case Mouth::kOpen: OpenMouth(pen, m, w); break;
    case Mouth::kFlat: pen.Line({m + Vec2{-w * 0.6f, 2.f}, m + Vec2{w * 0.6f, 2.f}}, 5.f, kInk); break;
    case Mouth::kFrown:
      pen.Line(Curve(m + Vec2{-w * 0.7f, 8.f}, m + Vec2{0.f, -8.f}, m + Vec2{w * 0.7f, 8.f}), 5.f, kInk);
      break;
    case Mouth::kSmirk:
      pen.Line(Curve(m + Vec2{-w * 0.7f, 3.f}, m + Vec2{w * 0.3f, 7.f}, m + Vec2{w, -7.f}), 5.f, kInk);
      pen.Line({m + Vec2{w - 3.f, -10.f}, m + Vec2{w + 3.f, -5.f}}, 3.f, kInk);
      break;
    case Mouth::kTongue: TongueMouth(pen, m, w); break;
    case Mouth::kTeeth: TeethMouth(pen, m, w); break;
    case Mouth::kCat: CatMouth(pen, m); break;
    case Mouth::kSmile:
      pen.Line(Curve(m + Vec2{-w, -5.f}, m + Vec2{0.f, 12.f}, m + Vec2{w, -5.f}), 5.f, kInk);
      break;
  }
}

void DrawBlush(Pen& pen, const Hero& hero, float alpha) {
  const Head& h = hero.head;
  for (float side : {-1.f, 1.f}) {
    pen.Fill(Oval({h.center.x + side * (h.EyeDx() + 6.f), h.EyeY() + 20.f}, 11.f, 6.f),
             WithAlpha(kPink, alpha));
  }
}

// A chin beard: thin along the jaw, full under the mouth (the mouth is drawn over it).
void DrawBeard(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  std::vector<Vec2> outer, inner;
  for (int i = 0; i <= 16; ++i) {
    // 17 angles, 12 degrees apart, from -6 to 186: from the right side of the face under the chin
    // to the left.
    const float at = -6.f + 192.f * static_cast<float>(i) / 16.f;
    const float low = std::clamp(std::sin(at * kDegToRad), 0.f, 1.f);
    outer.push_back(h.At(at, 1.06f));
    // `low` is 0 at the sides and 1 at the chin. Its cube stays small for most of the way, so the
    // beard is thin along the jaw, and at the chin the inner edge drops from 0.93 to 0.73.
    inner.push_back(h.At(at, 0.93f - 0.2f * low * low * low));
  }
  pen.Band(outer, inner, hero.hairColor, {}, kThinOutline, 4);
  // Points 5 and 11 lie at 54 and 126 degrees, mirrored around the chin. They depend on the 16
  // steps above, so a change there means choosing them anew.
  pen.Line(Curve(inner[5] + Vec2{0.f, 8.f}, {h.center.x, h.Chin() - 2.f}, inner[11] + Vec2{0.f, 8.f}), 3.f,
           Shade(hero.hairColor, 0.25f));
}

void DrawMustache(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  const Vec2 m{h.center.x, h.MouthY() - 9.f};
  std::vector<Shape> parts;
  for (float side : {-1.f, 1.f}) {
    parts.emplace_back(TurnedOval(m + Vec2{side * 11.f, 0.f}, 13.f, 6.f, side * -12.f));
  }
  // Both halves go out as one group, so no outline runs between them under the nose.
  pen.Group(parts, Shade(hero.hairColor, 0.1f), kThinOutline);
  for (float side : {-1.f, 1.f}) {
    pen.InkedLine(
        Curve(m + Vec2{side * 22.f, -1.f}, m + Vec2{side * 30.f, 2.f}, m + Vec2{side * 28.f, -8.f}, 6), 4.f,
        Shade(hero.hairColor, 0.1f), 2.f);
  }
}

void DrawWhiskers(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  for (float side : {-1.f, 1.f}) {
    const Vec2 root{h.center.x + side * h.a * 0.42f, h.MouthY() - 6.f};
    for (float tilt : {-12.f, 0.f, 12.f}) {
      const Vec2 dir = Dir(side < 0.f ? 180.f - tilt : tilt);
      // The whiskers end at about 1.17 times the head's half width, outside its edge, so they show
      // in the silhouette too. On the left the angle is mirrored, which makes both sides fan
      // alike.
      pen.Line({root + dir * 10.f, root + dir * (h.a * 0.75f)}, 2.5f, kInk);
    }
  }
}

void DrawMonocle(Pen& pen, const Hero& hero) {
  // Entry 1 is the right eye as seen.
  const Vec2 e = EyeCenters(hero)[1];
  pen.Fill(Circle(e, 17.f), WithAlpha(kWhite, 0.3f));
  pen.Stroke(Circle(e, 18.f), 5.f, kInk);
  pen.Stroke(Circle(e, 16.f), 2.5f, kGold);
  pen.Line(Curve(e + Vec2{12.f, 13.f}, e + Vec2{26.f, 40.f}, e + Vec2{14.f, 70.f}), 2.5f, kGoldDeep);
}

void DrawSweat(Pen& pen, const Hero& hero) {
  const Vec2 c = hero.head.At(-28.f, 0.86f);
  const std::vector<Vec2> drop = {{0.f, -14.f}, {6.f, -3.f}, {8.f, 4.f},  {4.f, 10.f},
                                  {-4.f, 10.f}, {-8.f, 4.f}, {-6.f, -3.f}};
  pen.Sticker(PolygonShape{Place(drop, c)}, Rgb(0x7fd4ff), 2.5f);
  pen.Fill(Circle(c + Vec2{-2.f, 3.f}, 2.5f), kWhite);
}

// What reaches past the head's outline, for the locked silhouette.
void DrawFaceEdge(Pen& pen, const Hero& hero) {
  if (hero.Has(Prop::kBeard)) DrawBeard(pen, hero);
  if (hero.Has(Prop::kWhiskers)) DrawWhiskers(pen, hero);
}

void DrawFace(Pen& pen, const Hero& hero) {
  // Anime heroes and cats blush a little anyway.
  if (hero.Has(Prop::kBlush)) {
    DrawBlush(pen, hero, 0.55f);
  } else if (hero.category == Category::kAnime || hero.face == Face::kCat) {
    DrawBlush(pen, hero, 0.3f);
  }
  // The beard comes before the mouth and the moustache after it, since one lies around the mouth
  // and the other hangs over it. The monocle has to follow the eyes it sits on.
  if (hero.Has(Prop::kBeard)) DrawBeard(pen, hero);
  DrawNose(pen, hero);
  DrawEyes(pen, hero);
  DrawMouth(pen, hero);
  if (hero.Has(Prop::kMustache)) DrawMustache(pen, hero);
  if (hero.Has(Prop::kWhiskers)) DrawWhiskers(pen, hero);
  if (hero.Has(Prop::kMonocle)) DrawMonocle(pen, hero);
  if (hero.Has(Prop::kSweat)) DrawSweat(pen, hero);
}

// ---------------------------------------------------------------------------------------------------
// Hair

// Hair is a band over the top of the head: an outer edge and an inner edge (the fringe), each a
// scale of the head's outline at every step.
struct HairBand {
  std::vector<Vec2> outer, inner;
};

// Walks from one angle to the other and asks both functions for a scale at each step. They get the
// step number and the angle, so a style can alternate for spikes or follow the angle for a fringe.
// The two rows match point for point, as Strip requires.
template <class OuterK, class InnerK>
HairBand HairCap(const Head& h, float from, float to, int steps, OuterK outer, InnerK inner) {
  HairBand band;
  for (int i = 0; i <= steps; ++i) {
    // Angles run on past 360 instead of wrapping: 166 to 374 goes from the left side over the top
    // at 270 to the right.
    const float at = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    band.outer.push_back(h.At(at, outer(i, at)));
    band.inner.push_back(h.At(at, inner(i, at)));
  }
  return band;
}

void DrawBand(Pen& pen, const HairBand& band, Color color, size_t steps = 3) {
  pen.Band(band.outer, band.inner, color, {}, kOutline, steps);
}

// How far down the forehead the fringe comes: little at the sides, most at the top.
float FringeDepth(float at, float top, float side) {
  // `up` is 0 at the sides and 1 at the top, so the result moves from `side` to `top`. With 0.92
  // and 0.58 the hair ends close to the edge beside the ears and comes far down the forehead.
  const float up = std::clamp(-std::sin(at * kDegToRad), 0.f, 1.f);
  return side + (top - side) * up;
}

// A lighter streak following the hair's curve gives it a bit of shine.
void HairShine(Pen& pen, const Hero& hero, float from, float to, float k) {
  pen.Line(hero.head.Arc(from, to, k, 6), 4.f, Tint(hero.hairColor, 0.3f));
}

void SpikyHair(Pen& pen, const Hero& hero) {
  // Odd steps reach out to 1.34 and even ones fall back to 1.03, so the 14 steps make seven
  // spikes.
  const auto outer = [](int i, float) { return i % 2 == 1 ? 1.34f : 1.03f; };
  const auto inner = [](int i, float at) {
    return FringeDepth(at, 0.58f, 0.92f) + (i % 2 == 1 ? 0.1f : -0.04f);
  };
  DrawBand(pen, HairCap(hero.head, 166.f, 374.f, 14, outer, inner), hero.hairColor, 2);
}

void FringeHair(Pen& pen, const Hero& hero) {
  const auto outer = [](int, float) { return 1.09f; };
  const auto inner = [](int i, float at) {
    return FringeDepth(at, 0.5f, 0.95f) + (i % 2 == 1 ? 0.05f : 0.f);
  };
  DrawBand(pen, HairCap(hero.head, 160.f, 380.f, 22, outer, inner), hero.hairColor, 4);
  HairShine(pen, hero, 222.f, 258.f, 0.86f);
}

void SmoothCap(Pen& pen, const Hero& hero, float from, float to) {
  const auto outer = [](int, float) { return 1.07f; };
  // Parted in the middle: the fringe sweeps up to a point at the top.
  const auto inner = [](int, float at) {
    // Degrees from straight up, also for angles past 360. At the top the scale is 0.64 + 0.2 =
    // 0.84; it falls to about 0.69 at 14 degrees, then rises to 0.94 at the sides, which makes the
    // pointed parting.
    const float fromTop = std::abs(std::remainder(at + 90.f, 360.f));
    return 0.64f + 0.3f * std::min(1.f, fromTop / 90.f) +
           (fromTop < 14.f ? 0.2f * (1.f - fromTop / 14.f) : 0.f);
  };
  DrawBand(pen, HairCap(hero.head, from, to, 24, outer, inner), hero.hairColor, 4);
  HairShine(pen, hero, 214.f, 250.f, 0.9f);
}

void CurlyHair(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  const auto outer = [](int, float) { return 1.0f; };
  const auto inner = [](int, float at) { return FringeDepth(at, 0.62f, 0.92f); };
  const HairBand cap = HairCap(h, 170.f, 370.f, 12, outer, inner);
  std::vector<Shape> curls;
  for (int i = 0; i <= 10; ++i) {
    // Eleven curls from 168 to 372 degrees, so that they spread evenly around the top at 270.
    curls.emplace_back(Circle(h.At(168.f + 20.4f * static_cast<float>(i), 1.02f), i % 2 == 0 ? 16.f : 14.f));
  }
  for (int i = 0; i < 5; ++i) {
    curls.emplace_back(Circle(h.At(222.f + 24.f * static_cast<float>(i), 0.66f), 11.f));  // over the brow
  }
  // Cap and curls are outlined together. Drawn one by one, each curl would keep a dark ring across
  // the hair.
  pen.Band(cap.outer, cap.inner, hero.hairColor, curls);
  for (int i = 0; i <= 10; i += 2) {
    // Repeats the placing formula of the outer curls, so the two must change together or the shine
    // slips off its curl.
    const Vec2 c = h.At(168.f + 20.4f * static_cast<float>(i), 1.02f);
    pen.Line(EllipseArc(c, {6.f, 6.f}, 200.f, 340.f, 5), 2.5f, Tint(hero.hairColor, 0.3f));
  }
}

void MohawkHair(Pen& pen, const Hero& hero) {
  // Eight steps over 68 degrees at the top, with the odd ones raised to 1.5, make four tall
  // spikes.
  const auto outer = [](int i, float) { return i % 2 == 1 ? 1.5f : 1.0f; };
  const auto inner = [](int, float) { return 0.84f; };
  DrawBand(pen, HairCap(hero.head, 236.f, 304.f, 8, outer, inner), hero.hairColor, 2);
}

// A bald head keeps a little hair above the ears, and a shine on top.
void BaldShine(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  pen.Fill(TurnedOval(h.At(-112.f, 0.72f), 14.f, 6.f, -18.f), WithAlpha(kWhite, 0.45f));
  for (float side : {-1.f, 1.f}) {
    // 192 and -12 mirror each other, so each tuft covers 24 degrees upwards from the height of the
    // head's centre.
    const float mid = side < 0.f ? 192.f : -12.f;
    const auto outer = [](int, float) { return 1.04f; };
    const auto inner = [](int i, float) { return i == 0 || i == 4 ? 0.98f : 0.9f; };
    DrawBand(pen, HairCap(h, mid - 12.f, mid + 12.f, 4, outer, inner), hero.hairColor, 4);
  }
}

void DrawHair(Pen& pen, const Hero& hero) {
  switch (hero.hair) {
    case Hair::kSpiky: SpikyHair(pen, hero); break;
    // Bun and long hair share the cap, with long hair reaching 12 degrees lower on each side. The
    // bun itself and the hair behind the shoulders have been drawn earlier, as they lie behind the
    // head.
    case Hair::kBun: SmoothCap(pen, hero, 168.f, 372.f); break;
    case Hair::kLong: SmoothCap(pen, hero, 156.f, 384.f); break;
    case Hair::kCurly: CurlyHair(pen, hero); break;
    case Hair::kMohawk: MohawkHair(pen, hero); break;
    case Hair::kBald: BaldShine(pen, hero); break;
    case Hair::kFringe: FringeHair(pen, hero); break;
    case Hair::kNone: break;
  }
}

// ---------------------------------------------------------------------------------------------------
// Hats and things worn on the head

// How far the hair stands above the head, as a scale of the head's outline: hats sit on top of it.
float HairLift(const Hero& hero) {
  switch (hero.hair) {
    // Between the spikes' valleys at 1.03 and their tips at 1.34, so a hat sinks a little into the
    // hair.
    case Hair::kSpiky: return 1.22f;
    case Hair::kCurly: return 1.22f;
    case Hair::kMohawk: return 1.3f;
    case Hair::kNone:
    case Hair::kBald: return 1.0f;
    default: return 1.08f;
  }
}

void DrawCap(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  // The limit keeps the cap close to the head over tall hair: for a mohawk 1.3 becomes 1.12.
  const float lift = std::min(HairLift(hero), 1.12f);
  std::vector<Vec2> dome = h.Arc(192.f, 348.f, lift, 16);
  // As y points down, max takes the lower of the two heights, so the brim line does not end above
  // the ends of the dome.
  const float band = std::max(h.center.y - h.b * 0.42f, dome.front().y);
  dome.front().y = dome.back().y = band;
  std::vector<Vec2> base = dome;
  // The dome's points pressed flat onto the brim line. The band between the two rows is the cap's
  // front, with matching points as Strip needs.
  for (Vec2& p : base) p.y = band;
  const Color cap = hero.propColor;
  pen.Sticker(Oval({dome.back().x + 8.f, dome.back().y + 2.f}, 36.f, 9.f), Shade(cap, 0.2f));
  // 16 steps give 17 points, and point 8 in the middle is the top of the dome at 270 degrees.
  // Another number of steps needs another index here.
  pen.Shadow(
      BoxAt({h.center.x, (band + dome[8].y) * 0.5f}, dome.back().x - dome.front().x, band - dome[8].y, 24.f));
  pen.Band(dome, base, cap, {}, kOutline, 4);
  pen.Fill(Box(dome.front().x + 4.f, dome.front().y - 9.f, dome.back().x - dome.front().x - 8.f, 6.f),
           Tint(cap, 0.35f));
  pen.Sticker(Circle(h.At(-90.f, lift) + Vec2{0.f, -2.f}, 5.f), Tint(cap, 0.3f), 2.5f);
}

void DrawHalo(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  // The hair's lift is counted in, so the ring floats 14 units above the hair and not inside it.
  const Vec2 c{h.center.x, h.center.y - h.Radius(-90.f) * HairLift(hero) - 14.f};
  std::vector<Vec2> ring = EllipseArc(c, {44.f, 10.f}, 0.f, 360.f, 32);
  pen.InkedLine(ring, 8.f, kGold, kThinOutline);
  pen.Line(EllipseArc(c, {44.f, 10.f}, 200.f, 250.f, 6), 3.f, Tint(kGold, 0.6f));
}

void DrawHeadband(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  const float y = h.center.y - h.b * 0.5f;
  // The width is taken at the upper and the lower edge separately, so the band follows the curve
  // of the head. The 3 extra units let it stand out a little on both sides.
  const float w1 = h.HalfWidthAt(y) + 3.f, w2 = h.HalfWidthAt(y + 14.f) + 3.f;
  std::vector<Vec2> band = Curve({h.center.x - w1, y}, {h.center.x, y + 8.f}, {h.center.x + w1, y});
  const std::vector<Vec2> under =
      Curve({h.center.x + w2, y + 14.f}, {h.center.x, y + 22.f}, {h.center.x - w2, y + 14.f});
  // `under` runs from right to left, so adding it to the upper curve closes the band without a
  // crossing.
  band.insert(band.end(), under.begin(), under.end());
  const Color cloth = hero.category == Category::kGachi ? kRed : hero.propColor;
  const Vec2 knot{h.center.x + w1 - 2.f, y + 8.f};
  // The loose ends start at the knot and are drawn before the band, which covers their roots.
  pen.Sticker(PolygonShape{{knot, knot + Vec2{22.f, 18.f}, knot + Vec2{14.f, 24.f}}}, cloth, kThinOutline);
  pen.Sticker(PolygonShape{{knot, knot + Vec2{26.f, 4.f}, knot + Vec2{24.f, 12.f}}}, Shade(cloth, 0.15f),
              kThinOutline);
  pen.Sticker(PolygonShape{band}, cloth, kThinOutline);
  pen.Line(Curve({h.center.x - w1 + 4.f, y + 7.f}, {h.center.x, y + 15.f}, {h.center.x + w1 - 4.f, y + 7.f}),
           2.5f, Tint(cloth, 0.45f));
}

void DrawHeadset(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  // Slightly above the hair, so the band rests on it: 1.36 over a mohawk and 1.06 on a bald head.
  const float lift = HairLift(hero) + 0.06f;
  pen.InkedLine(h.Arc(188.f, 352.f, lift, 20), 9.f, kSteel, kThinOutline);
  for (float side : {-1.f, 1.f}) {
    const Vec2 ear{h.center.x + side * (h.HalfWidthAt(h.EyeY()) + 2.f), h.EyeY() - 2.f};
    pen.Sticker(BoxAt(ear, 20.f, 38.f, 9.f), kSteel, kThinOutline, true);
    pen.Fill(BoxAt(ear + Vec2{side * 3.f, 0.f}, 8.f, 26.f, 4.f), hero.propColor);
  }
  const Vec2 left{h.center.x - h.HalfWidthAt(h.EyeY()) - 2.f, h.EyeY() + 14.f};
  const Vec2 tip{h.center.x - h.a * 0.42f, h.MouthY() + 6.f};
  pen.InkedLine(Curve(left, {left.x + 2.f, tip.y + 4.f}, tip), 4.f, kSteel, 2.f);
  pen.Sticker(Circle(tip, 5.5f), kSteel, 2.5f);
}

void DrawBow(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  const Vec2 c = h.At(-52.f, HairLift(hero) - 0.02f);
  // Pink unless the prop colour is already near it. The palette's 0xff5d73 is about 0.298 away,
  // just inside the limit, and stays as it is.
  const Color ribbon = Distance(hero.propColor, kPink) < 0.3f ? hero.propColor : kPink;
  for (float side : {-1.f, 1.f}) {
    const std::vector<Vec2> loop = {{0.f, 0.f}, {side * 22.f, -14.f}, {side * 24.f, 12.f}};
    pen.Sticker(PolygonShape{Place(loop, c, 20.f)}, ribbon, kThinOutline, true);
  }
  pen.Sticker(Circle(c, 6.5f), Shade(ribbon, 0.15f), kThinOutline);
}

void DrawOnHead(Pen& pen, const Hero& hero) {
  // Headband and headset come before the cap, which then covers their upper parts, while crown,
  // halo and bow go on top of it.
  if (hero.Has(Prop::kHeadband)) DrawHeadband(pen, hero);
  if (hero.Has(Prop::kHeadset)) DrawHeadset(pen, hero);
  if (hero.Has(Prop::kCap)) DrawCap(pen, hero);
  if (hero.Has(Prop::kCrown)) {
    const Head& h = hero.head;
    // The lift has the same limit as in DrawCap, and the extra 12 units sink the crown into the
    // hair so that it does not hover.
    DrawCrown(pen, {h.center.x, h.center.y - h.Radius(-90.f) * std::min(HairLift(hero), 1.12f) + 12.f}, 62.f,
              30.f);
  }
  if (hero.Has(Prop::kHalo)) DrawHalo(pen, hero);
  if (hero.Has(Prop::kBow)) DrawBow(pen, hero);
}

// ---------------------------------------------------------------------------------------------------
// Things held or floating beside the hero

void DrawCamera(Pen& pen, Vec2 c) {
  pen.Sticker(BoxAt(c + Vec2{-8.f, -16.f}, 16.f, 10.f, 3.f), kSteel, kThinOutline);
  pen.Sticker(BoxAt(c, 50.f, 34.f, 8.f), Rgb(0x4a5072), kThinOutline, true);
  pen.Sticker(Circle(c + Vec2{2.f, 1.f}, 12.f), kSteel, kThinOutline);
  pen.Fill(Circle(c + Vec2{2.f, 1.f}, 7.f), Rgb(0x5bc0eb));
  pen.Fill(Circle(c + Vec2{-1.f, -2.f}, 2.5f), kWhite);
  pen.Fill(Circle(c + Vec2{17.f, -10.f}, 3.f), kRed);
}

void DrawCoffee(Pen& pen, Vec2 c) {
  // The handle comes first, so the mug covers both of its ends.
  pen.InkedLine(EllipseArc(c + Vec2{16.f, 2.f}, {9.f, 9.f}, -80.f, 80.f, 10), 5.f, kWhite);
  pen.Sticker(Box(c.x - 17.f, c.y - 16.f, 34.f, 36.f, 8.f), kWhite, kThinOutline, true);
  pen.Fill(Oval(c + Vec2{0.f, -12.f}, 13.f, 3.5f), Rgb(0x7b4a2e));
  pen.Fill(Box(c.x - 17.f, c.y + 2.f, 34.f, 6.f), kRed);
  for (float x : {-6.f, 5.f}) {
    pen.Line(Curve(c + Vec2{x, -22.f}, c + Vec2{x + 7.f, -30.f}, c + Vec2{x, -38.f}, 6), 3.f,
             WithAlpha(kWhite, 0.85f));
  }
}

void DrawPhone(Pen& pen, Vec2 c) {
  pen.Sticker(BoxAt(c, 30.f, 52.f, 7.f), kSteel, kThinOutline, true);
  pen.Fill(BoxAt(c + Vec2{0.f, -2.f}, 22.f, 38.f, 3.f), Rgb(0x7fd4ff));
  pen.Fill(Circle(c + Vec2{0.f, 22.f}, 2.f), kWhite);
  pen.Fill(Circle(c + Vec2{-4.f, -8.f}, 4.f), Rgb(0xff5d73));
  pen.Line({c + Vec2{-7.f, 4.f}, c + Vec2{7.f, 4.f}}, 2.5f, kWhite);
  pen.Line({c + Vec2{-7.f, 10.f}, c + Vec2{3.f, 10.f}}, 2.5f, kWhite);
}

bool InTheSky(Prop p) { return p == Prop::kStar || p == Prop::kLightning; }

// Props that take one of the two places beside the hero. The list must match the cases in
// DrawHeldProp: a prop named only here would use up a place with nothing drawn.
bool Held(Prop p) {
  switch (p) {
    case Prop::kCamera:
    case Prop::kPlay:
    case Prop::kBook:
    case Prop::kPencil:
    case Prop::kStar:
    case Prop::kLightning:
    case Prop::kCoffee:
    case Prop::kPhone: return true;
    default: return false;
  }
}

void DrawHeldProp(Pen& pen, const Hero& hero, Prop prop, Vec2 c, float side) {
  switch (prop) {
    case Prop::kCamera: DrawCamera(pen, c); break;
    case Prop::kPlay: DrawPlayButton(pen, c, 1.f); break;
    case Prop::kBook: DrawBook(pen, c, side * 10.f, 0.85f, hero.propColor); break;
    case Prop::kPencil: DrawPencil(pen, c, -55.f, 0.9f); break;
    case Prop::kStar: DrawStar(pen, c, 22.f); break;
    case Prop::kLightning: DrawLightning(pen, c, 1.f, side * 12.f); break;
    case Prop::kCoffee: DrawCoffee(pen, c); break;
    case Prop::kPhone: DrawPhone(pen, c + Vec2{0.f, -4.f}); break;
    default: break;
  }
}

void DrawHeldProps(Pen& pen, const Hero& hero) {
  // Low slots lean on the shoulders; the sky slots sit beside the head.
  constexpr std::array<Vec2, 2> kLow = {Vec2{194.f, 206.f}, Vec2{62.f, 206.f}};
  constexpr std::array<Vec2, 2> kHigh = {Vec2{202.f, 76.f}, Vec2{54.f, 76.f}};
  int used = 0;
  for (Prop prop : hero.props) {
    // The first two held props in the look's order are drawn and later ones left out. High and low
    // places share one counter, so a star followed by a book puts the star at the upper right and
    // the book at the lower left.
    if (!Held(prop) || used >= 2) continue;
    const Vec2 c = InTheSky(prop) ? kHigh[used] : kLow[used];
    DrawHeldProp(pen, hero, prop, c, used == 0 ? 1.f : -1.f);
    ++used;
  }
}

// ---------------------------------------------------------------------------------------------------
// Putting a portrait together

void DrawFigure(Pen& pen, const Hero& hero, bool silhouette = false) {
  // The calls run from back to front, and moving one changes what covers what. The silhouette
  // takes the same route, apart from the glow and the face, so its shape matches the open
  // portrait.
  DrawBehind(pen, hero, silhouette);
  DrawTorso(pen, hero);
  // Long hair falls over the shoulders but behind the neck.
  if (hero.hair == Hair::kLong) DrawLongHairBack(pen, hero);
  DrawNeck(pen, hero);
  DrawCollar(pen, hero);
  DrawOnBody(pen, hero);
  DrawHead(pen, hero);
  if (silhouette) {
    DrawFaceEdge(pen, hero);
  } else {
    DrawFace(pen, hero);
  }
  // After the face, so that the fringe falls over the forehead; hats follow, since they sit on the
  // hair.
  DrawHair(pen, hero);
  DrawOnHead(pen, hero);
  DrawHeldProps(pen, hero);
}

// The picture may come out smaller or larger than asked for when the size lies outside the limits.
int ClampSize(int size) { return std::clamp(size, kMinPortraitSize, kMaxPortraitSize); }
// 1 for a 256-pixel picture and 0.25 for 64 pixels.
float ScaleFor(int size) { return static_cast<float>(size) / 256.f; }

void ClipAndRim(Picture& picture, float scale, bool gold) {
  FinishDisc(picture, kMid * scale, kDiscRadius * scale, RimBands(scale, gold));
  if (!gold) return;
  // The pixels move into a new canvas and come back with Release, so `picture` must not be read in
  // between. The gems wait until now because the rim pass would paint the trim over them.
  PictureCanvas canvas(std::move(picture));
  Pen pen(canvas, scale);
  DrawGems(pen);
  picture = canvas.Release();
}

void DrawQuestionMark(Pen& pen, Vec2 c) {
  const Color mark = Rgb(0x8d97d6);
  // From 190 degrees over the top to 410, which is 50 past a full turn, so the hook ends at the
  // lower right. The point added next leads the line down to the middle as the stem.
  std::vector<Vec2> hook = EllipseArc(c + Vec2{0.f, -22.f}, {22.f, 20.f}, 190.f, 410.f, 18);
  hook.push_back(c + Vec2{0.f, 14.f});
  pen.InkedLine(hook, 15.f, mark, kOutline);
  pen.Sticker(Circle(c + Vec2{0.f, 40.f}, 9.5f), mark, kOutline);
  pen.Line(EllipseArc(c + Vec2{0.f, -22.f}, {22.f, 20.f}, 215.f, 260.f, 6), 4.f, Tint(mark, 0.5f));
}

// ---------------------------------------------------------------------------------------------------
// Boxes

enum class Emblem {
  kNone, kStar, kLightning, kCrown, kCatFace, kPixelSmiley, kDumbbell, kPlay, kSchool, kEyes
};

struct BoxStyle {
  Color body, lid, ribbon, badge;
  Emblem emblem = Emblem::kNone;
  int richness = 0;  // 0 plain, 1 silver corners, 2 gold trim and a glow
};

const BoxStyle& BoxStyleFor(int boxNumber) {
  // The row is the box number, and row 9 is the grey style for any other number. The table is
  // static, so the reference handed out stays valid.
  static const std::array<BoxStyle, 10> kStyles = {{
      {Rgb(0x4d9de0), Rgb(0x74b6ee), Rgb(0xffffff), Rgb(0xfff6e0), Emblem::kStar, 0},
      {Rgb(0x8b5cf6), Rgb(0xa98bfa), Rgb(0x5bf2e6), Rgb(0x2e1f5e), Emblem::kLightning, 1},
      {Rgb(0xe8962e), Rgb(0xffc83d), Rgb(0xe23d5b), Rgb(0x7a1f3d), Emblem::kCrown, 2},
      {Rgb(0xff9a3c), Rgb(0xffb86b), Rgb(0x6c4bd8), Rgb(0xfff1dc), Emblem::kCatFace, 0},
      {Rgb(0xa8825a), Rgb(0xc4a27a), Rgb(0x5b3f2a), Rgb(0xf2e3c6), Emblem::kPixelSmiley, 0},
      {Rgb(0xd63447), Rgb(0xee5b6c), Rgb(0x2d2d44), Rgb(0xfff0f0), Emblem::kDumbbell, 1},
      {Rgb(0x2f3450), Rgb(0x464d72), Rgb(0xff3b3b), Rgb(0xffffff), Emblem::kPlay, 1},
      {Rgb(0x2fb57f), Rgb(0x52cc98), Rgb(0xffd23f), Rgb(0xf5f9ff), Emblem::kSchool, 0},
      {Rgb(0xff7eb6), Rgb(0xff9fcb), Rgb(0x7fd4ff), Rgb(0xffffff), Emblem::kEyes, 1},
      {Rgb(0x9aa0ac), Rgb(0xb4b9c3), Rgb(0xd9dce2), Rgb(0xe6e8ec), Emblem::kNone, 0},
  }};
  const bool known = boxNumber >= 0 && boxNumber < 9;
  return kStyles[known ? static_cast<size_t>(boxNumber) : 9u];
}

// Emblems are placed around this point and share the badge's radius of 32 units.
constexpr Vec2 kBadge{128.f, 176.f};

void EmblemCatFace(Pen& pen, Vec2 c) {
  const Color fur = Rgb(0xff9a3c);
  for (float side : {-1.f, 1.f}) {
    pen.Sticker(PolygonShape{{c + Vec2{side * 6.f, -12.f}, c + Vec2{side * 20.f, -26.f},
                              c + Vec2{side * 20.f, -4.f}}},
                fur, kThinOutline);
  }
  pen.Sticker(Oval(c + Vec2{0.f, 2.f}, 21.f, 17.f), fur, kThinOutline);
  for (float side : {-1.f, 1.f}) pen.Fill(Oval(c + Vec2{side * 8.f, -1.f}, 3.f, 4.f), kInk);
  pen.Fill(PolygonShape{{c + Vec2{-3.f, 5.f}, c + Vec2{3.f, 5.f}, c + Vec2{0.f, 8.f}}}, kPink);
  pen.Line(Joined(Curve(c + Vec2{-7.f, 9.f}, c + Vec2{-3.f, 14.f}, c + Vec2{0.f, 9.f}, 5),
                  Curve(c + Vec2{0.f, 9.f}, c + Vec2{3.f, 14.f}, c + Vec2{7.f, 9.f}, 5)),
           2.5f, kInk);
}

void EmblemPixelSmiley(Pen& pen, Vec2 c) {
  // 8 x 8 pixels: 1 yellow face, 2 features.
  static constexpr std::array<const char*, 8> kRows = {"..1111..", ".111111.", "11211211", "11111111",
                                                       "12111121", "11222211", ".111111.", "..1111.."};
  constexpr float kCell = 5.5f;
  // Four cells of 5.5 units, 22 in all, up and left of `c`, which puts the middle of the grid on
  // it.
  const Vec2 origin = c - Vec2{kCell * 4.f, kCell * 4.f};
  const auto cell = [&](int row, int col) {
    const Vec2 p = origin + Vec2{static_cast<float>(col) * kCell, static_cast<float>(row) * kCell};
    return Box(p.x - 0.2f, p.y - 0.2f, kCell + 0.4f, kCell + 0.4f);  // a hair of overlap hides the seams
  };
  std::vector<Shape> face;
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      // Both digits count as face here, so yellow also lies under the features. The second loop
      // paints the cells marked 2 over it, after the group has been outlined as a whole.
      if (kRows[static_cast<size_t>(row)][col] != '.') face.emplace_back(cell(row, col));
    }
  }
  pen.Group(face, kGold, kThinOutline);
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      if (kRows[static_cast<size_t>(row)][col] == '2') pen.Fill(cell(row, col), kInk);
    }
  }
}

void EmblemDumbbell(Pen& pen, Vec2 c) {
  pen.InkedLine({c + Vec2{-20.f, 0.f}, c + Vec2{20.f, 0.f}}, 6.f, Rgb(0xb8bfd6));
  for (float side : {-1.f, 1.f}) {
    pen.Sticker(BoxAt(c + Vec2{side * 18.f, 0.f}, 10.f, 34.f, 3.f), kSteel, kThinOutline);
    pen.Sticker(BoxAt(c + Vec2{side * 27.f, 0.f}, 7.f, 24.f, 3.f), kSteel, kThinOutline);
  }
}

void EmblemEyes(Pen& pen, Vec2 c) {
  ShinyEye(pen, c + Vec2{-13.f, 0.f}, Rgb(0x8338ec), -1.f);
  ShinyEye(pen, c + Vec2{13.f, 0.f}, Rgb(0x8338ec), 1.f);
}

void DrawEmblem(Pen& pen, Emblem emblem) {
  switch (emblem) {
    case Emblem::kStar: DrawStar(pen, kBadge + Vec2{0.f, 1.f}, 23.f); break;
    case Emblem::kLightning: DrawLightning(pen, kBadge, 0.95f, 8.f); break;
    case Emblem::kCrown: DrawCrown(pen, kBadge + Vec2{0.f, 14.f}, 38.f, 22.f); break;
    case Emblem::kCatFace: EmblemCatFace(pen, kBadge + Vec2{0.f, 4.f}); break;
    case Emblem::kPixelSmiley: EmblemPixelSmiley(pen, kBadge); break;
    case Emblem::kDumbbell: EmblemDumbbell(pen, kBadge); break;
    case Emblem::kPlay: DrawPlayButton(pen, kBadge, 0.85f); break;
    case Emblem::kSchool:
      DrawBook(pen, kBadge + Vec2{-4.f, 2.f}, -8.f, 0.62f, Rgb(0x4d9de0));
      DrawPencil(pen, kBadge + Vec2{6.f, 2.f}, -50.f, 0.7f);
      break;
    case Emblem::kEyes: EmblemEyes(pen, kBadge); break;
    case Emblem::kNone: break;
  }
}

void DrawBoxGlow(Pen& pen, const BoxStyle& style) {
  // Richness 0 gets nothing and 1 a faint disc in the lid colour; what follows is for 2.
  if (style.richness < 2) {
    if (style.richness == 1) pen.Fill(Circle(128.f, 146.f, 104.f), WithAlpha(style.lid, 0.25f));
    return;
  }
  // A burst of gold rays: the dearest box shines.
  const Vec2 c{128.f, 146.f};
  pen.Fill(Circle(c, 92.f), WithAlpha(kGold, 0.3f));
  for (int i = 0; i < 12; ++i) {
    // Twelve rays 30 degrees apart, turned by 15 so that none points straight up. Each widens from
    // 8 degrees at 56 units to 16 degrees at 112.
    const float at = 30.f * static_cast<float>(i) + 15.f;
    pen.Fill(PolygonShape{{c + Dir(at - 4.f) * 56.f, c + Dir(at - 8.f) * 112.f, c + Dir(at + 8.f) * 112.f,
                           c + Dir(at + 4.f) * 56.f}},
             WithAlpha(kGold, 0.55f));
  }
}

void DrawCorners(Pen& pen, Color metal) {
  for (float side : {-1.f, 1.f}) {
    const float x = 128.f + side * 82.f;
    pen.Sticker(BoxAt({x - side * 2.f, 222.f}, 24.f, 22.f, 5.f), metal, kThinOutline);
    // The lid spans 34 to 222 and the box 46 to 210, so the metal on the lid has to sit 10 units
    // further out than that on the box.
    pen.Sticker(BoxAt({x + side * 8.f, 114.f}, 24.f, 36.f, 5.f), metal, kThinOutline);
    pen.Fill(Circle(x - side * 2.f, 222.f, 3.f), Shade(metal, 0.3f));
    pen.Fill(Circle(x + side * 8.f, 114.f, 3.f), Shade(metal, 0.3f));
  }
}

void DrawBoxBow(Pen& pen, Color ribbon) {
  for (float side : {-1.f, 1.f}) {
    pen.Shadow(Oval({128.f + side * 26.f, 80.f}, 26.f, 18.f));
    pen.Sticker(TurnedOval({128.f + side * 26.f, 80.f}, 27.f, 15.f, side * -24.f), ribbon);
    pen.Fill(TurnedOval({128.f + side * 26.f, 80.f}, 13.f, 6.f, side * -24.f), Shade(ribbon, 0.3f));
    pen.Sticker(PolygonShape{{{128.f, 92.f}, {128.f + side * 22.f, 108.f}, {128.f + side * 10.f, 112.f}}},
                ribbon, kThinOutline);
  }
  // The knot comes last and covers the inner ends of loops and ribbons.
  pen.Sticker(Circle(128.f, 91.f, 12.f), Shade(ribbon, 0.12f), kOutline);
}

void DrawBoxTouches(Pen& pen, int boxNumber, const BoxStyle& style) {
  switch (boxNumber) {
    case 3:  // cat ears on the lid
      for (float side : {-1.f, 1.f}) {
        const float x = 128.f, s = side;
        // The lower edge at 98 lies behind the lid, which begins at 94 and is drawn later, so the
        // ears seem to stand on it.
        const PolygonShape ear{{{x + s * 52.f, 98.f}, {x + s * 80.f, 58.f}, {x + s * 90.f, 98.f}}};
        pen.Sticker(ear, style.lid, kOutline, true);
        pen.Fill(PolygonShape{{{x + s * 62.f, 96.f}, {x + s * 79.f, 70.f}, {x + s * 84.f, 96.f}}}, kPink);
      }
      break;
    case 2:
    case 8:
      for (const Vec2& at : {Vec2{36.f, 60.f}, Vec2{222.f, 52.f}, Vec2{228.f, 150.f}, Vec2{28.f, 168.f}}) {
        DrawSparkle(pen, at, 11.f, kWhite);
      }
      break;
    default: break;
  }
}

// The box and its lid, with the ribbon running down over both.
void DrawBoxBody(Pen& pen, const BoxStyle& style) {
  pen.Sticker(Box(46.f, 118.f, 164.f, 108.f, 14.f), style.body, kOutline, true);
  // A darker bottom third, rounded like the box, so it stands on the ground.
  pen.Fill(Box(46.f, 196.f, 164.f, 30.f, 14.f), Shade(style.body, 0.12f));
  // Square and slightly higher than the rounded strip before it, so it hides that strip's upper
  // corners and the shade begins with a straight edge.
  pen.Fill(Box(46.f, 190.f, 164.f, 20.f), Shade(style.body, 0.12f));
  pen.Fill(Box(112.f, 118.f, 32.f, 108.f), style.ribbon);
  pen.Fill(Box(112.f, 118.f, 4.f, 108.f), Shade(style.ribbon, 0.18f));
  pen.Fill(Box(140.f, 118.f, 4.f, 108.f), Shade(style.ribbon, 0.18f));
  pen.Sticker(Box(34.f, 94.f, 188.f, 40.f, 10.f), style.lid, kOutline, true);
  pen.Fill(Box(42.f, 99.f, 172.f, 6.f, 3.f), WithAlpha(kWhite, 0.35f));
  // The lid has covered the upper part of the ribbon, so the ribbon is laid over it once more.
  pen.Fill(Box(112.f, 94.f, 32.f, 40.f), style.ribbon);
}

void DrawBox(Pen& pen, int boxNumber) {
  const BoxStyle& style = BoxStyleFor(boxNumber);
  // Back to front: the glow and the ears or sparkles go behind the box, while metal, bow and badge
  // go on it.
  DrawBoxGlow(pen, style);
  DrawBoxTouches(pen, boxNumber, style);
  DrawBoxBody(pen, style);
  if (style.richness == 2) {
    pen.Sticker(Box(34.f, 126.f, 188.f, 8.f), kGold, kThinOutline);
    DrawCorners(pen, kGold);
  } else if (style.richness == 1) {
    DrawCorners(pen, Rgb(0xd6dbe8));
  }
  DrawBoxBow(pen, style.ribbon);
  if (style.emblem != Emblem::kNone) {
    pen.Sticker(Circle(kBadge, 32.f), style.badge, kOutline, true);
    pen.Stroke(Circle(kBadge, 28.f), 2.5f, WithAlpha(Shade(style.badge, 0.2f), 0.6f));
    DrawEmblem(pen, style.emblem);
  }
}

}  // namespace

// Uses no random source: the variations come from the look's index, so equal looks and sizes give
// equal pictures.
Picture DrawHeroPortrait(const HeroLook& look, int size) {
  size = ClampSize(size);
  const float scale = ScaleFor(size);
  const Hero hero = Read(look);
  PictureCanvas canvas(size, size);
  Pen pen(canvas, scale);
  DrawDisc(pen, hero);
  DrawFigure(pen, hero);
  Picture picture = canvas.Release();
  // Toned before the rim is added, so the dark edge keeps its own colour.
  if (hero.category == Category::kOldMeme) Sepia(picture, 0.35f);
  ClipAndRim(picture, scale, hero.category == Category::kLegendary);
  return picture;
}

Picture DrawLockedPortrait(const HeroLook& look, int size) {
  size = ClampSize(size);
  const float scale = ScaleFor(size);
  const Hero hero = Read(look);
  PictureCanvas canvas(size, size);
  Pen pen(canvas, scale);
  pen.Fill(Circle(kMid, kDiscRadius), kLockedDisc);
  pen.Stroke(Circle(kMid, kDiscRadius - 6.f), 6.f, Rgb(0x363d64));
  // The silhouette over a plain disc: its colour at 90 % over the disc, drawn opaque in one go.
  Pen silhouettePen(canvas, scale, Mix(kLockedDisc, kLockedFigure, 0.9f));
  // The one-colour pen and the normal one share the canvas. This one draws the figure flat, and
  // the normal pen then adds the mark in its own colours.
  DrawFigure(silhouettePen, hero, true);
  DrawQuestionMark(pen, hero.head.center + Vec2{0.f, -8.f});
  Picture picture = canvas.Release();
  // Gold is off for each category here: a locked legendary hero gets the plain dark edge.
  ClipAndRim(picture, scale, false);
  return picture;
}

Picture DrawBoxPicture(int boxNumber, int size) {
  size = ClampSize(size);
  PictureCanvas canvas(size, size);
  Pen pen(canvas, ScaleFor(size));
  // Boxes skip ClipAndRim, so glow and sparkles may reach past the circle that bounds a portrait.
  DrawBox(pen, boxNumber);
  return canvas.Release();
}

}  // namespace meme
