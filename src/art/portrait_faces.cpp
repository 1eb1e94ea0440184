// Heads, faces and hair: ears, eyes, glasses, noses, mouths, beards and the hair styles.

#include "art/portrait_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace meme::portrait {

// ---------------------------------------------------------------------------------------------------
// Head and face

namespace {

// The ear centre sits 2 units inside the outline at eye level, so of a 22-unit-wide ear about 9
// units stick out. The rest relies on the head being painted afterwards, which is why DrawHead
// calls this before it draws the head shape.
void DrawHumanEars(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  for (float side : {-1.f, 1.f}) {
    const Vec2 c{h.center.x + side * (h.HalfWidthAt(h.EyeY()) - 2.f), h.EyeY() + 6.f};
    pen.Sticker(BoxAt(c, 22.f, 28.f, 11.f), hero.skin);
    pen.Fill(Oval(c + Vec2{side * 2.f, 0.f}, 5.f, 8.f), Shade(hero.skin, 0.15f));
  }
}

// Eye positions: left then right as seen.
std::array<Vec2, 2> EyeCenters(const Hero& hero) {
  const Head& h = hero.head;
  // A jitter of 0.5 leaves the spacing alone, 0 moves both eyes 1.5 units inwards and 1 moves them
  // 1.5 outwards, so the pair stays symmetric about the centre. DrawEyes and DrawMonocle each call
  // this function, and the monocle lands on the eye only while the same key gives the same jitter.
  const float dx = h.EyeDx() + (hero.Jitter(41u) - 0.5f) * 3.f;
  return {Vec2{h.center.x - dx, h.EyeY()}, Vec2{h.center.x + dx, h.EyeY()}};
}

// The shine goes to the upper left in both eyes and is not mirrored, so the light seems to come
// from one direction.
void DotEye(Pen& pen, Vec2 e) {
  pen.Fill(Oval(e, 6.5f, 8.5f), kInk);
  pen.Fill(Circle(e + Vec2{-2.f, -3.f}, 2.4f), kWhite);
}

// lookX slides the pupil and its shine together. The largest shift passed here is 2, which puts
// the pupil's edge at 9.5 units from the centre, still inside the 12-unit white.
void BigEye(Pen& pen, Vec2 e, float lookX) {
  pen.Sticker(Oval(e, 12.f, 14.f), kWhite, kThinOutline);
  pen.Fill(Circle(e + Vec2{lookX, 2.f}, 7.5f), kInk);
  pen.Fill(Circle(e + Vec2{lookX - 2.5f, -1.f}, 2.8f), kWhite);
}

void SleepyEye(Pen& pen, Vec2 e, Color lid) {
  pen.Sticker(Oval(e, 12.f, 10.f), kWhite, kThinOutline);
  pen.Fill(Circle(e + Vec2{0.f, 3.f}, 6.f), kInk);
  // The arc runs over the top from the left corner to the right one, so the right-hand closing
  // point has to be added first; the other order would make the polygon cross itself. The lid ends
  // 1 unit below the centre and hides the upper part of the pupil.
  std::vector<Vec2> top = EllipseArc(e, {12.f, 10.f}, 180.f, 360.f, 12);
  top.push_back(e + Vec2{12.f, 1.f});
  top.push_back(e + Vec2{-12.f, 1.f});
  pen.Fill(PolygonShape{top}, lid);
  // Runs 1 unit past the white on both sides and covers the lower edge of the lid.
  pen.Line({e + Vec2{-13.f, 1.f}, e + Vec2{13.f, 1.f}}, 4.f, kInk);
}

// Everything is mirrored through `side`: the pupil shifts 2 units towards the nose, and the brow
// falls from 18 units above the centre at the outer end to 6 at the inner end.
void AngryEye(Pen& pen, Vec2 e, float side, Color skin) {
  BigEye(pen, e, -side * 2.f);
  // The inner half of the lid drops; the brow sits on its edge.
  const Vec2 outer = e + Vec2{side * 16.f, -18.f}, inner = e + Vec2{-side * 14.f, -6.f};
  // A skin-coloured patch above the brow line wipes out the top of the white that BigEye has just
  // drawn. Straight above the centre the brow passes at about 11.6 units while the eye reaches 14,
  // so the top 2.4 units vanish there. It must come after BigEye and before the brow, which hides
  // its edge.
  pen.Fill(PolygonShape{{outer + Vec2{0.f, -10.f}, outer, inner, inner + Vec2{-side * 4.f, -12.f}}}, skin);
  pen.InkedLine({outer, inner}, 6.f, kInk, 0.f);
}

// Old 8-bit eyes: a block of two by three pixels with one white pixel of shine, and a square brow.
void PixelEye(Pen& pen, Vec2 e) {
  constexpr float kCell = 6.f;
  pen.Fill(Box(e.x - kCell, e.y - 1.5f * kCell, 2.f * kCell, 3.f * kCell), kInk);
  pen.Fill(Box(e.x - kCell, e.y - 1.5f * kCell, kCell * 0.8f, kCell * 0.8f), kWhite);
  // The brow spans 18 to 13.2 units above the centre and the block starts at 9, which leaves a gap
  // of 4.2 units between them.
  pen.Fill(Box(e.x - 1.5f * kCell, e.y - 3.f * kCell, 3.f * kCell, kCell * 0.8f), kInk);
}

void DrawGlasses(Pen& pen, const std::array<Vec2, 2>& eyes, const Head& h) {
  // Back to front: the pale lens, then the eye, then the rim. A lens painted after the eye would
  // wash out the ink.
  for (const Vec2& e : eyes) {
    pen.Fill(Circle(e, 17.f), WithAlpha(kWhite, 0.35f));
    DotEye(pen, e);
    pen.Stroke(Circle(e, 18.f), 4.5f, kInk);
  }
  // The bridge starts and ends 16 units from the eye centres, within the thickness of the rims, so
  // no gap shows where they meet.
  pen.Line(Curve(eyes[0] + Vec2{16.f, -3.f}, (eyes[0] + eyes[1]) * 0.5f + Vec2{0.f, -8.f},
                 eyes[1] + Vec2{-16.f, -3.f}),
           4.f, kInk);
  for (float side : {-1.f, 1.f}) {
    const Vec2 e = eyes[side < 0.f ? 0 : 1];
    // The arm ends 1 unit inside the head's outline at its starting height, so it follows heads of
    // different widths without poking past the side.
    pen.Line({e + Vec2{side * 17.f, -4.f}, {h.center.x + side * (h.HalfWidthAt(e.y - 4.f) - 1.f), e.y - 6.f}},
             4.f, kInk);
  }
}

// The lenses are opaque, so no eyes are drawn beneath them. The bar goes first and the lenses
// cover its middle, leaving it visible as bridge and arms.
void DrawSunglasses(Pen& pen, const std::array<Vec2, 2>& eyes, const Head& h) {
  pen.Line({{h.center.x - h.HalfWidthAt(eyes[0].y) + 2.f, eyes[0].y - 6.f},
            {h.center.x + h.HalfWidthAt(eyes[0].y) - 2.f, eyes[0].y - 6.f}},
           5.f, kInk);
  for (float side : {-1.f, 1.f}) {
    const Vec2 e = eyes[side < 0.f ? 0 : 1];
    // `in` points to the nose and `out` to the ear, so one list of corners serves both lenses.
    const float in = -side, out = side;
    pen.Sticker(
        PolygonShape{{e + Vec2{in * 15.f, -10.f}, e + Vec2{out * 19.f, -10.f}, e + Vec2{out * 15.f, 8.f},
                      e + Vec2{out * 2.f, 13.f}, e + Vec2{in * 13.f, 6.f}}},
        Rgb(0x23233d), kThinOutline);
    // The two glints ignore `side` and slant the same way in both lenses, like a reflection of one
    // light.
    pen.Line({e + Vec2{-8.f, -2.f}, e + Vec2{-2.f, -7.f}}, 3.5f, WithAlpha(kWhite, 0.7f));
    pen.Line({e + Vec2{-1.f, 1.f}, e + Vec2{3.f, -3.f}}, 2.5f, WithAlpha(kWhite, 0.5f));
  }
}

void WinkEye(Pen& pen, Vec2 e) {
  // The ends lie 3 units below the centre and the middle bends upwards, which gives the arch of a
  // happily closed eye.
  pen.Line(Curve(e + Vec2{-10.f, 3.f}, e + Vec2{0.f, -9.f}, e + Vec2{10.f, 3.f}), 5.f, kInk);
}

// One eye; `side` is -1 for the left one as seen, 1 for the right.
void DrawEye(Pen& pen, const Hero& hero, Vec2 e, float side) {
  // There is no default, so a new Eyes value without a case here would draw no eye at all.
  switch (hero.eyes) {
    case Eyes::kBig:
      BigEye(pen, e, 1.5f);
      break;
    case Eyes::kSleepy:
      SleepyEye(pen, e, Shade(hero.skin, 0.1f));
      break;
    case Eyes::kAngry:
      AngryEye(pen, e, side, hero.skin);
      break;
    case Eyes::kShiny:
      ShinyEye(pen, e, hero.iris, side);
      break;
    case Eyes::kPixel:
      PixelEye(pen, e);
      break;
    case Eyes::kWink:
      // The left eye as seen stays open and the right one closes.
      if (side < 0.f) {
        BigEye(pen, e, 1.f);
      } else {
        WinkEye(pen, e);
      }
      break;
    case Eyes::kDots:
    case Eyes::kGlasses:
    case Eyes::kSunglasses:
      DotEye(pen, e);
      break;
  }
}

// Glasses and sunglasses take both centres at once because the bridge and the bar join the two
// sides; the other styles can be drawn one eye at a time.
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
  // Halfway between the eye line and the mouth, plus 2 units down, so the nose moves with the
  // proportions of the head.
  const Vec2 nose{h.center.x, (h.EyeY() + h.MouthY()) * 0.5f + 2.f};
  // Either a cat face or a cat mouth is enough for the pink triangle, since CatMouth draws a short
  // stem up towards it.
  if (hero.face == Face::kCat || hero.mouth == Mouth::kCat) {
    pen.Sticker(PolygonShape{{nose + Vec2{-6.f, -3.f}, nose + Vec2{6.f, -3.f}, nose + Vec2{0.f, 4.f}}}, kPink,
                2.5f);
    return;
  }
  pen.Fill(Oval(nose, 5.f, 3.5f), Shade(hero.skin, 0.2f));
}

