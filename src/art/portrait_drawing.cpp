// The helpers only these definitions need stay file-local rather than in the shared header.

#include "art/portrait_drawing.h"

#include "art/hero_categories.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace meme::portrait {

// ---------------------------------------------------------------------------------------------------
// Colours

namespace {

// Prop colours are picked from these so a cap or a cape never melts into the shirt or the disc.
constexpr std::array<Color, 6> kPropPalette = {Rgb(0xff5d73), Rgb(0xffc83d), Rgb(0x3ddc97),
                                               Rgb(0x4d9de0), Rgb(0x9b5de5), Rgb(0xff8c42)};

}  // namespace

// Blends towards `other` but keeps the first colour's alpha.
Color Mix(Color c, Color other, float t) {
  Color m = Lerp(c, other, t);
  m.a = c.a;
  return m;
}
Color Shade(Color c, float k) { return Mix(c, kInk, k); }
Color Tint(Color c, float k) { return Mix(c, kWhite, k); }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color Opaque(Color c) { return WithAlpha(c, 1.f); }
float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
float Distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

Color Contrasting(Color avoidA, Color avoidB) {
  Color best = kPropPalette[0];
  float bestScore = -1.f;
  for (Color c : kPropPalette) {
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
RoundedRectShape Box(float x, float y, float w, float h, float r) { return {x, y, w, h, r}; }
// An oval drawn as a capsule: a rounded rect costs a fraction of a true ellipse, and in this flat
// style the difference does not show.
RoundedRectShape Oval(Vec2 c, float rx, float ry) {
  return {c.x - rx, c.y - ry, 2.f * rx, 2.f * ry, std::min(rx, ry)};
}
// A box given by its centre.
RoundedRectShape BoxAt(Vec2 c, float w, float h, float r) {
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h, r};
}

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
std::vector<Vec2> Place(std::vector<Vec2> points, Vec2 at, float degrees, float scale) {
  for (Vec2& p : points) p = at + (p * scale).rotated(degrees);
  return points;
}

// A tilted oval as a polygon. Every edge adds to the cost of drawing it, so small ones get fewer.
PolygonShape TurnedOval(Vec2 c, float rx, float ry, float degrees) {
  const int steps = std::clamp(static_cast<int>(std::max(rx, ry)), 12, 24);
  PolygonShape oval{EllipseArc({0.f, 0.f}, {rx, ry}, 0.f, 360.f, steps)};
  oval.points.pop_back();
  oval.points = Place(std::move(oval.points), c, degrees);
  return oval;
}

PolygonShape StarPoints(Vec2 c, float outer, float inner, int tips, float degrees) {
  PolygonShape star;
  for (int i = 0; i < tips * 2; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    star.points.push_back(c + Dir(degrees + 180.f * static_cast<float>(i) / static_cast<float>(tips)) * r);
  }
  return star;
}

// A quadratic curve from `a` to `b` pulled towards `pull`.
std::vector<Vec2> Curve(Vec2 a, Vec2 pull, Vec2 b, int steps) {
  std::vector<Vec2> points;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    points.push_back(a * ((1.f - t) * (1.f - t)) + pull * (2.f * t * (1.f - t)) + b * (t * t));
  }
  return points;
}

