// The collection's content that is not in the roster (assets/collection.json): the rarities with
// their words, colours and heroes, the heroes whose names are set in white, and the nine boxes
// with their names and prices. Together with the roster it makes every hero's description.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace meme {

struct HeroEntry;
class Translations;

struct Rarity {
  std::string word;
  std::string color;  // written into the descriptions exactly as in the file
  std::set<int> heroes;
};

struct BoxOffer {
  std::string category;
  std::string name;
  int32_t price = 0;
};

struct CollectionContent {
  std::vector<Rarity> rarities;
  std::set<int> whiteNames;
  std::vector<BoxOffer> boxes;  // by box number

  // The rarity of hero `index`, or null when the file gives it none.
  const Rarity* RarityOf(int index) const;
};

// The content, or nothing with `error` naming the file and the entry at fault.
[[nodiscard]] std::optional<CollectionContent> ParseCollectionContent(std::string_view jsonText,
                                                                      std::string& error);

// The hero's description in the language `texts` shows: its name (in white for the heroes that ask
// for it), its rarity word in the rarity's colour, and its joke in small type when it has one, one
// per line.
std::string HeroDescription(const HeroEntry& hero, const Rarity& rarity, bool whiteName,
                            const Translations& texts);

}  // namespace meme
