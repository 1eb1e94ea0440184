/*
 * Shows an in-house advert panel and pays for it once a short wait is over. StartAdsStubTimer
 * remembers the reward type, reveals a random picture and stamps the time, which locks the confirm
 * button; the routine begun in Start unlocks it when the wait ends. ClaimAdsStub then pays for the
 * remembered type and asks AdsTimer to start its pause.
 */
#include "menu/rewards/advertising_stub_timer.h"

#include "engine/engine.h"
#include "menu/rewards/ads_timer.h"
#include "menu/rewards/advert_views.h"
#include "progress/keys.h"

namespace meme {

void AdvertisingStubTimer::Operations(OperationTable<AdvertisingStubTimer>& ops) {
  ops.Add("StartAdsStubTimer", &AdvertisingStubTimer::StartAdsStubTimer);
  ops.Add("ClaimAdsStub", &AdvertisingStubTimer::ClaimAdsStub);
}

ClaimTimer AdvertisingStubTimer::Timer() const {
  return {progress::kLastClaimedTimeAdsStub, claimCooldownAdsStub};
}

void AdvertisingStubTimer::Start() {
  ShowStoredAdvertCounts(scene().engine().store(), textNumAd);
  StartCoroutine(AdsStateUpdater());
}

Routine AdvertisingStubTimer::AdsStateUpdater() {
  return RefreshEachSecond(Timer(), scene().engine(), [this] { UpdateRewardsStateAds(); });
}

void AdvertisingStubTimer::UpdateRewardsStateAds() {
  Engine& engine = scene().engine();
  canClaimAdsStub = Timer().Claimable(engine.store(), engine.utc().Now());
  UpdateRewardsUIAds();
}

void AdvertisingStubTimer::UpdateRewardsUIAds() {
  claimBtnAdsStub->interactable = canClaimAdsStub;
  Engine& engine = scene().engine();
  statusAdsStub->text =
      canClaimAdsStub ? "OK" : SecondsPartLabel(Timer().SecondsLeft(engine.store(), engine.utc().Now()));
}

void AdvertisingStubTimer::HidePictures() {
  for (const Ref<GameObject>& picture : adType) picture->SetActive(false);
}

void AdvertisingStubTimer::StartAdsStubTimer(int32_t typeNumAdsStub) {
  Engine& engine = scene().engine();
  adsStubTypeNumber = typeNumAdsStub;
  HidePictures();  // one picture per opening, also when the last opening was left unconfirmed
  if (!adType.empty()) {
    // The upper bound is exclusive, so 3 pictures give an index from 0 to 2. With no pictures the
    // draw is skipped and the panel opens without one.
    const auto drawn = static_cast<size_t>(engine.random().Range(0, static_cast<int32_t>(adType.size())));
    adType[drawn]->SetActive(true);
  }
  panelAdsStub->SetActive(true);
  Timer().Stamp(engine.store(), engine.utc().Now());
  // Locks the button at once. Otherwise one left enabled by an earlier wait could be pressed until
  // the next scheduled refresh.
  UpdateRewardsStateAds();
}

void AdvertisingStubTimer::ClaimAdsStub() {
  if (!canClaimAdsStub) return;
  {
    ProgressStore& store = scene().engine().store();
    const ProgressStore::Action view(store);  // the pay and the pause it starts land together
    PayForAdvertView(store, adsStubTypeNumber, textNumAd);
    // Does nothing while that timer's own pause still runs: the view is paid all the same, and the
    // running pause is not extended.
    adsTimer->ClaimAds();
  }
  HidePictures();
  panelAdsStub->SetActive(false);
}

}  // namespace meme
