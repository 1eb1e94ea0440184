// The countdown of everything that makes objects ever faster: spawners (runner, shooter) and guns.
// A tick either creates or counts down, never both: with time left, the tick's game time is taken
// off; once nothing is left (0 or below) the object is created, the countdown is reloaded with the
// interval, and the interval then shrinks by a step while it is above its floor. The last step may
// take it below the floor by up to a step; it is not clamped. So an interval of 3 with step 0.5
// and floor 0.65 waits 3, 2.5, 2, 1.5, 1, 0.5, 0.5, ... s; with floor 1, 3, 2.5, 2, 1.5, 1, 1, ...
//
// The fields stay the components' own, under the names their scenes use; these functions work on
// them. Spawners keep theirs in a `SpawnCountdown` and list its fields flat, each with its kind:
//   SpawnCountdown countdown;
//   MEME_STATE_AS(timeBtwSpawn, countdown.timeBtwSpawn);  // the running countdown
//   MEME_CONFIG_AS(startTimeBtwSpawn, countdown.startTimeBtwSpawn);
//   MEME_CONFIG_AS(decreaseTime, countdown.decreaseTime);
//   MEME_CONFIG_AS(minTime, countdown.minTime);
#pragma once

#include "core/reflection.h"

namespace meme {

// Reloads `left` with `interval`, then shrinks `interval` by `step` while it is above `floor`.
void ReloadAndShrink(float& left, float& interval, float step, float floor);

// One tick of `seconds`: true when the object is to be created now (and the countdown has been
// reloaded and the interval shrunk); false when it only counted down.
bool CountdownTick(float& left, float& interval, float step, float floor, float seconds);

// The same for a fixed interval (the enemies' guns): reloads with `interval`, which never changes.
bool CountdownTick(float& left, float interval, float seconds);

// A spawner's countdown. Its fields, in this order, are the spawner's own in the scene file.
struct SpawnCountdown {
  float timeBtwSpawn = 0.f;       // seconds of game time to the next object
  float startTimeBtwSpawn = 0.f;  // the interval it is reloaded with; shrinks after each object
  float decreaseTime = 0.f;       // the step it shrinks by
  float minTime = 0.f;            // the floor: at or below it the interval stays

  bool Tick(float seconds) {
    return CountdownTick(timeBtwSpawn, startTimeBtwSpawn, decreaseTime, minTime, seconds);
  }
};

}  // namespace meme
