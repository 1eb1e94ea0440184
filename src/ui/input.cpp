/*
 * Gathers input between frames; BeginFrame hands it over as one frame's input and starts gathering
 * anew.
 */
#include "ui/input.h"

#include <utility>

namespace meme {

void Input::KeyDown(SDL_Keycode key) {
  // A key already held adds no press, so auto-repeat does not count.
  if (held_.insert(key).second) pressed_.insert(key);
}

void Input::KeyUp(SDL_Keycode key) { held_.erase(key); }

std::vector<Input::QueuedPointer> Input::BeginFrame() {
  pressedThisFrame_.swap(pressed_);
  pressed_.clear();
  textThisFrame_.swap(text_);
  text_.clear();
  replacedThisFrame_ = std::exchange(replaced_, std::nullopt);
  focusLostThisFrame_ = focusLost_;
  focusLost_ = false;
  std::vector<QueuedPointer> out;
  out.swap(pointer_);
  return out;
}

}  // namespace meme
