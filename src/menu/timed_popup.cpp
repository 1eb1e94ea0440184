#include "menu/timed_popup.h"

#include <optional>

namespace meme {

namespace {

constexpr float kPopupSeconds = 1.f;

// The popup for a second, with `message` on `label` meanwhile when there is one. A popup that tells
// of something refused (too few crystals, a code that is none) sounds so; one that answers a tap
// the tap's own sound already answered does not.
Routine ShowForASecond(Ref<GameObject> popup, Ref<Text> label, std::optional<std::string> message,
                       bool soundsRefusal) {
  if (label && message) label->text = *message;
  popup->SetActive(true);
  if (soundsRefusal) PlayTapSound(*popup, true);
  co_await WaitForSeconds{kPopupSeconds};
  popup->SetActive(false);
  if (label && message) label->text = std::string(kPopupRestingText);
}

}  // namespace

Routine TimedPopup(Ref<GameObject> popup) { return ShowForASecond(std::move(popup), {}, std::nullopt, true); }

Routine TimedPopup(Ref<GameObject> popup, Ref<Text> label, std::string message, bool soundsRefusal) {
  return ShowForASecond(std::move(popup), std::move(label), std::move(message), soundsRefusal);
}

Routine TellOnPopup(Ref<GameObject> popup, std::string message) {
  Ref<Text> label = popup->GetComponentInChildren<Text>();
  return ShowForASecond(std::move(popup), std::move(label), std::move(message), false);
}

void PopupMessage::Operations(OperationTable<PopupMessage>& ops) { ops.Add("Show", &PopupMessage::Show); }

void PopupMessage::Show() { StartCoroutine(TellOnPopup(popup, message)); }

}  // namespace meme