void GrinMouth(Pen& pen, Vec2 m, float w) {
  // The arc from 0 to 180 degrees is the lower half of an ellipse; closing the polygon gives the
  // straight upper lip at 4 units above m.
  std::vector<Vec2> d = EllipseArc(m + Vec2{0.f, -4.f}, {w, 22.f}, 0.f, 180.f, 18);
  pen.Sticker(PolygonShape{d}, kMouth, kThinOutline);
  // The teeth narrow to 0.86 of w at their lower edge, where the mouth's curve is still about 0.93
  // of w wide, so the white stays inside the outline.
  pen.Fill(PolygonShape{{m + Vec2{-w + 2.f, -4.f}, m + Vec2{w - 2.f, -4.f}, m + Vec2{w * 0.86f, 4.f},
                         m + Vec2{-w * 0.86f, 4.f}}},
           kWhite);
  pen.Fill(Oval(m + Vec2{0.f, 12.f}, w * 0.42f, 5.5f), kTonguePink);
}

void TeethMouth(Pen& pen, Vec2 m, float w) {
  pen.Sticker(Box(m.x - w, m.y - 8.f, 2.f * w, 18.f, 7.f), kWhite, kThinOutline);
  pen.Line({m + Vec2{-w + 2.f, 1.f}, m + Vec2{w - 2.f, 1.f}}, 2.f, kInk);
  // Draws three uprights, at -w/2, 0 and w/2, which makes four columns of teeth. With w = 20 they
  // fall at -10, 0 and 10, and the next value, 20, fails the test against 19. The 1 taken off w
  // keeps a rounding error from adding a line on the edge.
  for (float x = -w + w / 2.f; x < w - 1.f; x += w / 2.f) {
    pen.Line({m + Vec2{x, -7.f}, m + Vec2{x, 9.f}}, 2.f, kInk);
  }
}

