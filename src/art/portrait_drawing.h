// Drawing helpers shared by the portrait and box picture files, so that every picture keeps the same
// sticker look: colours, design-space geometry, the pen, whole-picture passes and a hero's look read
// into enums. Private to those files, not part of the art folder's API.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "art/hero_portraits.h"
#include "core/math.h"
#include "render/picture.h"

namespace meme::portrait {

// ---------------------------------------------------------------------------------------------------
// Colours

constexpr Color Rgb(uint32_t hex, float alpha = 1.f) {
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

Color Mix(Color c, Color other, float t);
Color Shade(Color c, float k);
Color Tint(Color c, float k);
Color WithAlpha(Color c, float a);
Color Opaque(Color c);
float Luma(Color c);
float Distance(Color a, Color b);
Color Contrasting(Color avoidA, Color avoidB);

// ---------------------------------------------------------------------------------------------------
// Geometry in the 256-unit design space

Vec2 Dir(float degrees);
CircleShape Circle(float x, float y, float r);
CircleShape Circle(Vec2 c, float r);
RoundedRectShape Box(float x, float y, float w, float h, float r = 0.f);
RoundedRectShape Oval(Vec2 c, float rx, float ry);
RoundedRectShape BoxAt(Vec2 c, float w, float h, float r = 0.f);
std::vector<Vec2> EllipseArc(Vec2 c, Vec2 radii, float from, float to, int steps);
std::vector<Vec2> Place(std::vector<Vec2> points, Vec2 at, float degrees = 0.f, float scale = 1.f);
PolygonShape TurnedOval(Vec2 c, float rx, float ry, float degrees);
PolygonShape StarPoints(Vec2 c, float outer, float inner, int tips, float degrees = -90.f);
std::vector<Vec2> Curve(Vec2 a, Vec2 pull, Vec2 b, int steps = 10);
std::vector<Shape> Strip(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, size_t steps = 3);
std::vector<Vec2> Joined(std::vector<Vec2> first, const std::vector<Vec2>& second);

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
  Pen(PictureCanvas& canvas, float scale, std::optional<Color> only = std::nullopt)
      : canvas_(canvas), scale_(scale), only_(only) {}

  void Sticker(const Shape& shape, Color fill, float outline = kOutline, bool shadow = false) {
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
    Band({}, {}, fill, shapes, outline);
  }
  // The band between two rows of points (hair, a cap) and any extra shapes, as one outlined piece.
  // The band is outlined once along its whole edge and filled in small overlapping pieces.
  void Band(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color fill,
            const std::vector<Shape>& extra = {}, float outline = kOutline, size_t steps = 3) {
    const StickerStyle style = Style(outline, false);
    if (!outer.empty()) {
      std::vector<Vec2> loop = outer;
      loop.insert(loop.end(), inner.rbegin(), inner.rend());
      OutlineLoop(Scaled(loop), style.outline, style.outlineColor);
    }
    std::vector<Shape> scaled;
    for (const Shape& s : extra) scaled.push_back(Scaled(s));
    for (const Shape& s : scaled) {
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
    if (style.shadow) CastShadow(Scaled(shape), style);
  }

 private:
  // The colour to draw in, or nothing when a one-colour pen leaves the thing out.
  std::optional<Color> Paint(Color c) const {
    if (!only_) return c;
    if (c.a < 1.f) return std::nullopt;
    return only_;
  }
  void PaintShape(const Shape& scaled, Color color) {
    if (const auto paint = Paint(color)) canvas_.Fill(scaled, *paint);
  }

  StickerStyle Style(float outline, bool shadow) const {
    StickerStyle style;
    style.outline = outline > 0.f ? std::max(outline * scale_, kThinnestPx) : 0.f;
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
    style.outline = 0.f;
    canvas_.Sticker(under, Color::Clear(), style);
  }

  // The edge of an ellipse or of a polygon with many points, in picture pixels; empty for shapes the
  // canvas outlines cheaply itself.
  static std::vector<Vec2> EdgeLoop(const Shape& scaled) {
    if (const auto* e = std::get_if<EllipseShape>(&scaled)) {
      std::vector<Vec2> loop = EllipseArc(e->center, e->radii, 0.f, 360.f, 48);
      loop.pop_back();
      return loop;
    }
    const auto* polygon = std::get_if<PolygonShape>(&scaled);
    return polygon && polygon->points.size() > 6 ? polygon->points : std::vector<Vec2>{};
  }

  // A long line in pieces of a few segments; the round ends overlap, which only an opaque colour hides.
  void DrawLine(const std::vector<Vec2>& points, float widthPx, Color color, bool closed = false) {
    const auto paint = Paint(color);
    if (!paint) return;
    constexpr size_t kSegments = 4;
    const size_t n = points.size();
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
      for (size_t i = first; i <= last; ++i) piece.points.push_back(points[i % n]);
      canvas_.Fill(piece, *paint);
    }
  }

  // A line of twice the outline width centred on the edge: the fill drawn next covers its inner half.
  void OutlineLoop(const std::vector<Vec2>& loop, float outlinePx, Color color) {
    DrawLine(loop, 2.f * outlinePx, color, true);
  }

  static std::optional<Shape> Grown(const Shape& shape, float by) {
    if (const auto* c = std::get_if<CircleShape>(&shape)) return CircleShape{c->center, c->radius + by};
    if (const auto* r = std::get_if<RoundedRectShape>(&shape)) {
      return RoundedRectShape{r->x - by, r->y - by, r->w + 2.f * by, r->h + 2.f * by, r->radius + by};
    }
    return std::nullopt;
  }

  Vec2 P(Vec2 p) const { return p * scale_; }
  std::vector<Vec2> Scaled(std::vector<Vec2> points) const {
    for (Vec2& p : points) p = P(p);
    return points;
  }
  Shape Scaled(const Shape& shape) const {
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

// A ring just inside the disc's edge, in picture pixels: `inset` from the edge to the ring's outer side.
struct RimBand {
  float inset = 0.f, width = 0.f;
  Color color;
};

void FinishDisc(Picture& picture, Vec2 center, float radius, const std::vector<RimBand>& bands);
void Sepia(Picture& picture, float amount);

// ---------------------------------------------------------------------------------------------------
// Reading a look

enum class Category { kRegular, kEpic, kLegendary, kCat, kOldMeme, kGachi, kTubers, kSchool, kAnime };
enum class Face { kRound, kOval, kSquare, kCat, kPear, kWide };
enum class Eyes { kDots, kBig, kSleepy, kAngry, kShiny, kGlasses, kSunglasses, kPixel, kWink };
enum class Mouth { kGrin, kSmile, kOpen, kFlat, kFrown, kSmirk, kTongue, kTeeth, kCat };
enum class Hair { kNone, kSpiky, kBun, kLong, kCurly, kMohawk, kBald, kFringe };
enum class Prop {
  kCap,
  kCrown,
  kHalo,
  kCape,
  kHeadband,
  kHeadset,
  kCamera,
  kPlay,
  kBackpack,
  kTie,
  kBow,
  kWhiskers,
  kEars,
  kTail,
  kMuscles,
  kBook,
  kPencil,
  kStar,
  kLightning,
  kGlow,
  kCoffee,
  kPhone,
  kScarf,
  kMonocle,
  kMustache,
  kBeard,
  kSweat,
  kBlush,
  kCount
};

uint32_t Hash(uint32_t x);
bool Inside(const Shape& shape, Vec2 p);

// A head: a few plain shapes drawn as one sticker, and its outline as a distance from the centre in
// each direction (degrees, y down, so -90 is straight up), so hair, hats and bands hug any face.
struct Head {
  Vec2 center{128.f, 118.f};
  float a = 60.f, b = 60.f;  // half width and half height of the main shape, for placing features
  std::vector<Shape> parts;
  Shape shadow;  // a plain stand-in for the parts when casting the soft shadow

  float Radius(float degrees) const {
    const Vec2 d = Dir(degrees);
    float lo = 0.f, hi = 2.f * std::max(a, b);
    for (int i = 0; i < 16; ++i) {
      const float mid = (lo + hi) * 0.5f;
      const Vec2 p = center + d * mid;
      const bool in = std::any_of(parts.begin(), parts.end(), [p](const Shape& s) { return Inside(s, p); });
      (in ? lo : hi) = mid;
    }
    return lo;
  }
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
    float lo = -90.f, hi = 90.f;
    for (int i = 0; i < 12; ++i) {
      const float mid = (lo + hi) * 0.5f;
      (At(mid).y < y ? lo : hi) = mid;
    }
    return At(lo).x - center.x;
  }
  float Chin() const { return center.y + Radius(90.f); }
  float EyeY() const { return center.y + 0.1f * b; }
  float EyeDx() const { return 0.4f * a + 2.f; }
  float MouthY() const { return center.y + 0.52f * b; }
};

struct Hero {
  Category category = Category::kRegular;
  Face face = Face::kRound;
  Eyes eyes = Eyes::kDots;
  Mouth mouth = Mouth::kSmile;
  Hair hair = Hair::kNone;
  std::array<bool, static_cast<size_t>(Prop::kCount)> has{};
  std::vector<Prop> props;  // in the order given, each once
  Color skin, background, accent, hairColor, shirt, propColor, iris;
  Head head;
  uint32_t seed = 0;

  bool Has(Prop p) const { return has[static_cast<size_t>(p)]; }
  float Jitter(uint32_t salt) const { return static_cast<float>(Hash(seed ^ salt) % 1000u) / 1000.f; }
  bool Broad() const { return category == Category::kGachi || Has(Prop::kMuscles); }
};

Hero Read(const HeroLook& look);

// ---------------------------------------------------------------------------------------------------
// Small pieces shared by portraits and boxes

void DrawStar(Pen& pen, Vec2 c, float r, Color fill = kGold);
void DrawHeart(Pen& pen, Vec2 c, Color fill);
void DrawSparkle(Pen& pen, Vec2 c, float r, Color color);
void DrawLightning(Pen& pen, Vec2 c, float scale, float degrees = 0.f, Color fill = kGold);
void DrawCrown(Pen& pen, Vec2 base, float width, float height);
void DrawPlayButton(Pen& pen, Vec2 c, float scale);
void DrawPencil(Pen& pen, Vec2 c, float degrees, float scale);
void DrawBook(Pen& pen, Vec2 c, float degrees, float scale, Color cover);

// ---------------------------------------------------------------------------------------------------
// Picture sizes

int ClampSize(int size);
float ScaleFor(int size);

// ---------------------------------------------------------------------------------------------------
// The disc behind the hero

constexpr Vec2 kMid{128.f, 128.f};
constexpr float kDiscRadius = 124.f;

void DrawDisc(Pen& pen, const Hero& hero);
std::vector<RimBand> RimBands(float scale, bool gold);
void DrawGems(Pen& pen);

// ---------------------------------------------------------------------------------------------------
// Behind the hero: glow, cape, tail, backpack, long hair, hood, animal ears, bun

void DrawLongHairBack(Pen& pen, const Hero& hero);
void DrawAnimalEars(Pen& pen, const Hero& hero, Color fur);
void DrawBun(Pen& pen, const Hero& hero);
void DrawBehind(Pen& pen, const Hero& hero, bool silhouette);

// ---------------------------------------------------------------------------------------------------
// Shoulders and clothes

void DrawNeck(Pen& pen, const Hero& hero);
void DrawCollar(Pen& pen, const Hero& hero);
void DrawTorso(Pen& pen, const Hero& hero);
void DrawOnBody(Pen& pen, const Hero& hero);

// ---------------------------------------------------------------------------------------------------
// Head and face

void DrawHead(Pen& pen, const Hero& hero);
void ShinyEye(Pen& pen, Vec2 e, Color iris, float side);
void DrawFaceEdge(Pen& pen, const Hero& hero);
void DrawFace(Pen& pen, const Hero& hero);

// ---------------------------------------------------------------------------------------------------
// Hair

void DrawHair(Pen& pen, const Hero& hero);

// ---------------------------------------------------------------------------------------------------
// Hats and things worn on the head

void DrawOnHead(Pen& pen, const Hero& hero);

// ---------------------------------------------------------------------------------------------------
// Things held or floating beside the hero

void DrawHeldProps(Pen& pen, const Hero& hero);

}  // namespace meme::portrait
