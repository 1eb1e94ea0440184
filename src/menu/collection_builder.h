// Builds the menu's repeated content when the scene comes to life, from the game's data: one roster
// card per hero of assets/heroes.json, in its order (card N is hero N, card 0 the starting hero),
// each hero's description, and one card per box of assets/collection.json. It hands the roster, the
// descriptions and the boxes' pictures and prices to the BoxManager. It works in Awake, so every
// Start (the BoxManager's, the counters', the box odds') already sees the whole roster.
#pragma once

#include <string>
#include <vector>

#include "ui/ui.h"

namespace meme {

class BoxManager;
class LockedHeroInfo;
struct CollectionContent;
struct HeroEntry;

class CollectionBuilder : public Component {
  MEME_COMPONENT(CollectionBuilder)
 public:
  void Awake() override;

  MEME_REQUIRED(Ref<BoxManager>, boxManager);
  // The roster card: a copy per hero under `heroCards`, named "Card" + index and laid out in rows
  // of `heroColumns`. Its `heroEntry` object is the roster entry: it takes the hero's category tag
  // and picture "hero/N", and its button's operations that take a number are given N. The list
  // grows to hold every row, with the first cell's margin below as above.
  MEME_CONFIG(Ref<GameObject>, heroCard);
  MEME_CONFIG(Ref<GameObject>, heroEntry);
  MEME_CONFIG(Ref<Text>, heroName);  // the hero's name under the picture
  MEME_CONFIG(Ref<LockedHeroInfo>, lockedHeroInfo);  // given the heroes' and boxes' names
  MEME_CONFIG(Ref<RectTransform>, heroCards);
  MEME_CONFIG(int32_t, heroColumns) = 6;
  MEME_CONFIG(Vec2, heroFirstCell);
  MEME_CONFIG(Vec2, heroCellStep) = {172.f, 200.f};
  // The box card: a copy per box under `boxCards`, named "Box" + number. Its parts show the box's
  // picture "box/N", name and price; the buy button's operations that take a number and its
  // BoxOdds are given the box number.
  MEME_CONFIG(Ref<GameObject>, boxCard);
  MEME_CONFIG(Ref<Image>, boxPicture);
  MEME_CONFIG(Ref<Text>, boxName);
  MEME_CONFIG(Ref<Text>, boxPrice);
  MEME_CONFIG(Ref<Button>, boxBuy);
  MEME_CONFIG(Ref<GameObject>, boxCards);
  MEME_CONFIG(int32_t, boxColumns) = 3;
  MEME_CONFIG(Vec2, boxFirstCell);
  MEME_CONFIG(Vec2, boxCellStep) = {350.f, 172.f};

 private:
  void BuildRoster(const std::vector<HeroEntry>& heroes, const CollectionContent* content);
  void BuildBoxes(const CollectionContent& content);
};

}  // namespace meme
