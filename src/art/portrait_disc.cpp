// The disc behind a hero: its colour, the category's faint pattern and the sticker rim.

#include "art/portrait_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace meme::portrait {

// ---------------------------------------------------------------------------------------------------
// The disc behind the hero

namespace {

// Paints the bottom layer of a portrait and describes its rim. DrawDisc fills the circle and
// DrawPattern adds one faint pattern picked by the category, shifted or turned by the hero's seed
// so that heroes differ but one hero looks the same each time. Patterns may spill past the circle,
// because the picture is cut to the disc after the figure is drawn. At that point ClipAndRim takes
// the edge from RimBands and, for a gold rim, adds DrawGems on top.
Color PatternColor(Color background) {
  // Light backgrounds get a darker ink and the others a lighter one, so the pattern shows on both.
  return Luma(background) > 0.62f ? Shade(background, 0.1f) : Tint(background, 0.14f);
}

void PatternDots(Pen& pen, const Hero& hero, Color ink) {
  const float phase = hero.Jitter(21u) * 32.f;
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      // Odd rows move by 16, half the column spacing, which staggers the dots.
      const float x = static_cast<float>(col) * 32.f + (row % 2) * 16.f + phase - 8.f;
      pen.Fill(Circle(x, static_cast<float>(row) * 30.f + 6.f, 5.f), ink);
    }
  }
}

// Rays start outside the head: nobody sees them behind it, and long thin shapes are dear to draw.
void PatternRays(Pen& pen, const Hero& hero, Color ink, int rays) {
  const float turn = hero.Jitter(22u) * 360.f;
  // Half a ray's width in degrees, set so that rays and gaps are equally wide: 10 rays stand 36
  // degrees apart and are 18 wide.
  const float half = 180.f / static_cast<float>(rays) * 0.5f;
  for (int i = 0; i < rays; ++i) {
    const float at = turn + 360.f * static_cast<float>(i) / static_cast<float>(rays);
    // Folds the angle into -180 to 180 around straight down, whatever the turn. A ray at 100 gives
    // 10 and is skipped, while one at 350 gives -100 and is drawn.
    const float down = std::remainder(at - 90.f, 360.f);
    if (std::abs(down) < 40.f) continue;  // hidden behind the shoulders
    pen.Fill(PolygonShape{{kMid + Dir(at - half) * 62.f, kMid + Dir(at - half) * 128.f,
                           kMid + Dir(at + half) * 128.f, kMid + Dir(at + half) * 62.f}},
             ink);
  }
}

void PatternPaws(Pen& pen, const Hero& hero, Color ink) {
  const float turn = hero.Jitter(23u) * 60.f;
  for (int i = 0; i < 7; ++i) {
    const Vec2 c = kMid + Dir(turn + static_cast<float>(i) * 51.4f) * 96.f;
    const float tilt = turn + static_cast<float>(i) * 51.4f + 90.f;
    pen.Fill(Oval(c, 8.f, 7.f), ink);
    // The quarter turn in tilt is taken off again here, so the middle toe points straight away
    // from the centre of the disc and the others 40 degrees to its sides.
    for (float toe : {-40.f, 0.f, 40.f}) pen.Fill(Circle(c + Dir(tilt - 90.f + toe) * 11.f, 3.6f), ink);
  }
}

void PatternPixels(Pen& pen, const Hero& hero, Color ink) {
  const int shift = static_cast<int>(Hash(hero.seed ^ 24u) % 4u);
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 16; ++col) {
      // Picks one column in five, moving one column to the right with each row: with shift 0, row
      // 0 fills columns 0, 5, 10 and 15, and row 1 fills 1, 6 and 11.
      if ((row * 7 + col * 3 + shift) % 5 != 0) continue;
      pen.Fill(Box(static_cast<float>(col) * 16.f, static_cast<float>(row) * 16.f, 12.f, 12.f), ink);
    }
  }
}

