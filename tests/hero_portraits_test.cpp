/*
 * Checks drawn pictures by their pixels, without stored reference images. The portrait tests edit
 * a copy of one base look through a small function, draw it and count the pixels that differ from
 * the unedited drawing: enough must differ for a known word, none for an unknown one. Other tests
 * read alpha for the round outline, brightness for the locked silhouette, and the result of sizes
 * and indices outside the accepted range. The cases share no state, so they can run in any order.
 */
#include "art/hero_portraits.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace meme {
namespace {

Color Hex(std::string_view hex) { return Color::FromHex(hex).value(); }

HeroLook BaseLook() {
  HeroLook look;
  look.index = 3;
  look.category = "RegularHero";
  look.skin = Hex("#ffd5b4");
  look.background = Hex("#8ecae6");
  look.accent = Hex("#ff6b6b");
  look.face = "round";
  look.eyes = "dots";
  look.mouth = "smile";
  look.hair = "none";
  return look;
}

// Adding 0.5 before the cast rounds to the nearest step: an alpha of 0.999 gives 255.2 and so 255,
// where cutting off alone would give 254.
int Alpha(const Picture& p, int x, int y) { return static_cast<int>(PixelColor(p, x, y).a * 255.f + 0.5f); }

// Pictures with unequal pixel counts score INT_MAX, so a check for 0 differences cannot pass on
// them and the loop can index both arrays with one i. Each unequal pair adds 1, however far apart
// the colours are.
int DifferentPixels(const Picture& a, const Picture& b) {
  if (a.pixels.size() != b.pixels.size()) return INT_MAX;
  int count = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
  return count;
}

// Alpha above 200 of 255 counts as opaque, which leaves out faint pixels. The picture must have
// pixels, because 0.0 / 0.0 is NaN.
double OpaqueShare(const Picture& p) {
  int opaque = 0;
  for (uint32_t px : p.pixels) opaque += UnpackRgba(px)[3] > 200;
  return static_cast<double>(opaque) / static_cast<double>(p.pixels.size());
}

constexpr int kSize = 128;  // small enough to keep the tables quick, big enough to show every detail

using Change = std::function<void(HeroLook&)>;

Picture DrawChanged(const Change& change) {
  HeroLook look = BaseLook();
  change(look);
  return DrawHeroPortrait(look, kSize);
}

TEST(HeroPortrait, HasTheSizeAskedForAndIsARoundSticker) {
  // 33 is odd, so its centre 33 / 2 = 16 and far corner 32 are tried as well as those of even
  // sizes.
  for (int size : {256, 96, 33}) {
    for (const auto& draw : {std::function(DrawHeroPortrait), std::function(DrawLockedPortrait)}) {
      const Picture p = draw(BaseLook(), size);
      // These stop the test on a wrong size, because the alpha reads below use coordinates worked
      // out from the size asked for.
      ASSERT_EQ(p.width, size);
      ASSERT_EQ(p.height, size);
      ASSERT_EQ(p.pixels.size(), static_cast<size_t>(size * size));
      EXPECT_EQ(Alpha(p, size / 2, size / 2), 255) << size;
      for (int corner : {0, size - 1}) {
        EXPECT_EQ(Alpha(p, corner, 0), 0) << size;
        EXPECT_EQ(Alpha(p, corner, size - 1), 0) << size;
      }
    }
  }
}

TEST(HeroPortrait, EveryFieldShowsInThePicture) {
  std::vector<std::pair<std::string, Change>> changes = {
      {"index", [](HeroLook& l) { l.index = 4; }},
      {"skin", [](HeroLook& l) { l.skin = Hex("#8d5524"); }},
      {"background", [](HeroLook& l) { l.background = Hex("#ffd166"); }},
      {"accent", [](HeroLook& l) { l.accent = Hex("#118ab2"); }},
  };
  // Takes a pointer to the string field, so one helper serves category, face, eyes, mouth and
  // hair. The value is copied into the returned function, which runs after the loop variable has
  // gone.
  const auto set = [](std::string HeroLook::*field, const std::string& value) {
    return Change([field, value](HeroLook& l) { l.*field = value; });
  };
  for (const char* v : {"EpicHero", "LegendaryHero", "CatHero", "OldMemeHero", "GachiHero", "TubersHero",
                        "SchoolHero", "AnimeHero"}) {
    changes.emplace_back(std::string("category ") + v, set(&HeroLook::category, v));
  }
  for (const char* v : {"oval", "square", "cat", "pear", "wide"}) {
    changes.emplace_back(std::string("face ") + v, set(&HeroLook::face, v));
  }
  for (const char* v : {"big", "sleepy", "angry", "shiny", "glasses", "sunglasses", "pixel", "wink"}) {
    changes.emplace_back(std::string("eyes ") + v, set(&HeroLook::eyes, v));
  }
  for (const char* v : {"grin", "open", "flat", "frown", "smirk", "tongue", "teeth", "cat"}) {
    changes.emplace_back(std::string("mouth ") + v, set(&HeroLook::mouth, v));
  }
  for (const char* v : {"spiky", "bun", "long", "curly", "mohawk", "bald", "fringe"}) {
    changes.emplace_back(std::string("hair ") + v, set(&HeroLook::hair, v));
  }
  for (const char* v : {"cap",     "crown",    "halo",    "cape",     "headband",  "headset", "camera",
                        "play",    "backpack", "tie",     "bow",      "whiskers",  "ears",    "tail",
                        "muscles", "book",     "pencil",  "star",     "lightning", "glow",    "coffee",
                        "phone",   "scarf",    "monocle", "mustache", "beard",     "sweat",   "blush"}) {
    changes.emplace_back(std::string("prop ") + v, Change([v](HeroLook& l) { l.props = {v}; }));
  }

  const Picture base = DrawHeroPortrait(BaseLook(), kSize);
  // More than a stray pixel or two: the change has to be something a player can see.
  for (const auto& [what, change] : changes) {
    // At 128 by 128 a picture has 16384 pixels, so 40 is about a quarter of a percent.
    EXPECT_GT(DifferentPixels(DrawChanged(change), base), 40) << what;
  }
}

// The base look uses the defaults: round face, dot eyes, smile, no hair, no props, a regular hero.
TEST(HeroPortrait, UnknownWordsDrawTheDefaults) {
  const std::vector<std::pair<const char*, Change>> unknown = {
      {"category", [](HeroLook& l) { l.category = "SpaceHero"; }},
      {"face", [](HeroLook& l) { l.face = "blob"; }},
      {"eyes", [](HeroLook& l) { l.eyes = ""; }},
      {"mouth", [](HeroLook& l) { l.mouth = "Smile"; }},
      {"hair", [](HeroLook& l) { l.hair = "afro"; }},
      {"props",
       [](HeroLook& l) {
         // Words match by exact case: "CAP" must draw nothing, since a drawn cap would change the
         // picture.
         l.props = {"jetpack", "", "CAP"};
       }},
  };
  const Picture base = DrawHeroPortrait(BaseLook(), kSize);
  for (const auto& [what, change] : unknown) EXPECT_EQ(DifferentPixels(DrawChanged(change), base), 0) << what;
}

TEST(HeroPortrait, OddLooksAndSizesStillDraw) {
  HeroLook odd;  // nothing set at all
  // INT_MIN here and INT_MAX further down are the ends of the range, where negating or adding 1
  // would overflow an int.
  odd.index = INT_MIN;
  odd.props = {"cap", "cap", "crown", "halo", "cape", "camera", "phone", "star", "muscles", "beard"};
  for (int size : {1, 0, -7}) {
    const Picture p = DrawHeroPortrait(odd, size);
    EXPECT_EQ(p.width, kMinPortraitSize);
    EXPECT_EQ(p.pixels.size(), 1u);
  }
  EXPECT_EQ(DrawLockedPortrait(odd, 100000).width, kMaxPortraitSize);
  odd.index = INT_MAX;
  odd.background = {2.f, -1.f, 0.5f, 0.f};
  EXPECT_GT(OpaqueShare(DrawHeroPortrait(odd, 64)), 0.5);
}

TEST(LockedPortrait, IsADarkSilhouetteOfTheHero) {
  HeroLook crowned = BaseLook();
  crowned.hair = "spiky";
  crowned.props = {"crown", "coffee"};
  HeroLook plain = BaseLook();
  for (const HeroLook& look : {crowned, plain}) {
    const Picture locked = DrawLockedPortrait(look, kSize);
    int opaque = 0, dark = 0;
    for (uint32_t px : locked.pixels) {
      const auto c = UnpackRgba(px);
      if (c[3] < 200) continue;
      ++opaque;
      // Weighted brightness on a 0 to 255 scale, with green counting most: pure red gives 0.299 *
      // 255 = 76 and passes as dark, pure green gives 150 and does not.
      dark += 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2] < 80.0;
    }
    // More than 80 percent in whole numbers: 12000 opaque pixels need at least 9601 dark ones.
    EXPECT_GT(dark, opaque * 8 / 10);
    EXPECT_GT(DifferentPixels(locked, DrawHeroPortrait(look, kSize)), kSize * kSize / 3);
  }
  // The outline still tells heroes apart.
  EXPECT_GT(DifferentPixels(DrawLockedPortrait(crowned, kSize), DrawLockedPortrait(plain, kSize)), 200);
}

TEST(BoxPicture, EveryBoxIsItsOwnAndUnknownOnesArePlain) {
  std::vector<Picture> boxes;
  for (int box = 0; box < 9; ++box) boxes.push_back(DrawBoxPicture(box, kSize));
  const Picture plain = DrawBoxPicture(-1, kSize);
  boxes.push_back(plain);
  // Ten pictures, the nine boxes and the plain one, make 10 * 9 / 2 = 45 pairs; j < i keeps a
  // picture from being compared with itself.
  for (size_t i = 0; i < boxes.size(); ++i) {
    ASSERT_EQ(boxes[i].width, kSize);
    EXPECT_GT(OpaqueShare(boxes[i]), 0.3) << i;
    for (size_t j = 0; j < i; ++j) EXPECT_GT(DifferentPixels(boxes[i], boxes[j]), 500) << i << " vs " << j;
  }
  for (int unknown : {9, 42, INT_MAX, INT_MIN}) {
    EXPECT_EQ(DifferentPixels(DrawBoxPicture(unknown, kSize), plain), 0) << unknown;
  }
  EXPECT_EQ(DrawBoxPicture(2, 0).width, kMinPortraitSize);
}

}  // namespace
}  // namespace meme
