/*
 * Fills the collection's figures from the progress store and makes a weighted draw. The category
 * counters are worked out at Start and afterwards when one of their operations or RefreshCategory
 * is called, while the statistics page copies its stored figures at every Update. ManagedRandom
 * shares no data with either; it keeps its result in its own fields and logs it.
 */
#include "menu/collection_statistics.h"

#include "engine/engine.h"
#include "menu/box_manager.h"
#include "progress/currency.h"
#include "progress/keys.h"

namespace meme {

void UpdatingCountersDroppedHeroes::Operations(OperationTable<UpdatingCountersDroppedHeroes>& ops) {
  using U = UpdatingCountersDroppedHeroes;
  ops.Add("NumberOfDroppedRegularHeroes", &U::NumberOfDroppedRegularHeroes);
  ops.Add("NumberOfDroppedEpicHeroes", &U::NumberOfDroppedEpicHeroes);
  ops.Add("NumberOfDroppedLegendaryHeroes", &U::NumberOfDroppedLegendaryHeroes);
  ops.Add("NumberOfDroppedCatHeroes", &U::NumberOfDroppedCatHeroes);
  ops.Add("NumberOfDroppedOldMemeHeroes", &U::NumberOfDroppedOldMemeHeroes);
  ops.Add("NumberOfDroppedGachiHeroes", &U::NumberOfDroppedGachiHeroes);
  ops.Add("NumberOfDroppedTubersHeroes", &U::NumberOfDroppedTubersHeroes);
  ops.Add("NumberOfDroppedSchoolHeroes", &U::NumberOfDroppedSchoolHeroes);
  ops.Add("NumberOfDroppedAnimeHeroes", &U::NumberOfDroppedAnimeHeroes);
}

void UpdatingCountersDroppedHeroes::Start() {
  for (int category = 0; category < kBoxCount; ++category) RefreshCategory(category);
}

// The labels stand in box number order, the same order as kCategoryTags, so that one number
// selects both the label and the tag. A number outside it gives null, which RefreshCategory takes
// as nothing to do.
Ref<Text>* UpdatingCountersDroppedHeroes::LabelOf(int category) {
  Ref<Text>* labels[kBoxCount] = {&textNumStatRegularHero, &textNumStatEpicHero,    &textNumStatLegendaryHero,
                                  &textNumStatCatHero,     &textNumStatOldMemeHero, &textNumStatGachiHero,
                                  &textNumStatTubersHero,  &textNumStatSchoolHero,  &textNumStatAnimeHero};
  return category >= 0 && category < kBoxCount ? labels[category] : nullptr;
}

void UpdatingCountersDroppedHeroes::RefreshCategory(int category) {
  Ref<Text>* label = LabelOf(category);
  if (!label) return;
  const ProgressStore& store = scene().engine().store();
  int unlocked = 0, all = 0;
  for (int i = 0; i < boxManager->rosterSize(); ++i) {
    const GameObject* entry = boxManager->generalListOfHeroes[static_cast<size_t>(i)].get();
    // An empty roster place or a hero of another category counts in neither figure.
    if (!entry || entry->tag != kCategoryTags[category]) continue;
    ++all;
    // The comparison adds 0 or 1. With 12 heroes in the category and 5 keys holding 1, the label
    // reads "5/12".
    unlocked += store.GetInt(progress::HeroKey(i)) == 1;
  }
  (*label)->text = std::to_string(unlocked) + "/" + std::to_string(all);
}

void StatisticsTracking::Update() {
  const ProgressStore& store = scene().engine().store();
  const std::pair<Ref<Text>*, std::string_view> figures[] = {
      {&numberOpenBox, progress::kOpenBox},
      {&coinsEarned, progress::kCoinsEarned},
      {&kristalsEarned, progress::kKristalsEarned},
      {&adsViewed, progress::kAdsViewed},
      {&numberOpenFighters, progress::kNumberOpenFighters}};
  for (const auto& [label, key] : figures) (*label)->text = std::to_string(store.GetInt(key));
}

void ManagedRandom::Operations(OperationTable<ManagedRandom>& ops) {
  ops.Add("ManagRand", &ManagedRandom::ManagRand);
}

void ManagedRandom::ManagRand() {
  // Both are kept fields, so they are cleared before each draw; otherwise the last draw's sum
  // would be added to this one.
  sum = 0;
  i = 0;
  for (int32_t weight : v) {
    // Saturates, so large weights cannot overflow the sum.
    sum = progress::SaturatingAdd(sum, weight);
    ++i;
  }
  int32_t r = scene().engine().random().Range(0, sum);
  // Takes the weights off until r drops below zero. With 5, 10, 15 and r = 12: 12 - 5 = 7, then 7
  // - 10 = -3, so i stops at 1. The test is strict, so an entry of weight 0 is passed over.
  for (i = 0; i < static_cast<int32_t>(v.size()); ++i) {
    r -= v[static_cast<size_t>(i)];
    if (r < 0) break;
  }
  scene().engine().log().Line(std::to_string(i));
}

}  // namespace meme
