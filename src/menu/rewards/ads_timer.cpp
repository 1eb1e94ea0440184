/*
 * Runs the shared claim timer on its own store key and turns the answer into flags and two waiting
 * texts. The routine begun in Start recomputes canClaimAds and then redraws; ClaimAds stamps the
 * present time, which begins a new pause, and refreshes at once. The flag is a cached answer, so
 * ClaimAds goes by the last refresh, not by the clock.
 */
#include "menu/rewards/ads_timer.h"

#include "engine/engine.h"
#include "progress/keys.h"

namespace meme {

void AdsTimer::Operations(OperationTable<AdsTimer>& ops) { ops.Add("ClaimAds", &AdsTimer::ClaimAds); }

ClaimTimer AdsTimer::Timer() const { return {progress::kLastClaimedTimeAds, claimCooldownAds}; }

void AdsTimer::Start() { StartCoroutine(AdsStateUpdater()); }

Routine AdsTimer::AdsStateUpdater() {
  return RefreshEachSecond(Timer(), scene().engine(), [this] { UpdateRewardsStateAds(); });
}

void AdsTimer::UpdateRewardsStateAds() {
  Engine& engine = scene().engine();
  canClaimAds = Timer().Claimable(engine.store(), engine.utc().Now());
  UpdateRewardsUIAds();
}

void AdsTimer::UpdateRewardsUIAds() {
  adsActive = canClaimAds;
  if (canClaimAds) {
    // A single space; the loading panel keeps its last text. (Assigned as a count of characters:
    // g++ 12 at -O2 warns falsely about copying a one-character literal.)
    statusAds->text.assign(1, ' ');
    return;
  }
  Engine& engine = scene().engine();
  // Only the seconds part is shown: 29.4 seconds left reads "29". A cool-down set to a minute or
  // more would lose its minutes here.
  const std::string seconds = SecondsPartLabel(Timer().SecondsLeft(engine.store(), engine.utc().Now()));
  const Translations& texts = engine.texts();
  statusAds->text = texts.Tr("Подождите {} сек.", seconds);
  statusAdsLoadingPanel->text = texts.Tr(
      "Реклама ещё не загрузилась, пожалуйста подождите <color=#ffff00ff>{}</color> сек.\nи попробуйте "
      "снова!",
      seconds);
}

void AdsTimer::ClaimAds() {
  if (!canClaimAds) return;
  Engine& engine = scene().engine();
  engine.log().Line("Реклама просмотрена");
  Timer().Stamp(engine.store(), engine.utc().Now());
  UpdateRewardsStateAds();
}

}  // namespace meme
