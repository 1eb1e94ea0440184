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
  bool operator==(const HeroEntry&) const = default;
};

// The entries in index order; nothing, with `error` naming the hero and field, for a bad file.
[[nodiscard]] std::optional<std::vector<HeroEntry>> ParseHeroCatalog(std::string_view jsonText,
                                                                     std::string& error);

// The roster written compactly for assets.bake (core/baked_assets.h), and read back; nothing,
// with `error`, where ParseHeroCatalog gives nothing, and nothing for bytes that are not what
// CompileHeroCatalog writes.
[[nodiscard]] std::optional<std::string> CompileHeroCatalog(std::string_view jsonText, std::string& error);
[[nodiscard]] std::optional<std::vector<HeroEntry>> ReadCompiledHeroCatalog(std::string_view compiled);

// The engine's roster, read the first time it is asked for and kept: the pictures are drawn from it
// and every load of the menu builds its cards from it. It comes compiled from assets.bake when the
// build compiled this heroes.json, and from the JSON otherwise.
struct HeroCatalog {
  std::shared_ptr<const std::vector<HeroEntry>> heroes;  // null when the file is missing or bad
  bool readable = false;                                 // the file was there to read
  std::string error;                                     // why there are no heroes
};
const HeroCatalog& HeroCatalogOf(Engine& engine);

// Draws the roster's pictures on first use.
void AddHeroPictures(PictureLibrary& pictures, std::shared_ptr<const std::vector<HeroEntry>> heroes);

}  // namespace meme
