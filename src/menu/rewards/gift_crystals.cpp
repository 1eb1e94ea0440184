#include "menu/rewards/gift_crystals.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "menu/sound_effector.h"
#include "menu/timed_popup.h"
#include "progress/currency.h"
#include "progress/keys.h"

namespace meme {

namespace {
constexpr int32_t kLeastGift = 5;
constexpr int32_t kMostGift = 15;
}  // namespace


void GiftCrystals::Operations(OperationTable<GiftCrystals>& ops) {
  ops.Add("ClaimReward", &GiftCrystals::ClaimReward);
  ops.Add("TellWait", &GiftCrystals::TellWait);
}

ClaimTimer GiftCrystals::Timer() const { return {progress::kLastClaimedTime, claimCooldown}; }

void GiftCrystals::Start() { StartCoroutine(RewardsStateUpdater()); }

Routine GiftCrystals::RewardsStateUpdater() {
  return RefreshEachSecond(Timer(), scene().engine(), [this] { UpdateRewardsState(); });
}

void GiftCrystals::UpdateRewardsState() {
  Engine& engine = scene().engine();
  canClaimReward = Timer().Claimable(engine.store(), engine.utc().Now());
  UpdateRewardsUI();
}

void GiftCrystals::UpdateRewardsUI() {
  if (claimBtn) claimBtn->interactable = canClaimReward;
  if (readyBadge) readyBadge->SetActive(canClaimReward);
  if (!status) return;
  Engine& engine = scene().engine();
  status->text = canClaimReward
                     ? "Подарок"
                     : MinutesSecondsLabel(Timer().SecondsLeft(engine.store(), engine.utc().Now()));
}

void GiftCrystals::TellWait() {
  if (canClaimReward) return;
  Engine& engine = scene().engine();
  const double left = Timer().SecondsLeft(engine.store(), engine.utc().Now());
  StartCoroutine(TellOnPopup(waitPopup, "Подарок через " + MinutesSecondsLabel(left)));
}

void GiftCrystals::ClaimReward() {
  if (!canClaimReward) return;
  Engine& engine = scene().engine();
  engine.log().Line("Подарочные кристаллы получены");
  const int32_t gift = engine.random().Range(kLeastGift, kMostGift + 1);
  if (panelGiftKristalsText) panelGiftKristalsText->text = fmt::format("Кристаллы\n+{}", gift);
  {
    const ProgressStore::Action claim(engine.store());  // the gift and the time it was claimed
    progress::GainCrystals(engine.store(), gift);
    Timer().Stamp(engine.store(), engine.utc().Now());
  }
  if (panelGiftKristals) panelGiftKristals->SetActive(true);
  if (soundEffector) soundEffector->PlayOpenBoxSound();
  UpdateRewardsState();
}

}  // namespace meme
