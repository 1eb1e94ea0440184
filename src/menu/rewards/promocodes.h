// Promo codes: each of the 13 codes pays crystals once (slots 1 to 8: 200, 9 to 13: 300); anything
// else shows a one-second popup. The codes are build settings kept only as salted hashes
// ("promoCodes", in slot order), so a check takes a while: it runs off the main thread and its
// result is applied on the main thread.
#pragma once

#include <atomic>
#include <memory>

#include "platform/routine.h"
#include "platform/ui.h"

namespace meme {

class Promocodes : public Component {
  MEME_COMPONENT(Promocodes)
 public:
  static void Operations(OperationTable<Promocodes>& ops);

  void PromoCodeActivation();
  // Whether a typed code is still being checked.
  bool checking() const { return pending_ != nullptr; }

  MEME_CONFIG(Ref<InputField>, inputFieldPromocod);
  MEME_CONFIG(Ref<GameObject>, panelPopupText);
  MEME_CONFIG(Ref<Text>, incorrectPromocode);

  static constexpr int kSlots = 13;

 private:
  // The slot whose code the text is (0 for none), written by the checking thread.
  struct Check {
    std::atomic<int> slot{-1};
  };
  Routine AwaitCheck();
  void Redeem(int slot);
  Routine OnPanelPopup();

  std::shared_ptr<Check> pending_;
};

}  // namespace meme