void OpenMouth(Pen& pen, Vec2 m, float w) {
  pen.Sticker(Oval(m + Vec2{0.f, 4.f}, w * 0.55f, 12.f), kMouth, kThinOutline);
  pen.Fill(Oval(m + Vec2{0.f, 11.f}, w * 0.38f, 5.f), kTonguePink);
}

// The tongue goes first and the smile line crosses its top, so it seems to hang out of the mouth.
// It is off centre on purpose of the shape: the box spans -3 to 15, and the crease at 6 is its
// middle.
void TongueMouth(Pen& pen, Vec2 m, float w) {
  pen.Sticker(Box(m.x - 3.f, m.y - 2.f, 18.f, 22.f, 9.f), kTonguePink, kThinOutline);
  pen.Line({m + Vec2{6.f, 2.f}, m + Vec2{6.f, 12.f}}, 2.f, Shade(kTonguePink, 0.3f));
  pen.Line(Curve(m + Vec2{-w, -4.f}, m + Vec2{0.f, 10.f}, m + Vec2{w, -4.f}), 5.f, kInk);
}

void CatMouth(Pen& pen, Vec2 m) {
  // Both halves share the point just above m, so they join into one continuous line with a peak in
  // the middle.
  pen.Line(Joined(Curve(m + Vec2{-13.f, -2.f}, m + Vec2{-6.f, 8.f}, m + Vec2{0.f, -1.f}, 6),
                  Curve(m + Vec2{0.f, -1.f}, m + Vec2{6.f, 8.f}, m + Vec2{13.f, -2.f}, 6)),
           4.f, kInk);
  pen.Line({m + Vec2{0.f, -1.f}, m + Vec2{0.f, -9.f}}, 3.5f, kInk);
}

