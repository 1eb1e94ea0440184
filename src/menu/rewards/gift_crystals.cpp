/*
 * Offers a random crystal gift whenever the shared claim timer allows it. The routine begun in
 * Start keeps canClaimReward current and redraws the button, badge and countdown. ClaimReward and
 * TellWait test that flag in opposite ways, so only one of them acts at a given moment.
 */
#include "menu/rewards/gift_crystals.h"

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
  claimBtn->interactable = canClaimReward;
  readyBadge->SetActive(canClaimReward);
  Engine& engine = scene().engine();
  status->text = canClaimReward
                     ? std::string(N_("Подарок"))
                     : MinutesSecondsLabel(Timer().SecondsLeft(engine.store(), engine.utc().Now()));
}

void GiftCrystals::TellWait() {
  if (canClaimReward) return;
  Engine& engine = scene().engine();
  const double left = Timer().SecondsLeft(engine.store(), engine.utc().Now());
  // With 754.2 seconds left the popup names 12:34.
  StartCoroutine(TellOnPopup(waitPopup, engine.texts().Tr("Подарок через {}", MinutesSecondsLabel(left))));
}

void GiftCrystals::ClaimReward() {
  if (!canClaimReward) return;
  Engine& engine = scene().engine();
  engine.log().Line("Подарочные кристаллы получены");
  // The upper bound is exclusive, hence the added 1 that lets 15 come up.
  const int32_t gift = engine.random().Range(kLeastGift, kMostGift + 1);
  panelGiftKristalsText->text = engine.texts().Tr("Кристаллы\n+{}", gift);
  {
    // The inner scope ends the action before the panel and the sound, so both follow a finished
    // store change.
    const ProgressStore::Action claim(engine.store());  // the gift and the time it was claimed
    progress::GainCrystals(engine.store(), gift);
    Timer().Stamp(engine.store(), engine.utc().Now());
  }
  panelGiftKristals->SetActive(true);
  soundEffector->PlayOpenBoxSound();
  // Clears canClaimReward right after the stamp. Left to the scheduled refresh, which may be a
  // second away, another tap could be paid again.
  UpdateRewardsState();
}

}  // namespace meme
