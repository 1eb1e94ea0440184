#include "flow/pause_when_unfocused.h"

#include "platform/engine.h"

namespace meme {

void PauseWhenUnfocused::VisitFields(FieldVisitor& v) { v("onFocusLost", onFocusLost); }

void PauseWhenUnfocused::Update() {
  Engine& engine = scene().engine();
  if (!engine.input().focusLostThisFrame() || engine.time().timeScale() <= 0.f) return;
  for (const Binding& b : onFocusLost) b.Invoke();
}

}  // namespace meme