void DrawMouth(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  const Vec2 m{h.center.x, h.MouthY()};
  // This is half the mouth's width, scaled with the head but kept between 16 and 26. An h.a of 60
  // gives 21.6, while 40 would give 14.4 and is raised to 16. CatMouth has a fixed size and does
  // not use it.
  const float w = std::clamp(h.a * 0.36f, 16.f, 26.f);
  switch (hero.mouth) {
    case Mouth::kGrin:
      GrinMouth(pen, m, w);
      break;
    case Mouth::kOpen:
      OpenMouth(pen, m, w);
      break;
    case Mouth::kFlat:
      pen.Line({m + Vec2{-w * 0.6f, 2.f}, m + Vec2{w * 0.6f, 2.f}}, 5.f, kInk);
      break;
    case Mouth::kFrown:
      pen.Line(Curve(m + Vec2{-w * 0.7f, 8.f}, m + Vec2{0.f, -8.f}, m + Vec2{w * 0.7f, 8.f}), 5.f, kInk);
      break;
    case Mouth::kSmirk:
      pen.Line(Curve(m + Vec2{-w * 0.7f, 3.f}, m + Vec2{w * 0.3f, 7.f}, m + Vec2{w, -7.f}), 5.f, kInk);
      // A short crease across the raised right end of the smirk.
      pen.Line({m + Vec2{w - 3.f, -10.f}, m + Vec2{w + 3.f, -5.f}}, 3.f, kInk);
      break;
    case Mouth::kTongue:
      TongueMouth(pen, m, w);
      break;
    case Mouth::kTeeth:
      TeethMouth(pen, m, w);
      break;
    case Mouth::kCat:
      CatMouth(pen, m);
      break;
    case Mouth::kSmile:
      pen.Line(Curve(m + Vec2{-w, -5.f}, m + Vec2{0.f, 12.f}, m + Vec2{w, -5.f}), 5.f, kInk);
      break;
  }
}

