// The in-house advert stub, shown when no video is ready: one of several in-house advert pictures on
// a panel whose confirm button unlocks after 15 seconds of UTC time and pays like a video.
#pragma once

#include <vector>

#include "menu/rewards/claim_timer.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace meme {

class AdsTimer;

class AdvertisingStubTimer : public Component {
  MEME_COMPONENT(AdvertisingStubTimer)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<AdvertisingStubTimer>& ops);
  void Start() override;

  void StartAdsStubTimer(int32_t typeNumAdsStub);
  void ClaimAdsStub();

  Ref<Text> statusAdsStub;
  Ref<Button> claimBtnAdsStub;
  Ref<GameObject> panelAdsStub;
  std::vector<Ref<GameObject>> adType;  // the in-house advert pictures
  std::vector<Ref<Text>> textNumAd;     // the count labels of types 1 and 2
  Ref<AdsTimer> adsTimer;
  int32_t adsStubTypeNumber = 0;
  float claimCooldownAdsStub = 0.004166667f;  // hours: 15 seconds
  bool canClaimAdsStub = false;

 private:
  ClaimTimer Timer() const;
  Routine AdsStateUpdater();
  void UpdateRewardsStateAds();
  void UpdateRewardsUIAds();
  void HidePictures();
};

}  // namespace meme
