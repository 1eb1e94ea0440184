// Hero portraits and box pictures, drawn by code from a few parameters, in the game's flat sticker
// look. Every picture is laid out in a 256 x 256 unit space and scaled to the size asked for, so the
// same hero reads the same on a collection card and in a small list row.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"
#include "render/picture.h"

namespace meme {

// The words a look may use. Any other word draws a sensible default instead.
inline constexpr std::array<std::string_view, 6> kLookFaces = {"round", "oval", "square",
                                                               "cat",   "pear", "wide"};
inline constexpr std::array<std::string_view, 9> kLookEyes = {
    "dots", "big", "sleepy", "angry", "shiny", "glasses", "sunglasses", "pixel", "wink"};
inline constexpr std::array<std::string_view, 9> kLookMouths = {"grin",  "smile",  "open",  "flat", "frown",
                                                                "smirk", "tongue", "teeth", "cat"};
inline constexpr std::array<std::string_view, 8> kLookHair = {"none",  "spiky",  "bun",  "long",
                                                              "curly", "mohawk", "bald", "fringe"};
inline constexpr std::array<std::string_view, 28> kLookProps = {
    "cap",    "crown",    "halo",  "cape",    "headband", "headset", "camera", "play", "backpack",  "tie",
    "bow",    "whiskers", "ears",  "tail",    "muscles",  "book",    "pencil", "star", "lightning", "glow",
    "coffee", "phone",    "scarf", "monocle", "mustache", "beard",   "sweat",  "blush"};

// What a hero looks like: a category of kCategoryTags and words of the lists above.
struct HeroLook {
  int index = 0;  // the hero's number; seeds small variations (hair colour, shirt detail, pattern)
  std::string category;
  Color skin, background, accent;
  std::string face;
  std::string eyes;
  std::string mouth;
  std::string hair;
  std::vector<std::string> props;  // up to two
  bool operator==(const HeroLook&) const = default;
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