void DrawBlush(Pen& pen, const Hero& hero, float alpha) {
  const Head& h = hero.head;
  for (float side : {-1.f, 1.f}) {
    // Each cheek lies 6 units outside the head's plain eye distance and 20 below the eyes. The
    // jitter from EyeCenters is left out, so the cheeks do not follow it.
    pen.Fill(Oval({h.center.x + side * (h.EyeDx() + 6.f), h.EyeY() + 20.f}, 11.f, 6.f),
             WithAlpha(kPink, alpha));
  }
}

// A chin beard: thin along the jaw, full under the mouth (the mouth is drawn over it).
void DrawBeard(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  std::vector<Vec2> outer, inner;
  for (int i = 0; i <= 16; ++i) {
    // Seventeen points in steps of 12 degrees, from -6 at the right ear through 90 at the chin to
    // 186 at the left ear.
    const float at = -6.f + 192.f * static_cast<float>(i) / 16.f;
    // The sine is slightly negative at both ends, where the points lie above the horizontal; the
    // clamp makes those count as 0.
    const float low = std::clamp(std::sin(at * kDegToRad), 0.f, 1.f);
    outer.push_back(h.At(at, 1.06f));
    // Cubing keeps the beard thin until close to the chin. At 30 degrees `low` is 0.5 and the
    // inner edge is at 0.905 of the outline, against 0.93 at the ears and 0.73 under the mouth.
    inner.push_back(h.At(at, 0.93f - 0.2f * low * low * low));
  }
  pen.Band(outer, inner, hero.hairColor, {}, kThinOutline, 4);
  // Points 5 and 11 lie at 54 and 126 degrees, evenly on both sides of the chin. These indices
  // must change along with the number of steps above.
  pen.Line(Curve(inner[5] + Vec2{0.f, 8.f}, {h.center.x, h.Chin() - 2.f}, inner[11] + Vec2{0.f, 8.f}), 3.f,
           Shade(hero.hairColor, 0.25f));
}

void DrawMustache(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  const Vec2 m{h.center.x, h.MouthY() - 9.f};
  std::vector<Shape> parts;
  for (float side : {-1.f, 1.f}) {
    // The halves are centred 11 units out with a half length of 13, so they overlap in the middle,
    // and they go to the pen as one group.
    parts.emplace_back(TurnedOval(m + Vec2{side * 11.f, 0.f}, 13.f, 6.f, side * -12.f));
  }
  pen.Group(parts, Shade(hero.hairColor, 0.1f), kThinOutline);
  for (float side : {-1.f, 1.f}) {
    // The curled tips start at 22 units, still within the ovals, so they grow out of them without
    // a gap.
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
      // Subtracting from 180 mirrors the direction: a tilt of 12 points slightly down on the
      // right, and 168 does the same on the left.
      const Vec2 dir = Dir(side < 0.f ? 180.f - tilt : tilt);
      // The level whisker ends at about 0.42 + 0.75 = 1.17 times h.a from the centre line, which
      // takes it beyond the face.
      pen.Line({root + dir * 10.f, root + dir * (h.a * 0.75f)}, 2.5f, kInk);
    }
  }
}

void DrawMonocle(Pen& pen, const Hero& hero) {
  // Index 1 is the right eye as seen. The eye is already drawn by then and shows through the
  // translucent glass.
  const Vec2 e = EyeCenters(hero)[1];
  pen.Fill(Circle(e, 17.f), WithAlpha(kWhite, 0.3f));
  pen.Stroke(Circle(e, 18.f), 5.f, kInk);
  // The gold ring is thinner and 2 units smaller than the dark one, so it must come second; dark
  // ink remains around it as an outline.
  pen.Stroke(Circle(e, 16.f), 2.5f, kGold);
  pen.Line(Curve(e + Vec2{12.f, 13.f}, e + Vec2{26.f, 40.f}, e + Vec2{14.f, 70.f}), 2.5f, kGoldDeep);
}

