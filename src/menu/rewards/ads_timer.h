// The pause between two rewarded adverts (30 seconds of UTC time) and the texts that ask the player
// to wait.
#pragma once

#include "menu/rewards/claim_timer.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace meme {

class AdsTimer : public Component {
  MEME_COMPONENT(AdsTimer)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<AdsTimer>& ops);
  void Start() override;

  // Starts the pause: an advert closed, or the stub paid.
  void ClaimAds();

  Ref<Text> statusAds;
  Ref<Text> statusAdsLoadingPanel;
  float claimCooldownAds = 0.008333334f;  // hours: 30 seconds
  bool canClaimAds = false;
  bool adsActive = false;  // may an advert be offered now

 private:
  ClaimTimer Timer() const;
  Routine AdsStateUpdater();
  void UpdateRewardsStateAds();
  void UpdateRewardsUIAds();
};

}  // namespace meme
