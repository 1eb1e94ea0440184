// Pauses a running mini-game when the window loses focus or the app goes to the background; the
// player resumes it from the pause screen. A game that already stands still (paused, or on its lose
// screen) is left as it is. A run controller that holds a RunSession does this itself
// (RunSession::FocusLost); this component serves a controller that does not.
#pragma once

#include <vector>

#include "platform/reflection.h"

namespace meme {

class PauseWhenUnfocused : public Component {
  MEME_COMPONENT(PauseWhenUnfocused)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Update() override;

  std::vector<Binding> onFocusLost;  // the run controller's PauseOn
};

}  // namespace meme
