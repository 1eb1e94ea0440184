#include "menu/timed_popup.h"

namespace meme {

namespace {

constexpr float kPopupSeconds = 1.f;

// A popup tells of something refused (too few crystals, a code that is none): it sounds so.
void Show(GameObject& popup) {
  popup.SetActive(true);
  PlayTapSound(popup, true);
}

}  // namespace

Routine TimedPopup(Ref<GameObject> popup) {
  if (popup) Show(*popup);
  co_await WaitForSeconds{kPopupSeconds};
  if (popup) popup->SetActive(false);
}

Routine TimedPopup(Ref<GameObject> popup, Ref<Text> label, std::string message) {
  if (label) label->text = message;
  if (popup) Show(*popup);
  co_await WaitForSeconds{kPopupSeconds};
  if (popup) popup->SetActive(false);
  if (label) label->text = std::string(kPopupRestingText);
}

}  // namespace meme
