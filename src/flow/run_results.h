// What the end of a mini-game run writes, shared by the run controllers of the three games.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/ui.h"

namespace meme {

class ProgressStore;

// The time-scale growth of the runner and the flyer: the float just above 0.000025 (bit pattern
// 0x37D1B718), added on every physics step while the scale is at most kAccelerationLimit. From 1
// the scale passes 1.5 after 19,973 steps and stays at 1.5000031.
inline constexpr float kAccelerationStep = 2.50000012e-5f;
inline constexpr float kAccelerationLimit = 1.5f;

// Raises the record under `recordKey` to `offered` when that is strictly greater; returns the record
// now stored.
int32_t RaiseRecord(ProgressStore& store, std::string_view recordKey, int32_t offered);

// The decimal form of `value`, nothing added, into a label (if there is one).
void ShowNumber(const Ref<Text>& label, int32_t value);

}  // namespace meme
