// The box pictures: a gift box per category, dressed by its price, with the category's emblem.

#include "art/hero_portraits.h"

#include <array>
#include <cstddef>
#include <vector>

#include "art/portrait_drawing.h"

namespace meme::portrait {

// ---------------------------------------------------------------------------------------------------
// Boxes

namespace {

// Paints one gift box in 256-unit space, back to front, so later layers hide the joins of earlier
// ones. DrawBoxPicture opens the canvas and hands a scaled pen to DrawBox, which looks up a
// BoxStyle and passes it down through glow, touches, body, metal trim, bow and badge. The style
// sets the colours, the emblem and how much trim is added, while DrawBoxTouches goes by the box
// number itself. Nothing is kept between calls except the constant style table, and an unknown
// number falls through to a plain grey style without a badge.
enum class Emblem {
  kNone,
  kStar,
  kLightning,
  kCrown,
  kCatFace,
  kPixelSmiley,
  kDumbbell,
  kPlay,
  kSchool,
  kEyes
};

// One row of the style table. The richness value is read in two places, DrawBoxGlow for the light
// behind the box and DrawBox for the metal on top, so a new level needs handling in both.
struct BoxStyle {
  Color body, lid, ribbon, badge;
  Emblem emblem = Emblem::kNone;
  int richness = 0;  // 0 plain, 1 silver corners, 2 gold trim and a glow
};

// Row N dresses box N, in the order of kCategoryTags, and the extra row at index 9 is the grey
// fallback. The table is static, so the returned reference stays valid after the call.
const BoxStyle& BoxStyleFor(int boxNumber) {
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
  // Both negative and too large numbers end on the last row: -1 and 12 give index 9, while 8 is
  // the last real box. Another box needs its row put before the grey one, and the array size, this
  // bound and the fallback index raised together.
  const bool known = boxNumber >= 0 && boxNumber < 9;
  return kStyles[known ? static_cast<size_t>(boxNumber) : 9u];
}

// Centre of the badge and the anchor of the emblems. With the badge radius of 32 it spans y 144 to
// 208, clear of the lid, which ends at 134, and of the bottom of the box at 226.
constexpr Vec2 kBadge{128.f, 176.f};

void EmblemCatFace(Pen& pen, Vec2 c) {
  const Color fur = Rgb(0xff9a3c);
  // The ears go down before the face so that the face oval covers their inner corners.
  for (float side : {-1.f, 1.f}) {
    pen.Sticker(PolygonShape{{c + Vec2{side * 6.f, -12.f}, c + Vec2{side * 20.f, -26.f},
                              c + Vec2{side * 20.f, -4.f}}},
                fur, kThinOutline);
  }
  pen.Sticker(Oval(c + Vec2{0.f, 2.f}, 21.f, 17.f), fur, kThinOutline);
  for (float side : {-1.f, 1.f}) pen.Fill(Oval(c + Vec2{side * 8.f, -1.f}, 3.f, 4.f), kInk);
  pen.Fill(PolygonShape{{c + Vec2{-3.f, 5.f}, c + Vec2{3.f, 5.f}, c + Vec2{0.f, 8.f}}}, kPink);
  // Two sagging curves meet at the same point, 9 units below the centre, and are joined into one
  // line, which gives the cat's mouth its middle peak.
  pen.Line(Joined(Curve(c + Vec2{-7.f, 9.f}, c + Vec2{-3.f, 14.f}, c + Vec2{0.f, 9.f}, 5),
                  Curve(c + Vec2{0.f, 9.f}, c + Vec2{3.f, 14.f}, c + Vec2{7.f, 9.f}, 5)),
           2.5f, kInk);
}

// Draws the bitmap in two passes over the same cells: first the gold face, then the dark features
// on top.
void EmblemPixelSmiley(Pen& pen, Vec2 c) {
  // 8 x 8 pixels: 1 yellow face, 2 features.
  static constexpr std::array<const char*, 8> kRows = {"..1111..", ".111111.", "11211211", "11111111",
                                                       "12111121", "11222211", ".111111.", "..1111.."};
  constexpr float kCell = 5.5f;
  // Half of the 8 cells of 5.5 units, so the 44-unit grid is centred on c.
  const Vec2 origin = c - Vec2{kCell * 4.f, kCell * 4.f};
  const auto cell = [&](int row, int col) {
    const Vec2 p = origin + Vec2{static_cast<float>(col) * kCell, static_cast<float>(row) * kCell};
    return Box(p.x - 0.2f, p.y - 0.2f, kCell + 0.4f, kCell + 0.4f);  // a hair of overlap hides the seams
  };
  std::vector<Shape> face;
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      // Feature pixels count as face too, so gold lies under the eyes and mouth and no gap can
      // show around them.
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

// The bar goes first and ends 20 units from the centre, inside the inner plates, which cover x 13
// to 23 on either side and so hide its ends.
void EmblemDumbbell(Pen& pen, Vec2 c) {
  pen.InkedLine({c + Vec2{-20.f, 0.f}, c + Vec2{20.f, 0.f}}, 6.f, Rgb(0xb8bfd6));
  for (float side : {-1.f, 1.f}) {
    pen.Sticker(BoxAt(c + Vec2{side * 18.f, 0.f}, 10.f, 34.f, 3.f), kSteel, kThinOutline);
    pen.Sticker(BoxAt(c + Vec2{side * 27.f, 0.f}, 7.f, 24.f, 3.f), kSteel, kThinOutline);
  }
}

void EmblemEyes(Pen& pen, Vec2 c) {
  // The last argument is the side, -1 or 1, which tells the left eye from the right.
  ShinyEye(pen, c + Vec2{-13.f, 0.f}, Rgb(0x8338ec), -1.f);
  ShinyEye(pen, c + Vec2{13.f, 0.f}, Rgb(0x8338ec), 1.f);
}

void DrawEmblem(Pen& pen, Emblem emblem) {
  switch (emblem) {
    case Emblem::kStar:
      DrawStar(pen, kBadge + Vec2{0.f, 1.f}, 23.f);
      break;
    case Emblem::kLightning:
      DrawLightning(pen, kBadge, 0.95f, 8.f);
      break;
    case Emblem::kCrown:
      DrawCrown(pen, kBadge + Vec2{0.f, 14.f}, 38.f, 22.f);
      break;
    case Emblem::kCatFace:
      // The cat reaches 26 units above its centre but only 19 below, so it is moved down 4 to sit
      // evenly in the badge.
      EmblemCatFace(pen, kBadge + Vec2{0.f, 4.f});
      break;
    case Emblem::kPixelSmiley:
      EmblemPixelSmiley(pen, kBadge);
      break;
    case Emblem::kDumbbell:
      EmblemDumbbell(pen, kBadge);
      break;
    case Emblem::kPlay:
      DrawPlayButton(pen, kBadge, 0.85f);
      break;
    case Emblem::kSchool:
      // The book comes first so that the pencil lies across it.
      DrawBook(pen, kBadge + Vec2{-4.f, 2.f}, -8.f, 0.62f, Rgb(0x4d9de0));
      DrawPencil(pen, kBadge + Vec2{6.f, 2.f}, -50.f, 0.7f);
      break;
    case Emblem::kEyes:
      EmblemEyes(pen, kBadge);
      break;
    case Emblem::kNone:
      break;
  }
}

// Must run before the box is drawn, because the glow fills the area behind it. Richness 0 gets
// nothing, 1 a pale halo in the lid's colour, and 2 the gold disc with rays.
void DrawBoxGlow(Pen& pen, const BoxStyle& style) {
  if (style.richness < 2) {
    if (style.richness == 1) pen.Fill(Circle(128.f, 146.f, 104.f), WithAlpha(style.lid, 0.25f));
    return;
  }
  // A burst of gold rays: the dearest box shines.
  const Vec2 c{128.f, 146.f};
  pen.Fill(Circle(c, 92.f), WithAlpha(kGold, 0.3f));
  for (int i = 0; i < 12; ++i) {
    // Twelve rays 30 degrees apart, starting at 15: they stand at 15, 45 and so on up to 345, so
    // none points straight up or sideways. A ray widens from 8 degrees at radius 56 to 16 at
    // radius 112, and its inner end overlaps the gold disc of radius 92.
    const float at = 30.f * static_cast<float>(i) + 15.f;
    pen.Fill(PolygonShape{{c + Dir(at - 4.f) * 56.f, c + Dir(at - 8.f) * 112.f, c + Dir(at + 8.f) * 112.f,
                           c + Dir(at + 4.f) * 56.f}},
             WithAlpha(kGold, 0.55f));
  }
}

void DrawCorners(Pen& pen, Color metal) {
  for (float side : {-1.f, 1.f}) {
    // Gives 46 and 210, the side edges of the box body. The lower plates sit 2 units inward from
    // there to wrap the bottom corners, and the upper ones 8 units outward to reach the ends of
    // the wider lid.
    const float x = 128.f + side * 82.f;
    pen.Sticker(BoxAt({x - side * 2.f, 222.f}, 24.f, 22.f, 5.f), metal, kThinOutline);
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
  // The knot is last because it covers the inner ends of both loops and the top of both tails,
  // which start at the centre line.
  pen.Sticker(Circle(128.f, 91.f, 12.f), Shade(ribbon, 0.12f), kOutline);
}

// Extras tied to the box number, not to the style row, so reordering the style table means moving
// these cases as well. They are drawn before the body: the cat ears have their base at y 98, below
// the lid's top edge at 94, and the lid then hides it.
void DrawBoxTouches(Pen& pen, int boxNumber, const BoxStyle& style) {
  switch (boxNumber) {
    case 3:  // cat ears on the lid
      for (float side : {-1.f, 1.f}) {
        const float x = 128.f, s = side;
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
    default:
      break;
  }
}

// The box and its lid, with the ribbon running down over both.
void DrawBoxBody(Pen& pen, const BoxStyle& style) {
  pen.Sticker(Box(46.f, 118.f, 164.f, 108.f, 14.f), style.body, kOutline, true);
  // A darker bottom third, rounded like the box, so it stands on the ground.
  pen.Fill(Box(46.f, 196.f, 164.f, 30.f, 14.f), Shade(style.body, 0.12f));
  // Squares off the top of the rounded patch above: its corners curve between y 196 and 210, and
  // this strip covers 190 to 210. Together they shade 190 to 226, a third of the 108-unit body.
  pen.Fill(Box(46.f, 190.f, 164.f, 20.f), Shade(style.body, 0.12f));
  pen.Fill(Box(112.f, 118.f, 32.f, 108.f), style.ribbon);
  pen.Fill(Box(112.f, 118.f, 4.f, 108.f), Shade(style.ribbon, 0.18f));
  pen.Fill(Box(140.f, 118.f, 4.f, 108.f), Shade(style.ribbon, 0.18f));
  // The lid is wider than the body and overlaps its top by 16 units, so it has to come after the
  // body and its ribbon. The ribbon is then painted again across the lid at the same x, 112 to
  // 144, to look unbroken.
  pen.Sticker(Box(34.f, 94.f, 188.f, 40.f, 10.f), style.lid, kOutline, true);
  pen.Fill(Box(42.f, 99.f, 172.f, 6.f, 3.f), WithAlpha(kWhite, 0.35f));
  pen.Fill(Box(112.f, 94.f, 32.f, 40.f), style.ribbon);
}

void DrawBox(Pen& pen, int boxNumber) {
  const BoxStyle& style = BoxStyleFor(boxNumber);
  DrawBoxGlow(pen, style);
  DrawBoxTouches(pen, boxNumber, style);
  DrawBoxBody(pen, style);
  if (style.richness == 2) {
    // A strip along the lid's bottom edge, y 126 to 134. The corners follow it so that they sit on
    // top of its ends.
    pen.Sticker(Box(34.f, 126.f, 188.f, 8.f), kGold, kThinOutline);
    DrawCorners(pen, kGold);
  } else if (style.richness == 1) {
    DrawCorners(pen, Rgb(0xd6dbe8));
  }
  DrawBoxBow(pen, style.ribbon);
  // Without an emblem the badge is left out as well, so the grey box shows its bare ribbon.
  if (style.emblem != Emblem::kNone) {
    pen.Sticker(Circle(kBadge, 32.f), style.badge, kOutline, true);
    pen.Stroke(Circle(kBadge, 28.f), 2.5f, WithAlpha(Shade(style.badge, 0.2f), 0.6f));
    DrawEmblem(pen, style.emblem);
  }
}

}  // namespace

}  // namespace meme::portrait

namespace meme {

// The helpers are private to the portrait files; bringing them in keeps the calls as short as theirs.
using namespace portrait;

Picture DrawBoxPicture(int boxNumber, int size) {
  // Clamped before anything uses it, since the canvas and the pen's scale must agree on the size:
  // a request for 0 draws at 1 pixel and one for 5000 at 2048.
  size = ClampSize(size);
  PictureCanvas canvas(size, size);
  Pen pen(canvas, ScaleFor(size));
  DrawBox(pen, boxNumber);
  return canvas.Release();
}

}  // namespace meme