// The band between two matching rows of points, as overlapping pieces of a few edges each: one
// polygon with many edges costs many times more to draw than the same area in small pieces, and the
// overlap keeps the seams from showing once the pieces are drawn as one group.
std::vector<Shape> Strip(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, size_t steps) {
  std::vector<Shape> pieces;
  const size_t n = std::min(outer.size(), inner.size());
  for (size_t first = 0; first + 1 < n; first += steps) {
    const size_t last = std::min(first + steps + 1, n - 1);
    PolygonShape piece;
    for (size_t i = first; i <= last; ++i) piece.points.push_back(outer[i]);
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
// Whole-picture passes

namespace {

// The same byte order as PackRgba and UnpackRgba, but inlined: the passes below run per pixel.
std::array<uint8_t, 4> Channels(uint32_t pixel) { return std::bit_cast<std::array<uint8_t, 4>>(pixel); }
uint32_t Pixel(std::array<uint8_t, 4> rgba) { return std::bit_cast<uint32_t>(rgba); }

// Straight-alpha source-over of one pixel onto another, the top one's alpha scaled by `cover`.
uint32_t Over(uint32_t bottom, std::array<uint8_t, 4> top, float cover) {
  const float sa = top[3] / 255.f * cover;
  if (sa <= 0.f) return bottom;
  if (sa >= 1.f) return Pixel(top);
  const auto dst = Channels(bottom);
  const float da = dst[3] / 255.f * (1.f - sa), outA = sa + da;
  std::array<uint8_t, 4> out{};
  for (size_t c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((top[c] * sa + dst[c] * da) / outA + 0.5f);
  out[3] = static_cast<uint8_t>(outA * 255.f + 0.5f);
  return Pixel(out);
}

std::array<uint8_t, 4> Bytes(Color c) {
  const auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Where a row crosses a circle: the x range inside it, empty when the row misses it.
std::pair<int, int> RowSpan(const Picture& picture, Vec2 center, float radius, int y) {
  const float dy = std::abs(static_cast<float>(y) + 0.5f - center.y);
  if (!(dy < radius)) return {0, 0};
  const float half = std::sqrt(radius * radius - dy * dy);
  return {std::clamp(static_cast<int>(std::floor(center.x - half)), 0, picture.width),
          std::clamp(static_cast<int>(std::ceil(center.x + half)), 0, picture.width)};
}

// Finishes the round sticker in one pass over the pixels near its edge: the rim's rings, then
// everything outside the disc cut away with an anti-aliased edge. Rings drawn as shapes would cost the
// canvas a pass over the whole disc each.
// A ring of the rim, ready for the per-pixel pass: radii, the cover of a fully covered pixel, colour.
struct Ring {
  float inner, outer, most;
  std::array<uint8_t, 4> ink;
};

// One pixel near the edge, `d` pixels from the middle: painted with the rings, then faded past the edge.
uint32_t RimPixel(uint32_t px, float d, float radius, const std::vector<Ring>& rings) {
  for (const Ring& ring : rings) {
    const float cover = 0.5f + std::min(d - ring.inner, ring.outer - d);
    if (cover > 0.f) px = Over(px, ring.ink, std::min(cover, ring.most));
  }
  if (d <= radius - 0.5f) return px;
  auto rgba = Channels(px);
  rgba[3] = static_cast<uint8_t>(static_cast<float>(rgba[3]) * std::max(radius - d + 0.5f, 0.f) + 0.5f);
  return Pixel(rgba);
}

}  // namespace

void FinishDisc(Picture& picture, Vec2 center, float radius, const std::vector<RimBand>& bands) {
  std::vector<Ring> rings;
  float reach = 1.f;
  for (const RimBand& band : bands) {
    rings.push_back({radius - band.inset - band.width, radius - band.inset, std::min(band.width, 1.f),
                     Bytes(band.color)});
    reach = std::max(reach, band.inset + band.width + 1.f);
  }
  for (int y = 0; y < picture.height; ++y) {
    uint32_t* row = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
    const auto [outFrom, outTo] = RowSpan(picture, center, radius + 1.f, y);
    const auto [inFrom, inTo] = RowSpan(picture, center, radius - reach, y);
    std::fill(row, row + outFrom, 0u);
    std::fill(row + std::max(outFrom, outTo), row + picture.width, 0u);
    const float dy = static_cast<float>(y) + 0.5f - center.y;
    for (int x = outFrom; x < outTo; ++x) {
      if (x == inFrom && inFrom < inTo) x = inTo;  // well inside the rings: nothing to do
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
    const float sr = std::min(255.f, 0.393f * r + 0.769f * g + 0.189f * b);
    const float sg = std::min(255.f, 0.349f * r + 0.686f * g + 0.168f * b);
    const float sb = std::min(255.f, 0.272f * r + 0.534f * g + 0.131f * b);
    p[0] = static_cast<uint8_t>(r + (sr - r) * amount + 0.5f);
    p[1] = static_cast<uint8_t>(g + (sg - g) * amount + 0.5f);
    p[2] = static_cast<uint8_t>(b + (sb - b) * amount + 0.5f);
    px = Pixel(p);
  }
}

// ---------------------------------------------------------------------------------------------------
// Reading a look

namespace {

static_assert(kLookProps.size() == static_cast<size_t>(Prop::kCount), "every prop word has its prop");

template <class E, size_t N>
std::optional<E> Parse(std::string_view text, const std::array<std::string_view, N>& names) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == text) return static_cast<E>(i);
  }
  return std::nullopt;
}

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
        const Vec2 d = Dir(degrees);
        return head.center + Vec2{side * d.x * head.a * k, d.y * head.b * k};
      };
      head.parts.emplace_back(
          PolygonShape{{edge(at - 10.f, 0.92f), edge(at, 1.17f), edge(at + 10.f, 0.92f)}});
    }
  }
}

