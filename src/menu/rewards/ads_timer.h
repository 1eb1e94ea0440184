// The pause between two rewarded adverts (30 seconds of UTC time) and the texts that ask the player
// to wait.
#pragma once

#include "core/routine.h"
#include "menu/rewards/claim_timer.h"
#include "ui/ui.h"

namespace meme {

class AdsTimer : public Component {
  MEME_COMPONENT(AdsTimer)
 public:
  static void Operations(OperationTable<AdsTimer>& ops);
  void Start() override;
  void OnLanguageChanged() override { UpdateRewardsUIAds(); }

  // Starts the pause: an advert closed, or the stub paid.
  void ClaimAds();

  MEME_REQUIRED(Ref<Text>, statusAds);
  MEME_REQUIRED(Ref<Text>, statusAdsLoadingPanel);
  float claimCooldownAds = 0.008333334f;  // hours: 30 seconds
  MEME_STATE(bool, canClaimAds) = false;
  MEME_STATE(bool, adsActive) = false;  // may an advert be offered now

 private:
  ClaimTimer Timer() const;
  Routine AdsStateUpdater();
  void UpdateRewardsStateAds();
  void UpdateRewardsUIAds();
};

}  // namespace meme
