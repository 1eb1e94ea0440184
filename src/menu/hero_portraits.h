// Hero portraits and box pictures, drawn by code from a few parameters, in the game's flat sticker
// look. Every picture is laid out in a 256 x 256 unit space and scaled to the size asked for, so the
// same hero reads the same on a collection card and in a small list row.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/picture.h"

namespace meme {

// What a hero looks like. Strings that are not known draw a sensible default instead.
struct HeroLook {
  int index = 0;  // the hero's number; seeds small variations (hair colour, shirt detail, pattern)
  // "RegularHero", "EpicHero", "LegendaryHero", "CatHero", "OldMemeHero", "GachiHero", "TubersHero",
  // "SchoolHero", "AnimeHero"
  std::string category;
  Color skin, background, accent;
  std::string face;  // "round" | "oval" | "square" | "cat" | "pear" | "wide"
  // "dots" | "big" | "sleepy" | "angry" | "shiny" | "glasses" | "sunglasses" | "pixel" | "wink"
  std::string eyes;
  // "grin" | "smile" | "open" | "flat" | "frown" | "smirk" | "tongue" | "teeth" | "cat"
  std::string mouth;
  std::string hair;  // "none" | "spiky" | "bun" | "long" | "curly" | "mohawk" | "bald" | "fringe"
  // Up to two of: "cap", "crown", "halo", "cape", "headband", "headset", "camera", "play", "backpack",
  // "tie", "bow", "whiskers", "ears", "tail", "muscles", "book", "pencil", "star", "lightning", "glow",
  // "coffee", "phone", "scarf", "monocle", "mustache", "beard", "sweat", "blush"
  std::vector<std::string> props;
};

// Sides are clamped to 1..2048 pixels.
constexpr int kMinPortraitSize = 1;
constexpr int kMaxPortraitSize = 2048;

// A size x size portrait, transparent outside its background disc: the disc in the look's background
// colour with a faint pattern of its category, then shoulders, head, hair, face and props.
Picture DrawHeroPortrait(const HeroLook& look, int size = 256);

// The same hero not yet unlocked: its silhouette (head, hair, props) in near-black on a dark disc,
// with a big question mark over it.
Picture DrawLockedPortrait(const HeroLook& look, int size = 256);

// The nine boxes, 0..8 = Regular, Epic, Legendary, Cat, OldMeme, Gachi, Tubers, School, Anime: a chunky
// gift box in its own colours with its category's emblem; dearer boxes are dressed richer. Any other
// number gives a plain grey box.
Picture DrawBoxPicture(int boxNumber, int size = 256);

}  // namespace meme
