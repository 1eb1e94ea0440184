// The menu's popups: shown for one second of game time, then hidden. A popup with a message shows
// it on its label meanwhile and puts the resting text back afterwards. Each tells of something
// refused, and sounds its canvas's refusal as it shows.
#pragma once

#include <string>
#include <string_view>

#include "core/i18n.h"
#include "core/routine.h"
#include "ui/ui.h"

namespace meme {

// What a popup label reads when no message is shown.
inline constexpr std::string_view kPopupRestingText = N_("Недостаточно средств");

Routine TimedPopup(Ref<GameObject> popup);
// `soundsRefusal` false: a message that refuses nothing (what a code paid) and sounds nothing itself.
Routine TimedPopup(Ref<GameObject> popup, Ref<Text> label, std::string message, bool soundsRefusal = true);
// A short line on the popup's own label (the first text under it), answering a tap that already
// sounded: it adds no sound of its own.
Routine TellOnPopup(Ref<GameObject> popup, std::string message);

// A short line for a control that does nothing when tapped yet (a profile still to come): its
// `Show`, bound to the control's taps, puts `message` on the menu's popup for a second.
class PopupMessage : public Component {
  MEME_COMPONENT(PopupMessage)
 public:
  static void Operations(OperationTable<PopupMessage>& ops);
  void Show();

  MEME_REQUIRED(Ref<GameObject>, popup);
  MEME_CONFIG(std::string, message);
};

}  // namespace meme
