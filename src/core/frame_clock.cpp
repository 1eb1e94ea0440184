/*
 * Turns each frame's real time into whole microseconds of game time and hands it out as fixed
 * steps: BeginFrame opens the frame, then TakeFixedStep is called until it returns false.
 */
#include "core/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace meme {

void FrameClock::BeginFrame(double realSeconds) {
  const double capped = std::clamp(realSeconds, 0.0, kMaxFrameSeconds);
  frameRealUs_ = std::llround(capped * 1e6);
  frameGameUs_ = std::llround(capped * 1e6 * static_cast<double>(timeScale_));
  realUs_ += frameRealUs_;
  gameUs_ += frameGameUs_;
  accumulatorUs_ += frameGameUs_;
  stepsThisFrame_ = 0;
  ++frames_;
}

bool FrameClock::TakeFixedStep() {
  if (timeScale_ == 0.f) {
    accumulatorUs_ = 0;
    return false;
  }
  if (accumulatorUs_ < kFixedStepUs) return false;
  if (stepsThisFrame_ >= kMaxStepsPerFrame) {
    // Drops the whole steps still due and keeps the remainder: 50,000 becomes 10,000, so
    // stepFraction stays below 1.
    accumulatorUs_ %= kFixedStepUs;
    return false;
  }
  accumulatorUs_ -= kFixedStepUs;
  ++stepsThisFrame_;
  return true;
}

}  // namespace meme