Head MakeHead(Face face, const Hero& hero) {
  // Heroes of the same build still differ a little from one another.
  const float grow = (hero.Jitter(11u) - 0.5f) * 4.f;
  const auto size = [&](float a, float b) { return std::pair{a + grow, b + grow}; };
  Head head;
  switch (face) {
    case Face::kRound:
      std::tie(head.a, head.b) = size(60.f, 60.f);
      break;
    case Face::kOval:
      std::tie(head.a, head.b) = size(50.f, 66.f);
      break;
    case Face::kSquare:
      std::tie(head.a, head.b) = size(58.f, 57.f);
      break;
    case Face::kCat:
      std::tie(head.a, head.b) = size(64.f, 54.f);
      break;
    case Face::kPear:
      std::tie(head.a, head.b) = size(56.f, 60.f);
      break;
    case Face::kWide:
      std::tie(head.a, head.b) = size(72.f, 52.f);
      break;
  }
  head.center.y = 122.f - head.b * 0.1f;
  const Vec2 c = head.center;
  // The shadow only shows below the chin, on the neck and shoulders.
  head.shadow = BoxAt(c + Vec2{0.f, head.b - 16.f}, 1.4f * head.a, 32.f, 16.f);
  switch (face) {
    case Face::kRound:
      head.parts = {Circle(c, head.a)};
      break;
    case Face::kSquare:
      head.parts = {BoxAt(c, 2.f * head.a, 2.f * head.b, 30.f)};
      break;
    case Face::kPear:
      head.parts = {Circle(c + Vec2{0.f, -16.f}, head.b - 16.f),
                    Oval(c + Vec2{0.f, 12.f}, head.a, head.b - 12.f)};
      break;
    case Face::kCat:
      head.parts = {Oval(c, head.a, head.b)};
      AddCheekTufts(head);
      break;
    default:
      head.parts = {Oval(c, head.a, head.b)};
      break;
  }
  return head;
}

}  // namespace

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
      const float qx = std::abs(p.x - s.x - s.w * 0.5f) - s.w * 0.5f + s.radius;
      const float qy = std::abs(p.y - s.y - s.h * 0.5f) - s.h * 0.5f + s.radius;
      const Vec2 out{std::max(qx, 0.f), std::max(qy, 0.f)};
      return out.length() + std::min(std::max(qx, qy), 0.f) <= s.radius;
    }
    bool operator()(const PolygonShape& s) const {
      bool in = false;
      for (size_t i = 0, j = s.points.size() - 1; i < s.points.size(); j = i++) {
        const Vec2 a = s.points[i], b = s.points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
      }
      return in;
    }
    bool operator()(const PolylineShape&) const { return false; }
  };
  return std::visit(Test{p}, shape);
}

Hero Read(const HeroLook& look) {
  Hero hero;
  hero.seed = Hash(static_cast<uint32_t>(look.index) * 2654435761u + 0x9e37u);
  hero.category = Parse<Category>(look.category, kCategoryTags).value_or(Category::kRegular);
  hero.face = Parse<Face>(look.face, kLookFaces).value_or(Face::kRound);
  hero.eyes = Parse<Eyes>(look.eyes, kLookEyes).value_or(Eyes::kDots);
  hero.mouth = Parse<Mouth>(look.mouth, kLookMouths).value_or(Mouth::kSmile);
  hero.hair = Parse<Hair>(look.hair, kLookHair).value_or(Hair::kNone);
  for (const std::string& name : look.props) {
    const auto prop = Parse<Prop>(name, kLookProps);
    if (!prop || hero.Has(*prop)) continue;
    hero.has[static_cast<size_t>(*prop)] = true;
    hero.props.push_back(*prop);
  }
  hero.skin = Opaque(look.skin);
  hero.background = Opaque(look.background);
  hero.accent = Opaque(look.accent);
  hero.shirt = hero.accent;
  const auto& hairs = hero.category == Category::kAnime ? kAnimeHair : kHairColors;
  hero.hairColor = hairs[Hash(hero.seed ^ 5u) % hairs.size()];
  // Hair that melts into the skin would lose the face's outline.
  for (size_t i = 1; i < hairs.size() && Distance(hero.hairColor, hero.skin) < 0.6f; ++i) {
    hero.hairColor = hairs[(Hash(hero.seed ^ 5u) + i) % hairs.size()];
  }
  hero.iris = kIrisColors[Hash(hero.seed ^ 7u) % kIrisColors.size()];
  hero.propColor = Contrasting(hero.shirt, hero.background);
  hero.head = MakeHead(hero.face, hero);
  return hero;
}

