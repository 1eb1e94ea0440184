// The roster's content (assets/heroes.json): each hero's name, category, joke and look, and the
// pictures drawn from it: "hero/N" (the portrait), "hero_locked/N" (its locked look) and "box/N".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/hero_portraits.h"

namespace meme {

class Engine;
class PictureLibrary;

struct HeroEntry {
  std::string name;
  std::string category;
  std::optional<std::string> joke;
  HeroLook look;
};

// The entries in index order; nothing, with `error` naming the hero and field, for a bad file.
[[nodiscard]] std::optional<std::vector<HeroEntry>> ParseHeroCatalog(std::string_view jsonText,
                                                                     std::string& error);

// The engine's roster, read from assets/heroes.json the first time it is asked for and kept: the
// pictures are drawn from it and every load of the menu builds its cards from it.
struct HeroCatalog {
  std::shared_ptr<const std::vector<HeroEntry>> heroes;  // null when the file is missing or bad
  bool readable = false;                                 // the file was there to read
  std::string error;                                     // why there are no heroes
};
const HeroCatalog& HeroCatalogOf(Engine& engine);

// Draws the roster's pictures on first use.
void AddHeroPictures(PictureLibrary& pictures, std::shared_ptr<const std::vector<HeroEntry>> heroes);

}  // namespace meme
