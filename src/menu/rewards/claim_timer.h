// The claim timer the gift, the advert pause and the advert stub share: the moment of the last claim
// is kept in the store as date text (whole seconds of UTC), and a claim is allowed again once the
// cool-down has passed on the UTC clock, so the wait survives restarts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/routine.h"
#include "services/services.h"

namespace meme {

class Engine;
class ProgressStore;

struct ClaimTimer {
  std::string_view key;  // the store key of the last claim time
  float cooldownHours;   // single precision, as the cool-downs are configured

  // The last claim time; nothing when never claimed. A text that cannot be read (written by some
  // other date format) counts as never claimed, so the timer keeps working.
  std::optional<UtcTime> LastClaim(const ProgressStore& store) const;
  // Never claimed, or at least the cool-down since the last claim. A clock set back before the
  // last claim keeps it waiting until the clock passes the claim plus the cool-down.
  bool Claimable(const ProgressStore& store, UtcTime now) const;
  // The last claim plus the cool-down, minus now, in seconds (0 when never claimed).
  double SecondsLeft(const ProgressStore& store, UtcTime now) const;
  void Stamp(ProgressStore& store, UtcTime now) const;
  // Seconds until a waiting timer's time left next crosses a whole second (a hair after it), when
  // its label changes and perhaps its claim opens; a second while it does not wait.
  float SecondsToNextChange(const ProgressStore& store, UtcTime now) const;
};

// The refresh every claim timer runs for as long as its component lives: `refresh` now, then each
// time the time left crosses a whole second (once a second while nothing waits), so that the label
// counts every second and the claim opens the moment the cool-down has passed, not up to a second
// later. The menu runs at time scale 1, so its game time keeps pace with the clock.
Routine RefreshEachSecond(ClaimTimer timer, Engine& engine, std::function<void()> refresh);

// The minutes part and seconds part of a time left (hours and days are not shown): "14:59".
std::string MinutesSecondsLabel(double secondsLeft);
// The seconds part of a time left, two digits: "09".
std::string SecondsPartLabel(double secondsLeft);

}  // namespace meme
