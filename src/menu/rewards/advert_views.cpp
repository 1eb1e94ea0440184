/*
 * Turns one viewed advert into crystals, either at once or through a counter per type kept in the
 * store. PayForAdvertView pays when the counter reaches the views needed and then starts it again
 * at zero, while ShowStoredAdvertCounts only draws labels. Both take key and threshold from one
 * table, so a changed rule reaches payment and label together.
 */
#include "menu/rewards/advert_views.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "progress/currency.h"
#include "progress/keys.h"
#include "store/progress_store.h"

namespace meme {

namespace {

constexpr int32_t kSingleViewReward = 50;

struct CountedAdvert {
  std::string_view key;
  int32_t viewsNeeded;
  int32_t reward;
};

// Types 1 and 2, at index type - 1.
constexpr CountedAdvert kCounted[] = {{progress::kNumViewOne, 2, 150}, {progress::kNumViewTwo, 4, 400}};

const CountedAdvert* CountedOf(int32_t type) {
  return type == 1 || type == 2 ? &kCounted[type - 1] : nullptr;
}

void ShowCount(const std::vector<Ref<Text>>& labels, int32_t type, int32_t count) {
  // With fewer labels than types the count is simply not drawn, and the payment goes on
  // regardless.
  const size_t index = static_cast<size_t>(type - 1);
  if (index >= labels.size()) return;
  labels[index]->text = fmt::format("{}/{}", count, kCounted[index].viewsNeeded);
}

}  // namespace

void PayForAdvertView(ProgressStore& store, int32_t type, const std::vector<Ref<Text>>& countLabels) {
  const ProgressStore::Action view(store);
  store.SetInt(progress::kAdsViewed, progress::SaturatingAdd(store.GetInt(progress::kAdsViewed), 1));
  if (type == 0) {
    progress::GainCrystals(store, kSingleViewReward);
    return;
  }
  const CountedAdvert* counted = CountedOf(type);
  // An unknown type still adds to the total of viewed adverts but pays nothing.
  if (!counted) return;
  int32_t count = progress::SaturatingAdd(std::max(0, store.GetInt(counted->key)), 1);
  store.SetInt(counted->key, count);
  ShowCount(countLabels, type, count);
  // For type 1 a stored 0 becomes 1 and stops here; the next view makes 2, pays 150 and stores 0.
  // A stored 7 becomes 8 and pays once, and the surplus is dropped.
  if (count < counted->viewsNeeded) return;
  progress::GainCrystals(store, counted->reward);
  count = 0;
  store.SetInt(counted->key, count);
  ShowCount(countLabels, type, count);
}

// A negative count shows as 0, one at or above the views needed as one view short: the next pays.
void ShowStoredAdvertCounts(const ProgressStore& store, const std::vector<Ref<Text>>& countLabels) {
  for (int32_t type = 1; type <= 2; ++type) {
    const CountedAdvert& counted = *CountedOf(type);
    if (!store.HasKey(counted.key)) continue;
    ShowCount(countLabels, type, std::clamp(store.GetInt(counted.key), 0, counted.viewsNeeded - 1));
  }
}

}  // namespace meme
