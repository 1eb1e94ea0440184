// What the end of a mini-game run writes, shared by the run controllers of the three games.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui.h"

namespace meme {

class ProgressStore;

// Raises the record under `recordKey` to `offered` when that is strictly greater; returns the record
// now stored.
int32_t RaiseRecord(ProgressStore& store, std::string_view recordKey, int32_t offered);

// The decimal form of `value`, nothing added, into a label (if there is one).
void ShowNumber(const Ref<Text>& label, int32_t value);

}  // namespace meme