// ---------------------------------------------------------------------------------------------------
// Small pieces shared by portraits and boxes

void DrawStar(Pen& pen, Vec2 c, float r, Color fill) {
  pen.Sticker(StarPoints(c, r, r * 0.48f, 5), fill, kThinOutline, true);
  pen.Fill(StarPoints(c + Vec2{-r * 0.12f, -r * 0.1f}, r * 0.42f, r * 0.2f, 5), Tint(fill, 0.45f));
}

void DrawHeart(Pen& pen, Vec2 c, Color fill) {
  const PolygonShape tip{{c + Vec2{-10.5f, -1.f}, c + Vec2{10.5f, -1.f}, c + Vec2{0.f, 11.f}}};
  pen.Group({Circle(c + Vec2{-5.f, -3.f}, 6.f), Circle(c + Vec2{5.f, -3.f}, 6.f), tip}, fill, 2.5f);
}

void DrawSparkle(Pen& pen, Vec2 c, float r, Color color) { pen.Fill(StarPoints(c, r, r * 0.28f, 4), color); }

void DrawLightning(Pen& pen, Vec2 c, float scale, float degrees, Color fill) {
  const std::vector<Vec2> bolt = {{6.f, -26.f}, {-14.f, 4.f}, {-1.f, 4.f},  {-7.f, 26.f},
                                  {15.f, -6.f}, {2.f, -6.f},  {10.f, -26.f}};
  pen.Sticker(PolygonShape{Place(bolt, c, degrees, scale)}, fill, kThinOutline, true);
}

void DrawCrown(Pen& pen, Vec2 base, float width, float height) {
  const float w = width * 0.5f;
  const std::vector<Vec2> crown = {{-w, 0.f},
                                   {-w - 4.f, -height},
                                   {-w * 0.45f, -height * 0.45f},
                                   {0.f, -height * 1.2f},
                                   {w * 0.45f, -height * 0.45f},
                                   {w + 4.f, -height},
                                   {w, 0.f}};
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
  const std::vector<Vec2> body = {{-28.f, -7.f}, {18.f, -7.f}, {30.f, 0.f}, {18.f, 7.f}, {-28.f, 7.f}};
  pen.Sticker(PolygonShape{Place(body, c, degrees, scale)}, Rgb(0xffd23f), kThinOutline, true);
  pen.Fill(PolygonShape{Place({{18.f, -7.f}, {30.f, 0.f}, {18.f, 7.f}}, c, degrees, scale)}, Rgb(0xf4c98b));
  pen.Fill(PolygonShape{Place({{25.f, -3.f}, {30.f, 0.f}, {25.f, 3.f}}, c, degrees, scale)}, kInk);
  pen.Fill(PolygonShape{Place({{-28.f, -7.f}, {-20.f, -7.f}, {-20.f, 7.f}, {-28.f, 7.f}}, c, degrees, scale)},
           kPink);
  pen.Line(Place({{-16.f, 0.f}, {14.f, 0.f}}, c, degrees, scale), 2.f, Rgb(0xe0a800));
}

void DrawBook(Pen& pen, Vec2 c, float degrees, float scale, Color cover) {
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
// Picture sizes

int ClampSize(int size) { return std::clamp(size, kMinPortraitSize, kMaxPortraitSize); }
float ScaleFor(int size) { return static_cast<float>(size) / 256.f; }

}  // namespace meme::portrait