void DrawSweat(Pen& pen, const Hero& hero) {
  // High on the right side of the face and a little inside the outline. The drop's points are
  // relative to its own centre and are moved here by Place.
  const Vec2 c = hero.head.At(-28.f, 0.86f);
  const std::vector<Vec2> drop = {{0.f, -14.f}, {6.f, -3.f}, {8.f, 4.f},  {4.f, 10.f},
                                  {-4.f, 10.f}, {-8.f, 4.f}, {-6.f, -3.f}};
  pen.Sticker(PolygonShape{Place(drop, c)}, Rgb(0x7fd4ff), 2.5f);
  pen.Fill(Circle(c + Vec2{-2.f, 3.f}, 2.5f), kWhite);
}

}  // namespace

// Painted back to front: animal ears, bun and human ears come first so that the head covers their
// inner parts.
void DrawHead(Pen& pen, const Hero& hero) {
  const bool catEars = hero.face == Face::kCat || hero.Has(Prop::kEars);
  if (catEars) {
    // Animal ears take the skin colour on a cat, and also on a head without hair to match;
    // otherwise they take the hair colour.
    const bool furry = hero.face == Face::kCat || hero.hair == Hair::kNone || hero.hair == Hair::kBald;
    DrawAnimalEars(pen, hero, furry ? hero.skin : hero.hairColor);
  }
  if (hero.hair == Hair::kBun) DrawBun(pen, hero);
  // A human face that wears the ears prop keeps its human ears as well; a cat face has just the
  // animal ones.
  if (hero.face != Face::kCat) DrawHumanEars(pen, hero);
  pen.Shadow(hero.head.shadow);
  pen.Group(hero.head.parts, hero.skin);
  // A light patch on the upper side gives the flat head a little volume.
  const Head& h = hero.head;
  pen.Fill(TurnedOval(h.At(-128.f, 0.62f), 13.f, 7.f, -40.f), WithAlpha(kWhite, 0.25f));
}

void ShinyEye(Pen& pen, Vec2 e, Color iris, float side) {
  pen.Sticker(Oval(e, 13.f, 17.f), kWhite, kThinOutline);
  pen.Fill(Oval(e + Vec2{0.f, 2.f}, 10.f, 14.f), iris);
  pen.Fill(Oval(e + Vec2{0.f, 8.f}, 8.f, 7.f), Tint(iris, 0.35f));
  pen.Fill(Oval(e + Vec2{0.f, 1.f}, 5.5f, 8.f), kInk);
  pen.Fill(Circle(e + Vec2{-4.f, -5.f}, 4.5f), kWhite);
  pen.Fill(Circle(e + Vec2{4.f, 7.f}, 2.2f), kWhite);
  // Lashes: a heavy top line with a flick at the outer corner.
  std::vector<Vec2> lash = EllipseArc(e, {14.f, 18.f}, 200.f, 340.f, 10);
  // The arc runs from left to right, and the flick is added to the last point. For the left eye
  // the outer corner is the first point, so the list is turned round before that.
  if (side < 0.f) std::reverse(lash.begin(), lash.end());
  lash.push_back(lash.back() + Vec2{side * 6.f, -4.f});
  pen.Line(lash, 5.f, kInk);
}

// What reaches past the head's outline, for the locked silhouette.
void DrawFaceEdge(Pen& pen, const Hero& hero) {
  // DrawFace draws the same two parts through the same functions, so the silhouette and the full
  // picture agree on where they end.
  if (hero.Has(Prop::kBeard)) DrawBeard(pen, hero);
  if (hero.Has(Prop::kWhiskers)) DrawWhiskers(pen, hero);
}

