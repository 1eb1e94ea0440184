/*
 * Runs its bindings in list order on the frame focus is lost, provided time is not already
 * stopped.
 */
#include "flow/pause_when_unfocused.h"

#include "flow/run_session.h"
#include "platform/engine.h"

namespace meme {

void PauseWhenUnfocused::VisitFields(FieldVisitor& v) { v("onFocusLost", onFocusLost); }

void PauseWhenUnfocused::Update() {
  if (!RunSession::FocusLostWhileRunning(scene().engine())) return;
  for (const Binding& b : onFocusLost) b.Invoke();
}

}  // namespace meme
