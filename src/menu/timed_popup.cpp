/*
 * Routines that show a popup, wait and hide it, testing each reference again after the wait.
 */
#include "menu/timed_popup.h"

namespace meme {

namespace {
constexpr float kPopupSeconds = 1.f;
}

Routine TimedPopup(Ref<GameObject> popup) {
  if (popup) popup->SetActive(true);
  co_await WaitForSeconds{kPopupSeconds};
  if (popup) popup->SetActive(false);
}

// The message is taken by value, since the routine may outlive the caller's string.
Routine TimedPopup(Ref<GameObject> popup, Ref<Text> label, std::string message) {
  if (label) label->text = message;
  if (popup) popup->SetActive(true);
  co_await WaitForSeconds{kPopupSeconds};
  if (popup) popup->SetActive(false);
  if (label) label->text = std::string(kPopupRestingText);
}

}  // namespace meme
