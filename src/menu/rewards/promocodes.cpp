/*
 * A press hands the typed text to the engine's secret search, and the slot of the matching code
 * decides the reward. `pending_` holds the search from the press to its answer and doubles as the
 * busy flag that turns further presses away. An answer that is ready at once goes straight to
 * Answer; otherwise AwaitCheck looks once a frame and ends in the same Answer, so both paths pay
 * through Redeem.
 */
#include "menu/rewards/promocodes.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "menu/counted_words.h"
#include "menu/timed_popup.h"
#include "progress/currency.h"
#include "progress/keys.h"

namespace meme {

namespace {

constexpr int kLastSmallSlot = 8;
constexpr int32_t kSmallReward = 200;
constexpr int32_t kLargeReward = 300;

// The slot of the entry a search found; 0 for none. The codes are distinct (the settings refuse a
// list that repeats one), so a used slot's code matches no other slot.
int SlotOf(const SecretAnswer& answer) {
  // The search counts from 0 and slots from 1: index 0 becomes slot 1, which leaves 0 free to mean
  // no match.
  const std::optional<size_t> index = answer.index();
  return index ? static_cast<int>(*index) + 1 : 0;
}

}  // namespace

bool IsPromoCodeText(std::string_view text) {
  const auto all = [text](char low, char high) {
    return std::all_of(text.begin(), text.end(), [=](char c) { return c >= low && c <= high; });
  };
  // "abc" and "123" pass, "ab1" fails because neither range covers all of it. The length test also
  // keeps out empty text, for which all_of is true.
  return text.size() >= 3 && text.size() <= 11 && (all('a', 'z') || all('0', '9'));
}

void Promocodes::Operations(OperationTable<Promocodes>& ops) {
  ops.Add("PromoCodeActivation", &Promocodes::PromoCodeActivation);
}

void Promocodes::PromoCodeActivation() {
  Engine& engine = scene().engine();
  if (pending_) {
    engine.log().Line("A promo code is still being checked; this press waits for nothing");
    return;
  }
  const std::string text = inputFieldPromocod->text();
  pending_ = engine.secretSearch().Find(engine.promoCodes(), text);
  if (pending_->ready()) {
    Answer();  // headless: the same result in the same frame every time
    return;
  }
  ShowChecking(true);
  StartCoroutine(AwaitCheck());
}

Routine Promocodes::AwaitCheck() {
  do {
    co_await NextFrame{};
  } while (!pending_->ready());
  ShowChecking(false);
  Answer();
}

// Reads the slot before letting the answer go; clearing `pending_` is what allows the next press
// to start a check.
void Promocodes::Answer() {
  const int slot = SlotOf(*pending_);
  pending_.reset();
  Redeem(slot);
}

// Calls must alternate, true first: a second true in a row would save the checking text as the
// button's own label.
void Promocodes::ShowChecking(bool busy) {
  confirmButton->interactable = !busy;
  if (busy) confirmText_ = confirmLabel->text;
  confirmLabel->text = busy ? std::string(N_("Проверяем…")) : confirmText_;
}

void Promocodes::Redeem(int slot) {
  ProgressStore& store = scene().engine().store();
  if (slot == 0 || store.GetInt(progress::PromoCodeKey(slot)) != 0) {
    StartCoroutine(TimedPopup(panelPopupText, incorrectPromocode,
                              std::string(N_("Такой промокод не существует или был использован ранее"))));
    return;
  }
  const int32_t reward = slot <= kLastSmallSlot ? kSmallReward : kLargeReward;
  {
    // Payment and used mark share one action, so that the crystals are not kept without the mark
    // that stops a second payment.
    const ProgressStore::Action redeem(store);
    progress::GainCrystals(store, reward);
    store.SetInt(progress::PromoCodeKey(slot), 1);
  }
  promoPanel->Hide();
  scene().engine().audio().PlayInterfaceSound(paidSound, 1.f);
  const Translations& texts = scene().engine().texts();
  StartCoroutine(TimedPopup(panelPopupText, incorrectPromocode,
                            texts.Tr("Промокод принят: +{}", texts.Counted(reward, kCrystals)),
                            /*soundsRefusal=*/false));
}

}  // namespace meme