// The order decides what covers what: the beard must come before the mouth, the mustache after it,
// and the monocle after the eyes.
void DrawFace(Pen& pen, const Hero& hero) {
  // Anime heroes and cats blush a little anyway.
  if (hero.Has(Prop::kBlush)) {
    DrawBlush(pen, hero, 0.55f);
  } else if (hero.category == Category::kAnime || hero.face == Face::kCat) {
    // An else branch, so a hero with the blush prop gets the strong blush alone and not both
    // layers.
    DrawBlush(pen, hero, 0.3f);
  }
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

namespace {

// Hair is a band over the top of the head: an outer edge and an inner edge (the fringe), each a
// scale of the head's outline at every step.
struct HairBand {
  // HairCap adds one point to each list per step, so both have the same length and equal indices
  // share an angle.
  std::vector<Vec2> outer, inner;
};

// `outer` and `inner` receive the step number and the angle and return a scale, where 1 is the
// head's outline. Angles are in degrees, with 180 at the left, 270 at the top and 360 at the
// right; they run on past 360 so that a cap is one rising range. `steps` must be above zero and
// gives steps + 1 points.
template <class OuterK, class InnerK>
HairBand HairCap(const Head& h, float from, float to, int steps, OuterK outer, InnerK inner) {
  HairBand band;
  for (int i = 0; i <= steps; ++i) {
    const float at = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    band.outer.push_back(h.At(at, outer(i, at)));
    band.inner.push_back(h.At(at, inner(i, at)));
  }
  return band;
}

// `steps` is passed on to the pen and is not the step count of HairCap. The zigzag styles pass 2
// and the others 4.
void DrawBand(Pen& pen, const HairBand& band, Color color, size_t steps = 3) {
  pen.Band(band.outer, band.inner, color, {}, kOutline, steps);
}

// How far down the forehead the fringe comes: little at the sides, most at the top.
float FringeDepth(float at, float top, float side) {
  // `up` is 1 at the top and 0 at the sides, and the clamp holds it at 0 below them. With top 0.5
  // and side 0.95, an angle of 210 gives 0.725. A smaller scale means hair further down the
  // forehead.
  const float up = std::clamp(-std::sin(at * kDegToRad), 0.f, 1.f);
  return side + (top - side) * up;
}

// A lighter streak following the hair's curve gives it a bit of shine.
void HairShine(Pen& pen, const Hero& hero, float from, float to, float k) {
  pen.Line(hero.head.Arc(from, to, k, 6), 4.f, Tint(hero.hairColor, 0.3f));
}

void SpikyHair(Pen& pen, const Hero& hero) {
  // Odd steps are tips and even steps valleys. With 14 steps the band starts and ends in a valley
  // and has a tip, step 7, exactly at the top; an odd count would end it on a spike.
  const auto outer = [](int i, float) { return i % 2 == 1 ? 1.34f : 1.03f; };
  const auto inner = [](int i, float at) {
    return FringeDepth(at, 0.58f, 0.92f) + (i % 2 == 1 ? 0.1f : -0.04f);
  };
  DrawBand(pen, HairCap(hero.head, 166.f, 374.f, 14, outer, inner), hero.hairColor, 2);
}

void FringeHair(Pen& pen, const Hero& hero) {
  const auto outer = [](int, float) { return 1.09f; };
  const auto inner = [](int i, float at) {
    // Steps are 10 degrees apart, and every second point is pulled up by 0.05, which notches the
    // fringe into strands.
    return FringeDepth(at, 0.5f, 0.95f) + (i % 2 == 1 ? 0.05f : 0.f);
  };
  DrawBand(pen, HairCap(hero.head, 160.f, 380.f, 22, outer, inner), hero.hairColor, 4);
  HairShine(pen, hero, 222.f, 258.f, 0.86f);
}

void SmoothCap(Pen& pen, const Hero& hero, float from, float to) {
  const auto outer = [](int, float) { return 1.07f; };
  // Parted in the middle: the fringe sweeps up to a point at the top.
  const auto inner = [](int, float at) {
    // The distance in degrees from the top of the head. The remainder makes it work across 360:
    // 270 gives 0, 180 gives 90 and 300 gives 30.
    const float fromTop = std::abs(std::remainder(at + 90.f, 360.f));
    // The edge is at 0.94 by the sides and drops to about 0.69 at 14 degrees from the top, then
    // climbs to 0.84 at the parting. Both callers centre their range on 270, so step 12 of 24 hits
    // that peak exactly.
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
  // The cap only fills the area between the curls, so its outer edge stays on the head's outline;
  // the circles make the bumpy edge.
  const HairBand cap = HairCap(h, 170.f, 370.f, 12, outer, inner);
  std::vector<Shape> curls;
  for (int i = 0; i <= 10; ++i) {
    curls.emplace_back(Circle(h.At(168.f + 20.4f * static_cast<float>(i), 1.02f), i % 2 == 0 ? 16.f : 14.f));
  }
  for (int i = 0; i < 5; ++i) {
    curls.emplace_back(Circle(h.At(222.f + 24.f * static_cast<float>(i), 0.66f), 11.f));  // over the brow
  }
  pen.Band(cap.outer, cap.inner, hero.hairColor, curls);
  for (int i = 0; i <= 10; i += 2) {
    // The same angle and scale as the curls above, so the light arcs land on the larger,
    // even-numbered ones. Change both places together.
    const Vec2 c = h.At(168.f + 20.4f * static_cast<float>(i), 1.02f);
    pen.Line(EllipseArc(c, {6.f, 6.f}, 200.f, 340.f, 5), 2.5f, Tint(hero.hairColor, 0.3f));
  }
}

void MohawkHair(Pen& pen, const Hero& hero) {
  // Eight steps give four tall tips, at steps 1, 3, 5 and 7, and the strip comes back to the
  // outline at both ends.
  const auto outer = [](int i, float) { return i % 2 == 1 ? 1.5f : 1.0f; };
  const auto inner = [](int, float) { return 0.84f; };
  DrawBand(pen, HairCap(hero.head, 236.f, 304.f, 8, outer, inner), hero.hairColor, 2);
}

// A bald head keeps a little hair above the ears, and a shine on top.
void BaldShine(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  pen.Fill(TurnedOval(h.At(-112.f, 0.72f), 14.f, 6.f, -18.f), WithAlpha(kWhite, 0.45f));
  for (float side : {-1.f, 1.f}) {
    // 192 and -12 degrees mirror each other, just above the horizontal on the left and right.
    const float mid = side < 0.f ? 192.f : -12.f;
    const auto outer = [](int, float) { return 1.04f; };
    // The end points, 0 and 4, are nearly closed so that the tuft tapers; they depend on the 4
    // steps passed below.
    const auto inner = [](int i, float) { return i == 0 || i == 4 ? 0.98f : 0.9f; };
    DrawBand(pen, HairCap(h, mid - 12.f, mid + 12.f, 4, outer, inner), hero.hairColor, 4);
  }
}

}  // namespace

void DrawHair(Pen& pen, const Hero& hero) {
  switch (hero.hair) {
    case Hair::kSpiky:
      SpikyHair(pen, hero);
      break;
    case Hair::kBun:
      // The knot itself is drawn by DrawHead, behind the head; this adds the hair in front. Long
      // hair uses the same cap but reaches 12 degrees lower on each side.
      SmoothCap(pen, hero, 168.f, 372.f);
      break;
    case Hair::kLong:
      SmoothCap(pen, hero, 156.f, 384.f);
      break;
    case Hair::kCurly:
      CurlyHair(pen, hero);
      break;
    case Hair::kMohawk:
      MohawkHair(pen, hero);
      break;
    case Hair::kBald:
      BaldShine(pen, hero);
      break;
    case Hair::kFringe:
      FringeHair(pen, hero);
      break;
    case Hair::kNone:
      break;
  }
}

}  // namespace meme::portrait
