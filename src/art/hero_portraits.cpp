// A hero's portrait and its locked silhouette, put together from the parts in the other portrait files.

#include "art/hero_portraits.h"

#include <utility>
#include <vector>

#include "art/portrait_drawing.h"

namespace meme::portrait {

// ---------------------------------------------------------------------------------------------------
// Putting a portrait together

namespace {

void DrawFigure(Pen& pen, const Hero& hero, bool silhouette = false) {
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
  DrawHair(pen, hero);
  DrawOnHead(pen, hero);
  DrawHeldProps(pen, hero);
}

void ClipAndRim(Picture& picture, float scale, bool gold) {
  FinishDisc(picture, kMid * scale, kDiscRadius * scale, RimBands(scale, gold));
  if (!gold) return;
  PictureCanvas canvas(std::move(picture));
  Pen pen(canvas, scale);
  DrawGems(pen);
  picture = canvas.Release();
}

void DrawQuestionMark(Pen& pen, Vec2 c) {
  const Color mark = Rgb(0x8d97d6);
  std::vector<Vec2> hook = EllipseArc(c + Vec2{0.f, -22.f}, {22.f, 20.f}, 190.f, 410.f, 18);
  hook.push_back(c + Vec2{0.f, 14.f});
  pen.InkedLine(hook, 15.f, mark, kOutline);
  pen.Sticker(Circle(c + Vec2{0.f, 40.f}, 9.5f), mark, kOutline);
  pen.Line(EllipseArc(c + Vec2{0.f, -22.f}, {22.f, 20.f}, 215.f, 260.f, 6), 4.f, Tint(mark, 0.5f));
}

}  // namespace

}  // namespace meme::portrait

namespace meme {

// The helpers are private to the portrait files; bringing them in keeps the calls as short as theirs.
using namespace portrait;

Picture DrawHeroPortrait(const HeroLook& look, int size) {
  size = ClampSize(size);
  const float scale = ScaleFor(size);
  const Hero hero = Read(look);
  PictureCanvas canvas(size, size);
  Pen pen(canvas, scale);
  DrawDisc(pen, hero);
  DrawFigure(pen, hero);
  Picture picture = canvas.Release();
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
  DrawFigure(silhouettePen, hero, true);
  DrawQuestionMark(pen, hero.head.center + Vec2{0.f, -8.f});
  Picture picture = canvas.Release();
  ClipAndRim(picture, scale, false);
  return picture;
}

}  // namespace meme
