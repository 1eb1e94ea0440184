// How far the collection has come: the nine per-category counters, the statistics page, and the
// weighted draw that writes its result to the log.
#pragma once

#include <vector>

#include "ui/ui.h"

namespace meme {

class BoxManager;

// Holds one label per box category. A counter does not follow the store by itself: after a hero is
// unlocked, the operation of its category has to run again.
class UpdatingCountersDroppedHeroes : public Component {
  MEME_COMPONENT(UpdatingCountersDroppedHeroes)
 public:
  static void Operations(OperationTable<UpdatingCountersDroppedHeroes>& ops);
  void Start() override;

  // Operations without a parameter, each fixing one box number. The numbers must agree with the
  // order in LabelOf and in kCategoryTags, or a count would land under the wrong label.
  void NumberOfDroppedRegularHeroes() { RefreshCategory(0); }
  void NumberOfDroppedEpicHeroes() { RefreshCategory(1); }
  void NumberOfDroppedLegendaryHeroes() { RefreshCategory(2); }
  void NumberOfDroppedCatHeroes() { RefreshCategory(3); }
  void NumberOfDroppedOldMemeHeroes() { RefreshCategory(4); }
  void NumberOfDroppedGachiHeroes() { RefreshCategory(5); }
  void NumberOfDroppedTubersHeroes() { RefreshCategory(6); }
  void NumberOfDroppedSchoolHeroes() { RefreshCategory(7); }
  void NumberOfDroppedAnimeHeroes() { RefreshCategory(8); }
  // The counter of box number `category` (0 to 8): "unlocked/all", hero 0 included.
  void RefreshCategory(int category);

  MEME_REQUIRED(Ref<BoxManager>, boxManager);
  MEME_REQUIRED(Ref<Text>, textNumStatRegularHero);
  MEME_REQUIRED(Ref<Text>, textNumStatEpicHero);
  MEME_REQUIRED(Ref<Text>, textNumStatLegendaryHero);
  MEME_REQUIRED(Ref<Text>, textNumStatCatHero);
  MEME_REQUIRED(Ref<Text>, textNumStatOldMemeHero);
  MEME_REQUIRED(Ref<Text>, textNumStatGachiHero);
  MEME_REQUIRED(Ref<Text>, textNumStatTubersHero);
  MEME_REQUIRED(Ref<Text>, textNumStatSchoolHero);
  MEME_REQUIRED(Ref<Text>, textNumStatAnimeHero);

 private:
  // Gives the address of one of the fields above, so it is valid as long as this component is.
  Ref<Text>* LabelOf(int category);
};

// Needs no operations: Update rewrites all the labels, so a changed figure shows without a call
// from elsewhere.
class StatisticsTracking : public Component {
  MEME_COMPONENT(StatisticsTracking)
 public:
  void Update() override;

  MEME_REQUIRED(Ref<Text>, numberOpenBox);
  MEME_REQUIRED(Ref<Text>, coinsEarned);
  MEME_REQUIRED(Ref<Text>, kristalsEarned);
  MEME_REQUIRED(Ref<Text>, adsViewed);
  MEME_REQUIRED(Ref<Text>, numberOpenFighters);
};

class ManagedRandom : public Component {
  MEME_COMPONENT(ManagedRandom)
 public:
  static void Operations(OperationTable<ManagedRandom>& ops);
  void ManagRand();

  // The weights, by index. With these, draws of 0 to 4 select index 0, 5 to 14 index 1 and 15 to
  // 29 index 2.
  MEME_CONFIG(std::vector<int32_t>, v) = {5, 10, 15};
  MEME_STATE(int32_t, sum) = 0;
  // Counts the weights first, then serves as the index of the search; after ManagRand it holds the
  // logged result.
  MEME_STATE(int32_t, i) = 0;
};

}  // namespace meme
