/*
 * Checks a typed promo code against the hashes of the unused slots and pays a matching slot once.
 * PromoCodeActivation gathers everything the check needs beforehand, so the checking thread
 * touches neither the engine nor the store. It leaves a slot number in the shared Check, which
 * AwaitCheck polls each frame and passes to Redeem.
 */
#include "menu/rewards/promocodes.h"

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/secrets.h"
#include "progress/currency.h"
#include "progress/keys.h"

namespace meme {

namespace {

constexpr int kLastSmallSlot = 8;
constexpr int32_t kSmallReward = 200;
constexpr int32_t kLargeReward = 300;

using Candidates = std::vector<std::pair<int, std::string>>;  // slot, hash of its code

// The first of the slots whose code `text` is exactly; 0 for none.
int FirstMatch(const Candidates& candidates, const std::string& text) {
  for (const auto& [slot, hash] : candidates)
    if (SecretMatches(hash, text)) return slot;
  // Slots start at 1, so 0 is free to mean no match, and -1 in Check still means not finished.
  return 0;
}

}  // namespace


void Promocodes::Operations(OperationTable<Promocodes>& ops) {
  ops.Add("PromoCodeActivation", &Promocodes::PromoCodeActivation);
}

void Promocodes::PromoCodeActivation() {
  Engine& engine = scene().engine();
  if (pending_) {
    engine.log().Line("A promo code is still being checked; this press waits for nothing");
    return;
  }
  const std::string text = inputFieldPromocod ? inputFieldPromocod->text() : std::string{};
  const std::vector<std::string> hashes = engine.SettingList("promoCodes");
  // Only free slots are tried: a used code goes on to the later slots, which cannot match.
  Candidates candidates;
  // Slots count from 1 and the list from 0: slot 9 reads hashes[8]. A list shorter than kSlots
  // simply ends the loop early.
  for (int slot = 1; slot <= kSlots && static_cast<size_t>(slot) <= hashes.size(); ++slot)
    if (engine.store().GetInt(progress::PromoCodeKey(slot)) == 0)
      candidates.emplace_back(slot, hashes[static_cast<size_t>(slot - 1)]);
  pending_ = std::make_shared<Check>();
  if (engine.threadedLoading()) {
    // The thread is detached and may outlive this component, so it captures its own reference to
    // Check and its own candidates and text, and never `this`.
    std::thread([check = pending_, candidates = std::move(candidates), text] {
      check->slot = FirstMatch(candidates, text);
    }).detach();
  } else {
    pending_->slot = FirstMatch(candidates, text);  // headless: the same result in the same frame every time
  }
  StartCoroutine(AwaitCheck());
}

Routine Promocodes::AwaitCheck() {
  while (pending_->slot.load() < 0) co_await NextFrame{};
  const int slot = pending_->slot.load();
  // Released before Redeem, so a new code can be entered while the popup is still up.
  pending_.reset();
  Redeem(slot);
}

void Promocodes::Redeem(int slot) {
  ProgressStore& store = scene().engine().store();
  // The slot is read again because the store may have changed during the check; testing for 0
  // first avoids asking for a key of slot 0.
  if (slot == 0 || store.GetInt(progress::PromoCodeKey(slot)) != 0) {
    StartCoroutine(OnPanelPopup());
    return;
  }
  const ProgressStore::Action redeem(store);
  // Slot 8 still pays 200, slot 9 pays 300.
  progress::GainCrystals(store, slot <= kLastSmallSlot ? kSmallReward : kLargeReward);
  store.SetInt(progress::PromoCodeKey(slot), 1);
}

Routine Promocodes::OnPanelPopup() {
  if (incorrectPromocode) incorrectPromocode->text = "Такой промокод не существует или был использован ранее";
  if (panelPopupText) panelPopupText->SetActive(true);
  co_await WaitForSeconds{1.f};
  if (panelPopupText) panelPopupText->SetActive(false);
  // Both messages use the same label, so this must come after the wait, or the promo text would be
  // overwritten before it could be read.
  if (incorrectPromocode) incorrectPromocode->text = "Недостаточно средств";
}

}  // namespace meme
