// Crystals and coins: every gain also adds to the lifetime counter, a spend never touches it.
#pragma once

#include <cstdint>
#include <string_view>

namespace meme {
class ProgressStore;
}

namespace meme::progress {

// a + b, held at INT32_MAX / INT32_MIN instead of wrapping around.
int32_t SaturatingAdd(int32_t a, int32_t b);

// Adds to "kristal", then to "KristalsEarned".
void GainCrystals(ProgressStore& store, int32_t amount);
// Adds to "coins", then to "CoinsEarned".
void GainCoins(ProgressStore& store, int32_t amount);

// Takes `price` from the balance under `balanceKey` when it covers the price (an equal balance does);
// otherwise, or for a negative price, writes nothing and returns false.
[[nodiscard]] bool TrySpend(ProgressStore& store, std::string_view balanceKey, int32_t price);

}  // namespace meme::progress
