// What one advert view pays, the same for a video and the in-house stub: type 0 pays 50 crystals at
// once, type 1 pays 150 on every second view, type 2 pays 400 on every fourth. The counts of types 1
// and 2 live in the store, one per type, so both paths count on the same number.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/ui.h"

namespace meme {

class ProgressStore;

// Adds the view to "AdsViewed", pays by the type's rule and shows the new count on the type's label
// (`countLabels[type - 1]`). A stored count at or above its views needed (an older rule, a damaged
// save) pays on this view; a negative one counts as 0.
void PayForAdvertView(ProgressStore& store, int32_t type, const std::vector<Ref<Text>>& countLabels);

// At start-up: each label whose count key is stored shows that count ("1/2", "3/4"), as the next
// view will take it (a count out of range shows what it will pay on); the others keep the scene's
// text.
void ShowStoredAdvertCounts(const ProgressStore& store, const std::vector<Ref<Text>>& countLabels);

}  // namespace meme
