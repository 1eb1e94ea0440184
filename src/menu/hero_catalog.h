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

// Draws the roster's pictures on first use.
void AddHeroPictures(PictureLibrary& pictures, std::shared_ptr<const std::vector<HeroEntry>> heroes);

}  // namespace meme
