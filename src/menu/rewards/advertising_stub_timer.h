// The in-house advert stub, shown when no video is ready: one of several in-house advert pictures on
// a panel whose confirm button unlocks after 15 seconds of UTC time and pays like a video.
#pragma once

#include <vector>

#include "core/routine.h"
#include "menu/rewards/claim_timer.h"
#include "ui/ui.h"

namespace meme {

class AdsTimer;

class AdvertisingStubTimer : public Component {
  MEME_COMPONENT(AdvertisingStubTimer)
 public:
  static void Operations(OperationTable<AdvertisingStubTimer>& ops);
  void Start() override;

  void StartAdsStubTimer(int32_t typeNumAdsStub);
  void ClaimAdsStub();

  MEME_REQUIRED(Ref<Text>, statusAdsStub);
  MEME_REQUIRED(Ref<Button>, claimBtnAdsStub);
  MEME_REQUIRED(Ref<GameObject>, panelAdsStub);
  MEME_REQUIRED(std::vector<Ref<GameObject>>, adType);  // the in-house advert pictures
  MEME_REQUIRED(std::vector<Ref<Text>>, textNumAd);     // the count labels of types 1 and 2
  MEME_REQUIRED(Ref<AdsTimer>, adsTimer);
  MEME_STATE(int32_t, adsStubTypeNumber) = 0;
  float claimCooldownAdsStub = 0.004166667f;  // hours: 15 seconds
  MEME_STATE(bool, canClaimAdsStub) = false;

 private:
  ClaimTimer Timer() const;
  Routine AdsStateUpdater();
  void UpdateRewardsStateAds();
  void UpdateRewardsUIAds();
  void HidePictures();
};

}  // namespace meme
