// Builds the menu's repeated content when the scene comes to life, from the game's data: one roster
// card per hero of assets/heroes.json, in its order (card N is hero N, card 0 the starting hero),
// each hero's description, and one card per box of assets/collection.json. It hands the roster, the
// descriptions and the boxes' pictures and prices to the BoxManager. It works in Awake, so every
// Start (the BoxManager's, the counters', the box odds') already sees the whole roster.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "menu/collection_content.h"
#include "menu/hero_catalog.h"
#include "ui/ui.h"

namespace meme {

class BoxManager;
class LockedHeroInfo;

class CollectionBuilder : public Component {
  MEME_COMPONENT(CollectionBuilder)
 public:
  void Awake() override;
  // The descriptions are written again in the new language, and the open ones shown again.
  void OnLanguageChanged() override;

  MEME_REQUIRED(Ref<BoxManager>, boxManager);
  // The roster card: a copy per hero under `heroCards`, named "Card" + index and laid out in rows
  // of `heroColumns`. Its `heroEntry` object is the roster entry: it takes the hero's category tag
  // and picture "hero/N", and its button's operations that take a number are given N. The list
  // grows to hold every row, with the first cell's margin below as above.
  MEME_REQUIRED(Ref<GameObject>, heroCard);
  MEME_REQUIRED(Ref<GameObject>, heroEntry);
  MEME_REQUIRED(Ref<Text>, heroName);                  // the hero's name under the picture
  MEME_REQUIRED(Ref<LockedHeroInfo>, lockedHeroInfo);  // given the heroes' and boxes' names
  MEME_REQUIRED(Ref<RectTransform>, heroCards);
  MEME_CONFIG(int32_t, heroColumns) = 6;
  MEME_CONFIG(Vec2, heroFirstCell);
  MEME_CONFIG(Vec2, heroCellStep) = {172.f, 200.f};
  // The box card: a copy per box under `boxCards`, named "Box" + number. Its parts show the box's
  // picture "box/N", name and price; the buy button's operations that take a number and its
  // BoxOdds are given the box number.
  MEME_REQUIRED(Ref<GameObject>, boxCard);
  MEME_REQUIRED(Ref<Image>, boxPicture);
  MEME_REQUIRED(Ref<Text>, boxName);
  MEME_REQUIRED(Ref<Text>, boxPrice);
  MEME_REQUIRED(Ref<Button>, boxBuy);
  MEME_REQUIRED(Ref<GameObject>, boxCards);
  MEME_CONFIG(int32_t, boxColumns) = 3;
  MEME_CONFIG(Vec2, boxFirstCell);
  MEME_CONFIG(Vec2, boxCellStep) = {350.f, 172.f};

 private:
  void BuildRoster(const std::vector<HeroEntry>& heroes, const CollectionContent* content);
  void BuildBoxes(const CollectionContent& content);
  void Describe();

  const std::vector<HeroEntry>* heroes_ = nullptr;  // the engine's roster (HeroCatalogOf), if any
  std::optional<CollectionContent> content_;
};

}  // namespace meme
