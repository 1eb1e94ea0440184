/*
 * Runs spawn and gun timers on values the caller owns.
 */
#include "flow/countdown.h"

namespace meme {

void ReloadAndShrink(float& left, float& interval, float step, float floor) {
  left = interval;
  if (interval > floor) interval -= step;
}

bool CountdownTick(float& left, float& interval, float step, float floor, float seconds) {
  if (left > 0.f) {
    // An overshoot is not carried over: 0.01 left minus 0.02 gives -0.01, and the next tick
    // reloads in full.
    left -= seconds;
    return false;
  }
  ReloadAndShrink(left, interval, step, floor);
  return true;
}

bool CountdownTick(float& left, float interval, float seconds) {
  if (left > 0.f) {
    left -= seconds;
    return false;
  }
  left = interval;
  return true;
}

}  // namespace meme
