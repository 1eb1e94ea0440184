// The menu's popups: shown for one second of game time, then hidden. A popup with a message shows
// it on its label meanwhile and puts the resting text back afterwards. Each tells of something
// refused, and sounds its canvas's refusal as it shows.
#pragma once

#include <string>
#include <string_view>

#include "platform/routine.h"
#include "platform/ui.h"

namespace meme {

// What a popup label reads when no message is shown.
inline constexpr std::string_view kPopupRestingText = "Недостаточно средств";

Routine TimedPopup(Ref<GameObject> popup);
Routine TimedPopup(Ref<GameObject> popup, Ref<Text> label, std::string message);

}  // namespace meme