// Slanted stripes, each cut to where its middle line crosses the disc.
void PatternStripes(Pen& pen, const Hero& hero, Color ink) {
  const float phase = hero.Jitter(25u) * 40.f;
  const Vec2 along = Vec2{-110.f, 256.f}.normalized(), across{18.f, 0.f};
  for (int i = -3; i < 4; ++i) {
    const Vec2 rel{static_cast<float>(i) * 40.f + phase - 9.f, 0.f};  // from the middle of the disc
    const float nearest = -(rel.x * along.x + rel.y * along.y);       // along the stripe, to the middle
    // Pythagoras on a circle of radius 132: the bracket is the squared distance from the centre to
    // the stripe's middle line. For i = 3 and phase 0, rel.x is 111 and nearest about 43.8, which
    // leaves a half chord of about 83.8.
    const float halfChord2 = 132.f * 132.f - (rel.x * rel.x + rel.y * rel.y - nearest * nearest);
    // The line misses the circle, and the square root below would have no real value.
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
  // The margin line ignores both the ink and the phase, so it is red and in the same place for all
  // school heroes.
  pen.Fill(Box(52.f, 0.f, 3.f, 256.f), WithAlpha(kRed, 0.45f));
}

void PatternSparkles(Pen& pen, const Hero& hero, Color ink) {
  const float turn = hero.Jitter(28u) * 90.f;
  for (int i = 0; i < 9; ++i) {
    const float at = turn + static_cast<float>(i) * 40.f;
    // The radius alternates between 100 and 78, but with nine sparkles the first and last are
    // neighbours and both lie at 100.
    const float r = i % 2 == 0 ? 100.f : 78.f;
    DrawSparkle(pen, kMid + Dir(at) * r, i % 3 == 0 ? 12.f : 7.f, ink);
  }
}

void DrawPattern(Pen& pen, const Hero& hero) {
  const Color ink = PatternColor(hero.background);
  switch (hero.category) {
    case Category::kRegular:
      PatternDots(pen, hero, ink);
      break;
    case Category::kEpic:
      PatternRays(pen, hero, ink, 10);
      break;
    case Category::kLegendary:
      // Legendary rays are tinted with 30 % gold in place of the common ink.
      PatternRays(pen, hero, Mix(hero.background, kGold, 0.3f), 12);
      break;
    case Category::kCat:
      PatternPaws(pen, hero, ink);
      break;
    case Category::kOldMeme:
      PatternPixels(pen, hero, ink);
      break;
    case Category::kGachi:
      PatternStripes(pen, hero, ink);
      break;
    case Category::kTubers:
      PatternPlays(pen, hero, ink);
      break;
    case Category::kSchool:
      PatternNotebook(pen, hero, ink);
      break;
    case Category::kAnime:
      PatternSparkles(pen, hero, ink);
      break;
  }
}

}  // namespace

void DrawDisc(Pen& pen, const Hero& hero) {
  pen.Fill(Circle(kMid, kDiscRadius), hero.background);
  DrawPattern(pen, hero);
}

// The dark sticker edge, and for legendary heroes a gold trim inside it.
std::vector<RimBand> RimBands(float scale, bool gold) {
  // Keeps a band from dropping below the thinnest width in small pictures, where the scaled units
  // would almost vanish.
  const auto px = [scale](float units) { return std::max(units * scale, kThinnestPx); };
  std::vector<RimBand> bands;
  if (gold) bands = {{0.f, px(11.f), kGold}, {px(7.f), px(3.f), kGoldDeep}};
  // The ink goes last because it starts at the same edge as the gold: it covers the first 4 of the
  // gold's 11 units and leaves the rest as the trim.
  bands.push_back({0.f, px(4.f), kInk});
  return bands;
}

void DrawGems(Pen& pen) {
  for (int i = 0; i < 4; ++i) {
    // Four gems at the top, right, bottom and left, 5.5 units in from the edge, the middle of the
    // 11-unit gold band. They must be drawn after the rim or it would cover them.
    const Vec2 gem = kMid + Dir(-90.f + 90.f * static_cast<float>(i)) * (kDiscRadius - 5.5f);
    pen.Sticker(StarPoints(gem, 4.f, 2.f, 4, 0.f), kWhite, 1.5f);
  }
}

}  // namespace meme::portrait
