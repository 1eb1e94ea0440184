// What is behind the hero and below the head: glow, cape, tail, long hair, shoulders and clothes.

#include "art/portrait_drawing.h"

#include <vector>

namespace meme::portrait {

// ---------------------------------------------------------------------------------------------------
// Behind the hero: glow, cape, tail, backpack, long hair, hood, animal ears, bun

namespace {

// Draws the hero's parts behind and below the head, as layers that DrawFigure calls from back to
// front: DrawBehind, DrawTorso, long hair, DrawNeck, DrawCollar, then DrawOnBody, with the head
// following after. The layers share one read-only Hero, whose category, props and seed choose the
// pieces and whose colours fill them. The shoulders stay at a fixed height while the neck, scarf,
// cape collar and long hair follow the chin, so they fit different face shapes. A backpack is
// split over two layers, the pack behind the torso and the straps in front. Shapes may run below y
// 256, where the picture ends.
void DrawGlow(Pen& pen, const Hero& hero) {
  // Opaque rings mixed with the disc colour: see-through fills this big are slow to blend.
  const Color glow = Tint(hero.accent, 0.7f);
  float strength = 0.f;
  for (float r : {112.f, 94.f, 78.f}) {
    // Adds up like three see-through layers of 22 %: 0.22, then 0.39, then 0.53. The rings are
    // opaque, so the radii must go from large to small or the outer ring would cover the inner
    // ones.
    strength += 0.22f * (1.f - strength);
    pen.Fill(Circle(hero.head.center, r), Mix(hero.background, glow, strength));
  }
  for (int i = 0; i < 4; ++i) {
    // Angles run clockwise from the right with -90 pointing up, so the sparkles at -150, -110, -70
    // and -30 form an even arc above the head.
    DrawSparkle(pen, hero.head.center + Dir(-150.f + 40.f * static_cast<float>(i)) * 96.f, 8.f, kWhite);
  }
}

void DrawCape(Pen& pen, const Hero& hero) {
  const Color cape = hero.propColor;
  pen.Sticker(PolygonShape{{{70.f, 196.f}, {186.f, 196.f}, {236.f, 262.f}, {20.f, 262.f}}}, cape);
  // A tall collar behind the neck is what makes it read as a cape from the front.
  const float y = hero.head.Chin();
  // The outer points rise 34 units above the chin and the middle dips to 12 above it, so the
  // collar stands out on both sides of the neck at whatever height the chin is.
  const std::vector<Vec2> collar = {{92.f, 204.f},     {72.f, y - 34.f},  {104.f, y - 12.f},
                                    {152.f, y - 12.f}, {184.f, y - 34.f}, {164.f, 204.f}};
  pen.Sticker(PolygonShape{collar}, Shade(cape, 0.25f));
}

void DrawTail(Pen& pen, const Hero& hero) {
  // A hairless or bald hero has no hair to match, so the tail takes the skin colour.
  const Color fur = hero.hair == Hair::kNone || hero.hair == Hair::kBald ? hero.skin : hero.hairColor;
  const std::vector<Vec2> tail = Curve({84.f, 246.f}, {8.f, 236.f}, {30.f, 150.f}, 14);
  pen.InkedLine(tail, 18.f, fur, kOutline);
  // The radius is half the tail's width of 18, so the pale tip fits the rounded end of the line
  // exactly.
  pen.Fill(Circle(tail.back(), 9.f), Tint(fur, 0.5f));
}

// Called from DrawTorso, after the shoulders and before the neck, so it lies on the back of the
// shirt with the neck rising out of it.
void DrawHood(Pen& pen, const Hero& hero) {
  pen.Sticker(Oval({128.f, 192.f}, 58.f, 22.f), Shade(hero.shirt, 0.22f));
}

void DrawBackpackBack(Pen& pen, const Hero& hero) {
  const Color pack = hero.propColor;
  // The top at y 176 is 14 units above the shoulders, and that strip is what stays visible once
  // the torso is painted over the rest.
  pen.Sticker(Box(50.f, 176.f, 156.f, 90.f, 30.f), Shade(pack, 0.2f));
}

}  // namespace

void DrawLongHairBack(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  // The hair is 18 % wider than the head at its middle, so a band shows on both sides of the face.
  // The height below works out to end 32 units under the chin.
  const float w = h.HalfWidthAt(h.center.y) * 1.18f;
  pen.Sticker(Box(h.center.x - w, h.center.y - 20.f, 2.f * w, h.Chin() - h.center.y + 52.f, 30.f),
              Shade(hero.hairColor, 0.12f));
}

void DrawAnimalEars(Pen& pen, const Hero& hero, Color fur) {
  const Head& h = hero.head;
  for (float side : {-1.f, 1.f}) {
    // The roots stand 40 degrees to either side of straight up and the tips only 30, so the ears
    // lean slightly inwards.
    const float at = -90.f + side * 40.f;
    const Vec2 base = h.At(at, 0.8f), tip = h.At(-90.f + side * 30.f, 1.42f);
    // A vector along the head's edge at the root, half the ear's base in length: the base is 48
    // units wide.
    const Vec2 across = Dir(at + 90.f) * 24.f;
    pen.Sticker(PolygonShape{{base - across, tip, base + across}}, fur);
    // The pink inside is the same triangle pulled in: its base is half as wide and starts 16 % of
    // the way up, and its tip stops about 26 % short, which leaves a fur border.
    const Vec2 in = (tip - base) * 0.16f;
    pen.Fill(PolygonShape{{base - across * 0.5f + in, tip - in * 1.6f, base + across * 0.5f + in}}, kPink);
  }
}

void DrawBun(Pen& pen, const Hero& hero) {
  pen.Sticker(Circle(hero.head.At(-90.f, 1.14f), 22.f), hero.hairColor);
}

// A glow is light, not part of the hero's outline: the locked silhouette leaves it out.
void DrawBehind(Pen& pen, const Hero& hero, bool silhouette) {
  // The glow must be first, since its opaque circles would paint over the cape, tail or backpack.
  if (hero.Has(Prop::kGlow) && !silhouette) DrawGlow(pen, hero);
  if (hero.Has(Prop::kCape)) DrawCape(pen, hero);
  if (hero.Has(Prop::kTail)) DrawTail(pen, hero);
  if (hero.Has(Prop::kBackpack)) DrawBackpackBack(pen, hero);
}

// ---------------------------------------------------------------------------------------------------
// Shoulders and clothes

namespace {

// Top edge of the torso, used by the neck, tank top and straps too. The collars, tie and cape have
// their heights written out to match it, so changing this value means moving them by hand.
constexpr float kShoulderY = 190.f;

void DrawShirtDetail(Pen& pen, const Hero& hero) {
  // The choice depends only on the seed, so the same hero gets the same shirt in any size. The
  // number mixed in keeps this pick separate from other uses of the seed.
  switch (Hash(hero.seed ^ 31u) % 3u) {
    case 0:
      pen.Sticker(Box(148.f, 216.f, 22.f, 20.f, 4.f), Tint(hero.shirt, 0.25f), 2.5f);
      break;
    case 1:
      pen.Fill(Box(60.f, 226.f, 136.f, 10.f), Tint(hero.shirt, 0.35f));
      break;
    default:
      DrawHeart(pen, {158.f, 226.f}, Tint(hero.shirt, 0.55f));
      break;
  }
}

// Each category dresses its heroes a little differently around the neck.
void GoldNeckline(Pen& pen) {
  // With 90 degrees pointing down, 10 to 170 is the lower half of the ellipse: the chain passes in
  // front of the neck and stays open at the back. The other round collars use the same trick.
  pen.InkedLine(EllipseArc({128.f, 198.f}, {26.f, 12.f}, 10.f, 170.f, 14), 7.f, kGold);
  pen.Sticker(Circle(128.f, 232.f, 9.f), kGold, kThinOutline);
  pen.Fill(Circle(128.f, 232.f, 4.f), kRed);
}

void ShoulderPads(Pen& pen, const Hero& hero) {
  for (float side : {-1.f, 1.f}) {
    const float x = 128.f, s = side;
    // The pads reach 104 units from the middle, 28 past the shoulders of an ordinary torso, which
    // gives the wide armoured outline.
    pen.Sticker(
        PolygonShape{
            {{x + s * 18.f, 196.f}, {x + s * 70.f, 194.f}, {x + s * 104.f, 216.f}, {x + s * 60.f, 218.f}}},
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

void DrawTankTop(Pen& pen, const Hero& hero) {
  pen.Sticker(Box(70.f, kShoulderY + 6.f, 116.f, 90.f, 20.f), hero.shirt, kThinOutline);
  // Cuts the neckline by painting skin over the shirt. The oval's centre is on the shirt's top
  // edge, so its upper half blends into the bare torso beneath, and the line that follows inks
  // just the lower curve. It relies on DrawTorso having used the skin colour.
  pen.Fill(Oval({128.f, kShoulderY + 6.f}, 30.f, 16.f), hero.skin);
  pen.Line(EllipseArc({128.f, kShoulderY + 6.f}, {30.f, 16.f}, 10.f, 170.f, 12), kThinOutline, kInk);
  // Pecs: two soft curves on the tank top.
  for (float side : {-1.f, 1.f}) {
    pen.Line(Curve({128.f + side * 6.f, 236.f}, {128.f + side * 26.f, 246.f}, {128.f + side * 44.f, 228.f}),
             3.f, Shade(hero.shirt, 0.3f));
  }
}

void DrawTie(Pen& pen, const Hero& hero) {
  // A school tie is red whatever colour the look gives its props.
  const Color tie = hero.category == Category::kSchool ? kRed : hero.propColor;
  pen.Sticker(PolygonShape{{{120.f, 214.f}, {136.f, 214.f}, {144.f, 252.f}, {128.f, 266.f}, {112.f, 252.f}}},
              tie, kThinOutline);
  // The knot ends at y 216, 2 units below the top of the blade, and is drawn second to cover the
  // join.
  pen.Sticker(PolygonShape{{{118.f, 202.f}, {138.f, 202.f}, {134.f, 216.f}, {122.f, 216.f}}},
              Shade(tie, 0.2f), kThinOutline);
  pen.Line({{118.f, 236.f}, {140.f, 226.f}}, 3.f, Tint(tie, 0.4f));
}

void DrawScarf(Pen& pen, const Hero& hero) {
  const Color scarf = hero.propColor;
  pen.Sticker(PolygonShape{{{140.f, 200.f}, {162.f, 200.f}, {166.f, 250.f}, {144.f, 252.f}}}, scarf,
              kThinOutline);
  // Wraps around the neck over the top of the hanging end. It starts 4 units above the chin, and
  // the head, drawn later, covers that part.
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
    // The arm is one bent line from the shoulder out to the elbow and up to the fist. The biceps
    // and fist are laid over it, and the fist's radius of 15 is half the arm's width, so it caps
    // the end.
    pen.InkedLine({shoulder, elbow, fist}, 30.f, hero.skin, kOutline);
    pen.Sticker(TurnedOval({128.f + side * 90.f, 192.f}, 20.f, 15.f, side * -30.f), hero.skin, kThinOutline);
    pen.Line(Curve({128.f + side * 76.f, 196.f}, {128.f + side * 88.f, 206.f}, {128.f + side * 100.f, 196.f}),
             2.5f, Shade(hero.skin, 0.35f));
    pen.Sticker(Circle(fist, 15.f), hero.skin, kOutline);
    pen.Line(Curve(fist + Vec2{-side * 8.f, -2.f}, fist + Vec2{0.f, 4.f}, fist + Vec2{side * 8.f, -2.f}),
             2.5f, Shade(hero.skin, 0.35f));
  }
}

}  // namespace

void DrawNeck(Pen& pen, const Hero& hero) {
  const Head& h = hero.head;
  // Runs from 30 units above the chin, where the head will cover it, to y 204, 14 below the
  // shoulder line, so no gap shows at either end. With the chin at 180 that is y 150 to 204, a
  // height of 54. The height is positive only while the chin is above y 234.
  pen.Sticker(Box(110.f, h.Chin() - 30.f, 36.f, kShoulderY + 14.f - (h.Chin() - 30.f), 17.f), hero.skin);
  pen.Fill(Oval({128.f, h.Chin() + 3.f}, 16.f, 8.f), Shade(hero.skin, 0.16f));
}

void DrawCollar(Pen& pen, const Hero& hero) {
  switch (hero.category) {
    case Category::kLegendary:
      GoldNeckline(pen);
      break;
    case Category::kEpic:
      ShoulderPads(pen, hero);
      break;
    case Category::kSchool:
      ShirtCollar(pen);
      break;
    case Category::kAnime:
      SailorCollar(pen);
      break;
    case Category::kCat:
      BellCollar(pen);
      break;
    case Category::kTubers:
      HoodieStrings(pen);
      break;
    // Regular, OldMeme and Gachi heroes get this plain neckline in a darker shirt colour.
    default:
      pen.Line(EllipseArc({128.f, 196.f}, {21.f, 12.f}, 15.f, 165.f, 12), 5.f, Shade(hero.shirt, 0.25f));
      break;
  }
}

void DrawTorso(Pen& pen, const Hero& hero) {
  const bool broad = hero.Broad();
  const float half = broad ? 104.f : 76.f;
  const Color body = broad ? hero.skin : hero.shirt;
  // Spans x 24 to 232 for a broad hero and 52 to 204 otherwise. It is 110 tall and ends at y 300,
  // so its outlined bottom edge falls outside the picture and the body seems to go on.
  pen.Sticker(Box(128.f - half, kShoulderY, 2.f * half, 110.f, broad ? 60.f : 48.f), body);
  if (broad) DrawTankTop(pen, hero);
  if (hero.category == Category::kTubers) DrawHood(pen, hero);
  if (hero.category == Category::kRegular || hero.category == Category::kOldMeme) DrawShirtDetail(pen, hero);
}

// Runs after the collar, so these props lie over it. The order matters when a hero has two: a
// scarf covers the tie's knot, and the arms come in front of everything else here.
void DrawOnBody(Pen& pen, const Hero& hero) {
  if (hero.Has(Prop::kBackpack)) DrawStraps(pen, hero);
  if (hero.Has(Prop::kTie)) DrawTie(pen, hero);
  if (hero.Has(Prop::kScarf)) DrawScarf(pen, hero);
  if (hero.Has(Prop::kMuscles)) DrawMuscleArms(pen, hero);
}

}  // namespace meme::portrait
