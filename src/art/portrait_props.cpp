// Things worn on the head (caps, crowns, halos, headsets, bows) and things held beside the hero.

#include "art/portrait_drawing.h"

#include <algorithm>
#include <array>
#include <vector>

namespace meme::portrait {

// ---------------------------------------------------------------------------------------------------
// Hats and things worn on the head

namespace {

// How far the hair stands above the head, as a scale of the head's outline: hats sit on top of it.
float HairLift(const Hero& hero) {
  // The values for spiky hair and the mohawk are below their tips, which reach 1.34 and 1.5, so a
  // hat sinks in between the spikes. Styles without a case get 1.08, close to the outer edge of
  // the smooth caps.
  switch (hero.hair) {
    case Hair::kSpiky:
      return 1.22f;
    case Hair::kCurly:
      return 1.22f;
    case Hair::kMohawk:
      return 1.3f;
    case Hair::kNone:
    case Hair::kBald:
      return 1.0f;
    default:
      return 1.08f;
  }
}

void DrawCap(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  // Tall hair is pressed down under a cap: spiky hair would lift it to 1.22, but it stops at 1.12.
  const float lift = std::min(HairLift(hero), 1.12f);
  std::vector<Vec2> dome = h.Arc(192.f, 348.f, lift, 16);
  // Y grows downwards, so the larger value is the lower one. Both ends of the dome are then set to
  // this height to give the cap a level rim.
  const float band = std::max(h.center.y - h.b * 0.42f, dome.front().y);
  dome.front().y = dome.back().y = band;
  std::vector<Vec2> base = dome;
  // The base keeps the dome's x positions and flattens the heights, so the two edges pair up point
  // by point.
  for (Vec2& p : base) p.y = band;
  const Color cap = hero.propColor;
  // The brim sticks out to the right and is drawn first, so the dome covers its inner part.
  pen.Sticker(Oval({dome.back().x + 8.f, dome.back().y + 2.f}, 36.f, 9.f), Shade(cap, 0.2f));
  pen.Shadow(
      BoxAt({h.center.x, (band + dome[8].y) * 0.5f}, dome.back().x - dome.front().x, band - dome[8].y, 24.f));
  pen.Band(dome, base, cap, {}, kOutline, 4);
  pen.Fill(Box(dome.front().x + 4.f, dome.front().y - 9.f, dome.back().x - dome.front().x - 8.f, 6.f),
           Tint(cap, 0.35f));
  pen.Sticker(Circle(h.At(-90.f, lift) + Vec2{0.f, -2.f}, 5.f), Tint(cap, 0.3f), 2.5f);
}

void DrawHalo(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  // The full hair lift is used here, unlike for the cap, so the halo floats clear. With a radius
  // of 70 and spiky hair its centre is 70 * 1.22 + 14 = 99.4 units above the head's centre.
  const Vec2 c{h.center.x, h.center.y - h.Radius(-90.f) * HairLift(hero) - 14.f};
  std::vector<Vec2> ring = EllipseArc(c, {44.f, 10.f}, 0.f, 360.f, 32);
  pen.InkedLine(ring, 8.f, kGold, kThinOutline);
  pen.Line(EllipseArc(c, {44.f, 10.f}, 200.f, 250.f, 6), 3.f, Tint(kGold, 0.6f));
}

void DrawHeadband(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  const float y = h.center.y - h.b * 0.5f;
  // The head's width is measured at both edges of the band, so its ends follow the curve of the
  // head and stand out by 3 units.
  const float w1 = h.HalfWidthAt(y) + 3.f, w2 = h.HalfWidthAt(y + 14.f) + 3.f;
  std::vector<Vec2> band = Curve({h.center.x - w1, y}, {h.center.x, y + 8.f}, {h.center.x + w1, y});
  // Runs from right to left, against the upper edge, so the joined points form a closed loop that
  // does not cross itself.
  const std::vector<Vec2> under =
      Curve({h.center.x + w2, y + 14.f}, {h.center.x, y + 22.f}, {h.center.x - w2, y + 14.f});
  band.insert(band.end(), under.begin(), under.end());
  const Color cloth = hero.category == Category::kGachi ? kRed : hero.propColor;
  const Vec2 knot{h.center.x + w1 - 2.f, y + 8.f};
  // The two tails come before the band, which then covers the point where they are tied.
  pen.Sticker(PolygonShape{{knot, knot + Vec2{22.f, 18.f}, knot + Vec2{14.f, 24.f}}}, cloth, kThinOutline);
  pen.Sticker(PolygonShape{{knot, knot + Vec2{26.f, 4.f}, knot + Vec2{24.f, 12.f}}}, Shade(cloth, 0.15f),
              kThinOutline);
  pen.Sticker(PolygonShape{band}, cloth, kThinOutline);
  pen.Line(Curve({h.center.x - w1 + 4.f, y + 7.f}, {h.center.x, y + 15.f}, {h.center.x + w1 - 4.f, y + 7.f}),
           2.5f, Tint(cloth, 0.45f));
}

void DrawHeadset(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  // The extra 0.06 keeps the headset's arc just above the hair, whatever the style.
  const float lift = HairLift(hero) + 0.06f;
  pen.InkedLine(h.Arc(188.f, 352.f, lift, 20), 9.f, kSteel, kThinOutline);
  for (float side : {-1.f, 1.f}) {
    const Vec2 ear{h.center.x + side * (h.HalfWidthAt(h.EyeY()) + 2.f), h.EyeY() - 2.f};
    pen.Sticker(BoxAt(ear, 20.f, 38.f, 9.f), kSteel, kThinOutline, true);
    pen.Fill(BoxAt(ear + Vec2{side * 3.f, 0.f}, 8.f, 26.f, 4.f), hero.propColor);
  }
  // The microphone arm exists on the left side alone. It starts at the ear cup and ends beside the
  // mouth, so it follows both h.a and the mouth's height.
  const Vec2 left{h.center.x - h.HalfWidthAt(h.EyeY()) - 2.f, h.EyeY() + 14.f};
  const Vec2 tip{h.center.x - h.a * 0.42f, h.MouthY() + 6.f};
  pen.InkedLine(Curve(left, {left.x + 2.f, tip.y + 4.f}, tip), 4.f, kSteel, 2.f);
  pen.Sticker(Circle(tip, 5.5f), kSteel, 2.5f);
}

void DrawBow(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  const Vec2 c = h.At(-52.f, HairLift(hero) - 0.02f);
  // The hero's own colour is used only when it is within 0.3 of pink; any other colour falls back
  // to pink.
  const Color ribbon = Distance(hero.propColor, kPink) < 0.3f ? hero.propColor : kPink;
  for (float side : {-1.f, 1.f}) {
    const std::vector<Vec2> loop = {{0.f, 0.f}, {side * 22.f, -14.f}, {side * 24.f, 12.f}};
    pen.Sticker(PolygonShape{Place(loop, c, 20.f)}, ribbon, kThinOutline, true);
  }
  // Both loops start at c, and the knot drawn last hides that joint.
  pen.Sticker(Circle(c, 6.5f), Shade(ribbon, 0.15f), kThinOutline);
}

}  // namespace

// The checks are independent, so several things can be worn at once, and later ones cover earlier
// ones: a cap lies over the headset's arc.
void DrawOnHead(Pen& pen, const Hero& hero) {
  if (hero.Has(Prop::kHeadband)) DrawHeadband(pen, hero);
  if (hero.Has(Prop::kHeadset)) DrawHeadset(pen, hero);
  if (hero.Has(Prop::kCap)) DrawCap(pen, hero);
  if (hero.Has(Prop::kCrown)) {
    const Head& h = hero.head;
    // The crown has the same limit of 1.12 as the cap, and the 12 units added move it down into
    // the hair.
    DrawCrown(pen, {h.center.x, h.center.y - h.Radius(-90.f) * std::min(HairLift(hero), 1.12f) + 12.f}, 62.f,
              30.f);
  }
  if (hero.Has(Prop::kHalo)) DrawHalo(pen, hero);
  if (hero.Has(Prop::kBow)) DrawBow(pen, hero);
}

// ---------------------------------------------------------------------------------------------------
// Things held or floating beside the hero

namespace {

void DrawCamera(Pen& pen, Vec2 c) {
  // The bump on top is drawn before the body, which covers its lower part.
  pen.Sticker(BoxAt(c + Vec2{-8.f, -16.f}, 16.f, 10.f, 3.f), kSteel, kThinOutline);
  pen.Sticker(BoxAt(c, 50.f, 34.f, 8.f), Rgb(0x4a5072), kThinOutline, true);
  pen.Sticker(Circle(c + Vec2{2.f, 1.f}, 12.f), kSteel, kThinOutline);
  pen.Fill(Circle(c + Vec2{2.f, 1.f}, 7.f), Rgb(0x5bc0eb));
  pen.Fill(Circle(c + Vec2{-1.f, -2.f}, 2.5f), kWhite);
  pen.Fill(Circle(c + Vec2{17.f, -10.f}, 3.f), kRed);
}

void DrawCoffee(Pen& pen, Vec2 c) {
  // The handle goes first so that the cup overlaps its two ends.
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

// Must list the same props as the cases in DrawHeldProp. A prop accepted here without a case there
// would use up a place and draw nothing.
bool Held(Prop p) {
  switch (p) {
    case Prop::kCamera:
    case Prop::kPlay:
    case Prop::kBook:
    case Prop::kPencil:
    case Prop::kStar:
    case Prop::kLightning:
    case Prop::kCoffee:
    case Prop::kPhone:
      return true;
    default:
      return false;
  }
}

// `side` is 1 for the right place and -1 for the left. It mirrors the tilt of the book and the
// lightning; the other props look the same on both sides.
void DrawHeldProp(Pen& pen, const Hero& hero, Prop prop, Vec2 c, float side) {
  switch (prop) {
    case Prop::kCamera:
      DrawCamera(pen, c);
      break;
    case Prop::kPlay:
      DrawPlayButton(pen, c, 1.f);
      break;
    case Prop::kBook:
      DrawBook(pen, c, side * 10.f, 0.85f, hero.propColor);
      break;
    case Prop::kPencil:
      DrawPencil(pen, c, -55.f, 0.9f);
      break;
    case Prop::kStar:
      DrawStar(pen, c, 22.f);
      break;
    case Prop::kLightning:
      DrawLightning(pen, c, 1.f, side * 12.f);
      break;
    case Prop::kCoffee:
      DrawCoffee(pen, c);
      break;
    case Prop::kPhone:
      DrawPhone(pen, c + Vec2{0.f, -4.f});
      break;
    default:
      break;
  }
}

}  // namespace

void DrawHeldProps(Pen& pen, const Hero& hero) {
  // Low slots lean on the shoulders; the sky slots sit beside the head.
  constexpr std::array<Vec2, 2> kLow = {Vec2{194.f, 206.f}, Vec2{62.f, 206.f}};
  // In both pairs the x values add up to 256, so the places mirror each other around x = 128, with
  // the right one first.
  constexpr std::array<Vec2, 2> kHigh = {Vec2{202.f, 76.f}, Vec2{54.f, 76.f}};
  int used = 0;
  for (Prop prop : hero.props) {
    // Props that are not held are passed over without taking a place. The limit of two also keeps
    // `used` within the arrays below.
    if (!Held(prop) || used >= 2) continue;
    // One counter serves both heights. A star followed by a coffee puts the star high on the right
    // and the coffee low on the left, so two props never share a side.
    const Vec2 c = InTheSky(prop) ? kHigh[used] : kLow[used];
    DrawHeldProp(pen, hero, prop, c, used == 0 ? 1.f : -1.f);
    ++used;
  }
}

}  // namespace meme::portrait
