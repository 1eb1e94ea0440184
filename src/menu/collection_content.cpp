/*
 * Reads the text of collection.json into a CollectionContent and composes hero descriptions from
 * the result. ParseCollectionContent parses the JSON and passes the tree to ContentFrom, which
 * works through rarities, white names and boxes with one helper per kind of value. A helper that
 * meets a bad value throws, with the place of the fault carried down to it in `where`, and
 * ParseCollectionContent turns the exception into `error`. The caller therefore gets content that
 * passed the checks, or nothing, and not a half-filled one.
 */
#include "menu/collection_content.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "art/hero_categories.h"
#include "core/i18n.h"
#include "core/math.h"
#include "menu/hero_catalog.h"

namespace meme {

using nlohmann::json;

namespace {

// Bounds what a range can expand to: HeroSet stores each number of a range separately, so [0,
// 9999], the widest accepted, makes ten thousand entries.
constexpr int kMaxHeroIndex = 9999;

// A type apart from json::exception, so that ParseCollectionContent can pass these messages on as
// they are, without the "not valid JSON" prefix.
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The result refers into `j`, so the parsed tree must outlive it. The check has to come first,
// because operator[] on a const json has no defined result for an absent key.
const json& Member(const json& j, const char* key, const std::string& where) {
  if (!j.is_object() || !j.contains(key)) throw ContentError(where + ": \"" + key + "\" is missing");
  return j[key];
}

std::string NonEmptyText(const json& j, const char* key, const std::string& where) {
  const json& v = Member(j, key, where);
  if (!v.is_string() || v.get<std::string>().empty())
    throw ContentError(where + ": \"" + key + "\" must be a text");
  return v.get<std::string>();
}

int HeroIndex(const json& j, const std::string& where) {
  // The range is tested on 64 bits before the value is narrowed to int. A fraction such as 3.0 is
  // no integer here and is refused.
  if (!j.is_number_integer() || j.get<int64_t>() < 0 || j.get<int64_t>() > kMaxHeroIndex)
    throw ContentError(where + ": " + j.dump() + " is not a hero index");
  return j.get<int>();
}

// A list of hero indices and ranges: [[0, 19], 42, 45] is 0 to 19, 42 and 45.
std::set<int> HeroSet(const json& list, const std::string& where) {
  if (!list.is_array())
    throw ContentError(where + ": expects a list of hero indices and [first, last] ranges");
  std::set<int> out;
  for (const json& item : list) {
    if (item.is_array()) {
      // [5, 5] is a valid range of one hero, while [19, 0] is refused below. Overlapping items do
      // no harm, as the set keeps each index once.
      if (item.size() != 2) throw ContentError(where + ": a range is [first, last], not " + item.dump());
      const int first = HeroIndex(item[0], where), last = HeroIndex(item[1], where);
      if (first > last) throw ContentError(where + ": the range " + item.dump() + " runs backwards");
      for (int i = first; i <= last; ++i) out.insert(i);
    } else {
      out.insert(HeroIndex(item, where));
    }
  }
  return out;
}

Rarity RarityFrom(const json& j, const std::string& where) {
  Rarity r;
  r.word = NonEmptyText(j, "word", where);
  r.color = NonEmptyText(j, "color", where);
  // The parsed colour is thrown away: this is a check only, since HeroDescription writes the text
  // itself into a colour tag.
  if (!Color::FromHex(r.color)) throw ContentError(where + ": \"color\" must be #RRGGBB or #RRGGBBAA");
  r.heroes = HeroSet(Member(j, "heroes", where), where + ": heroes");
  return r;
}

BoxOffer BoxFrom(const json& j, size_t number, const std::string& where) {
  BoxOffer b;
  b.category = NonEmptyText(j, "category", where);
  // A box's number is its position in the list, so the file repeats the category to catch boxes
  // listed out of order. `number` must be below kCategoryTags.size(), which ContentFrom ensures
  // before it calls.
  if (b.category != kCategoryTags[number])
    throw ContentError(where + ": box " + std::to_string(number) + " sells " +
                       std::string(kCategoryTags[number]) + ", not " + b.category);
  b.name = NonEmptyText(j, "name", where);
  const json& price = Member(j, "price", where);
  if (!price.is_number_integer() || price.get<int64_t>() < 0 || price.get<int64_t>() > INT32_MAX)
    throw ContentError(where + ": \"price\" must be a whole number of crystals");
  b.price = price.get<int32_t>();
  return b;
}

CollectionContent ContentFrom(const json& root) {
  CollectionContent c;
  const json& rarities = Member(root, "rarities", "collection.json");
  if (!rarities.is_array()) throw ContentError("collection.json: \"rarities\" must be a list");
  for (size_t n = 0; n < rarities.size(); ++n) {
    c.rarities.push_back(RarityFrom(rarities[n], "collection.json: rarities[" + std::to_string(n) + "]"));
    // Compares the newest rarity with those before it: at n = 2 its heroes are looked up in lists
    // 0 and 1. A hero thus has at most one rarity, and the first match in RarityOf is the sole
    // one.
    for (int hero : c.rarities.back().heroes)
      for (size_t earlier = 0; earlier + 1 < c.rarities.size(); ++earlier)
        if (c.rarities[earlier].heroes.count(hero))
          throw ContentError("collection.json: hero " + std::to_string(hero) + " is both " +
                             c.rarities[earlier].word + " and " + c.rarities.back().word);
  }
  c.whiteNames = HeroSet(Member(root, "whiteNames", "collection.json"), "collection.json: whiteNames");
  const json& boxes = Member(root, "boxes", "collection.json");
  if (!boxes.is_array() || boxes.size() != kCategoryTags.size())
    throw ContentError("collection.json: \"boxes\" must list the " + std::to_string(kCategoryTags.size()) +
                       " boxes in box number order");
  for (size_t n = 0; n < boxes.size(); ++n)
    c.boxes.push_back(BoxFrom(boxes[n], n, "collection.json: boxes[" + std::to_string(n) + "]"));
  return c;
}

}  // namespace

// The pointer leads into `rarities`, so it is good only while this content lives and that list is
// unchanged.
const Rarity* CollectionContent::RarityOf(int index) const {
  for (const Rarity& r : rarities)
    if (r.heroes.count(index)) return &r;
  return nullptr;
}

std::optional<CollectionContent> ParseCollectionContent(std::string_view jsonText, std::string& error) {
  try {
    return ContentFrom(json::parse(jsonText));
  } catch (const json::exception& e) {
    error = std::string("collection.json: not valid JSON: ") + e.what();
  } catch (const ContentError& e) {
    error = e.what();
  }
  return std::nullopt;
}

std::string HeroDescription(const HeroEntry& hero, const Rarity& rarity, bool whiteName,
                            const Translations& texts) {
  // Name, rarity word and joke are translated before the tags go round them, so the translation
  // keys hold no markup.
  const std::string name = texts.Tr(hero.name);
  std::string text = whiteName ? "<color=#ffffffff>" + name + "</color>" : name;
  text += "\n<color=" + rarity.color + ">" + texts.Tr(rarity.word) + "</color>";
  if (hero.joke) text += "\n<size=10>\"" + texts.Tr(*hero.joke) + "\"</size>";
  return text;
}

}  // namespace meme
