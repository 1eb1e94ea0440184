// Promo codes: each of the 13 codes pays crystals once (slots 1 to 8: 200, 9 to 13: 300); anything
// else shows a one-second popup. The codes are build settings kept only as salted hashes
// ("promoCodes", in slot order, one salt for all), so a check takes a tenth of a second on a desktop
// and seconds in a browser: it runs off the main thread (the engine's secret search), its answer is
// applied on the main thread, and meanwhile the confirm button reads "Проверяем…" and cannot be
// pressed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/routine.h"
#include "services/secret_search.h"
#include "ui/ui.h"

namespace meme {

// Whether `text` can be a promo code: a lowercase Latin word or a number, 3 to 11 characters.
bool IsPromoCodeText(std::string_view text);

class Promocodes : public Component {
  MEME_COMPONENT(Promocodes)
 public:
  static void Operations(OperationTable<Promocodes>& ops);

  void PromoCodeActivation();
  // Whether a typed code is still being checked.
  bool checking() const { return pending_ != nullptr; }

  MEME_REQUIRED(Ref<InputField>, inputFieldPromocod);
  MEME_REQUIRED(Ref<GameObject>, panelPopupText);
  MEME_REQUIRED(Ref<Text>, incorrectPromocode);
  MEME_REQUIRED(Ref<Button>, confirmButton);
  MEME_REQUIRED(Ref<Text>, confirmLabel);
  // A code that pays closes its panel and says what it paid on the popup, with `paidSound`.
  MEME_REQUIRED(Ref<PanelSwitch>, promoPanel);
  MEME_CONFIG(AudioClip, paidSound);

 private:
  Routine AwaitCheck();
  void Answer();
  void ShowChecking(bool busy);
  void Redeem(int slot);

  std::shared_ptr<const SecretAnswer> pending_;
  std::string confirmText_;  // the button's own label, back once a check ends
};

}  // namespace meme
