// How far the collection has come: the nine per-category counters, the statistics page, and the
// weighted draw that writes its result to the log.
#pragma once

#include <vector>

#include "platform/ui.h"

namespace meme {

class BoxManager;

class UpdatingCountersDroppedHeroes : public Component {
  MEME_COMPONENT(UpdatingCountersDroppedHeroes)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<UpdatingCountersDroppedHeroes>& ops);
  void Start() override;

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

  Ref<BoxManager> boxManager;
  Ref<Text> textNumStatRegularHero;
  Ref<Text> textNumStatEpicHero;
  Ref<Text> textNumStatLegendaryHero;
  Ref<Text> textNumStatCatHero;
  Ref<Text> textNumStatOldMemeHero;
  Ref<Text> textNumStatGachiHero;
  Ref<Text> textNumStatTubersHero;
  Ref<Text> textNumStatSchoolHero;
  Ref<Text> textNumStatAnimeHero;

 private:
  Ref<Text>* LabelOf(int category);
};

class StatisticsTracking : public Component {
  MEME_COMPONENT(StatisticsTracking)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Update() override;

  Ref<Text> numberOpenBox;
  Ref<Text> coinsEarned;
  Ref<Text> kristalsEarned;
  Ref<Text> adsViewed;
  Ref<Text> numberOpenFighters;
};

class ManagedRandom : public Component {
  MEME_COMPONENT(ManagedRandom)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<ManagedRandom>& ops);
  void ManagRand();

  std::vector<int32_t> v{5, 10, 15};
  int32_t sum = 0;
  int32_t i = 0;
};

}  // namespace meme
