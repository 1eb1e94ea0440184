#include "progress/currency.h"

#include <algorithm>

#include "progress/keys.h"
#include "store/progress_store.h"

namespace meme::progress {

namespace {

// The balance and its lifetime counter land together.
void Gain(ProgressStore& store, std::string_view balanceKey, std::string_view earnedKey, int32_t amount) {
  const ProgressStore::Action gain(store);
  store.SetInt(balanceKey, SaturatingAdd(store.GetInt(balanceKey), amount));
  store.SetInt(earnedKey, SaturatingAdd(store.GetInt(earnedKey), amount));
}

}  // namespace

int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + int64_t{b};
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void GainCrystals(ProgressStore& store, int32_t amount) { Gain(store, kKristal, kKristalsEarned, amount); }

void GainCoins(ProgressStore& store, int32_t amount) { Gain(store, kCoins, kCoinsEarned, amount); }

bool TrySpend(ProgressStore& store, std::string_view balanceKey, int32_t price) {
  // A negative price would be a gain in disguise, and one that skips the lifetime counter.
  if (price < 0) return false;
  const int32_t balance = store.GetInt(balanceKey);
  if (balance < price) return false;
  store.SetInt(balanceKey, balance - price);
  return true;
}

}  // namespace meme::progress
