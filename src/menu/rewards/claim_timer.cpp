/*
 * Works out waits from a stored claim time and a clock value passed in. LastClaim feeds both
 * Claimable and SecondsLeft, so they agree on what counts as never claimed; SecondsToNextChange
 * builds on both, and RefreshEachSecond sleeps by its result between refreshes.
 */
#include "menu/rewards/claim_timer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "store/progress_store.h"

namespace meme {

namespace {

constexpr double kSecondsPerHour = 3600.0;
// A refresh lands this long after the time left crossed a whole second, never just before it.
constexpr double kPastTheSecond = 0.001;

// A time left split the way a clock shows it: whole minutes and seconds within the hour.
struct Parts {
  long long minutes;
  long long seconds;
};

double Seconds(UtcTime::duration d) { return std::chrono::duration<double>(d).count(); }

Parts PartsOf(double secondsLeft) {
  // A negative time becomes 0 and fractions are dropped: 899.6 gives 14 minutes and 59 seconds.
  // Hours wrap away, so 3600 gives 0 and 0.
  const auto whole = static_cast<long long>(std::floor(std::max(0.0, secondsLeft)));
  return {whole / 60 % 60, whole % 60};
}

}  // namespace

std::optional<UtcTime> ClaimTimer::LastClaim(const ProgressStore& store) const {
  const std::optional<std::string> text = store.FindString(key);
  if (!text || text->empty()) return std::nullopt;
  return ParseDateTime(*text);
}

bool ClaimTimer::Claimable(const ProgressStore& store, UtcTime now) const {
  const std::optional<UtcTime> last = LastClaim(store);
  if (!last) return true;
  const double elapsedHours = Seconds(now - *last) / kSecondsPerHour;
  return !(elapsedHours < static_cast<double>(cooldownHours));
}

double ClaimTimer::SecondsLeft(const ProgressStore& store, UtcTime now) const {
  const std::optional<UtcTime> last = LastClaim(store);
  if (!last) return 0.0;
  return static_cast<double>(cooldownHours) * kSecondsPerHour - Seconds(now - *last);
}

void ClaimTimer::Stamp(ProgressStore& store, UtcTime now) const { store.SetString(key, FormatDateTime(now)); }

float ClaimTimer::SecondsToNextChange(const ProgressStore& store, UtcTime now) const {
  if (Claimable(store, now)) return 1.f;
  const double left = SecondsLeft(store, now);
  // With 12.4 seconds left the wait is 0.401, after which 11.999 remain and the label turns to 11.
  // The cap matters only for fractions above 0.999.
  return static_cast<float>(std::min(left - std::floor(left) + kPastTheSecond, 1.0));
}

// The timer and the callback are taken by value because the coroutine lives on after the call that
// made it; the engine is a reference and has to outlive the routine.
Routine RefreshEachSecond(ClaimTimer timer, Engine& engine, std::function<void()> refresh) {
  for (;;) {
    refresh();
    co_await WaitForSeconds{timer.SecondsToNextChange(engine.store(), engine.utc().Now())};
  }
}

std::string MinutesSecondsLabel(double secondsLeft) {
  const Parts p = PartsOf(secondsLeft);
  return fmt::format("{:02}:{:02}", p.minutes, p.seconds);
}

std::string SecondsPartLabel(double secondsLeft) {
  return fmt::format("{:02}", PartsOf(secondsLeft).seconds);
}

}  // namespace meme
