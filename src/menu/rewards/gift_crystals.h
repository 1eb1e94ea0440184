// The timed crystal gift: 5 to 15 crystals once every 15 minutes of UTC time.
#pragma once

#include "core/routine.h"
#include "menu/rewards/claim_timer.h"
#include "ui/ui.h"

namespace meme {

class SoundEffector;

class GiftCrystals : public Component {
  MEME_COMPONENT(GiftCrystals)
 public:
  static void Operations(OperationTable<GiftCrystals>& ops);
  void Start() override;

  void ClaimReward();
  // A tap while the gift counts down says how long it still takes.
  void TellWait();

  MEME_REQUIRED(Ref<SoundEffector>, soundEffector);
  MEME_REQUIRED(Ref<GameObject>, panelGiftKristals);
  MEME_REQUIRED(Ref<Text>, panelGiftKristalsText);
  MEME_REQUIRED(Ref<Text>, status);
  MEME_REQUIRED(Ref<Button>, claimBtn);
  MEME_REQUIRED(Ref<GameObject>, waitPopup);   // the menu's popup, for TellWait
  MEME_REQUIRED(Ref<GameObject>, readyBadge);  // shown on the gift's button while it can be claimed
  float claimCooldown = 0.25f;  // hours
  MEME_STATE(bool, canClaimReward) = false;

 private:
  ClaimTimer Timer() const;
  Routine RewardsStateUpdater();
  void UpdateRewardsState();
  void UpdateRewardsUI();
};

}  // namespace meme
