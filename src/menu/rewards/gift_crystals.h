// The timed crystal gift: 5 to 15 crystals once every 15 minutes of UTC time.
#pragma once

#include "menu/rewards/claim_timer.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace meme {

class SoundEffector;

class GiftCrystals : public Component {
  MEME_COMPONENT(GiftCrystals)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<GiftCrystals>& ops);
  void Start() override;

  void ClaimReward();

  Ref<SoundEffector> soundEffector;
  Ref<GameObject> panelGiftKristals;
  Ref<Text> panelGiftKristalsText;
  Ref<Text> status;
  Ref<Button> claimBtn;
  float claimCooldown = 0.25f;  // hours
  bool canClaimReward = false;

 private:
  ClaimTimer Timer() const;
  Routine RewardsStateUpdater();
  void UpdateRewardsState();
  void UpdateRewardsUI();
};

}  // namespace meme
