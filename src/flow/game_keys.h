// The keys every mini-game reads alike. The pause key is Escape, or the phone's back button: it
// pauses a running game and resumes one paused on its pause screen; while the game stands still for
// any other reason (the lose screen, a loading screen) it asks for nothing.
#pragma once

#include <initializer_list>

#include "engine/engine.h"

namespace meme {

// Whether one of `keys` went down this frame, or is held.
bool AnyKeyDown(const Input& in, std::initializer_list<SDL_Keycode> keys);
bool AnyKeyHeld(const Input& in, std::initializer_list<SDL_Keycode> keys);

enum class PauseKey { None, Pause, Resume };

// What the pause key asks for this frame, given the game's pause screen.
PauseKey PauseKeyRequest(Engine& engine, const GameObject& pauseScreen);

// Does what the pause key asks of the run controller `main` (its PauseOn or PauseOff); true when it
// asked for something, so that the rest of the keys wait for the next frame.
template <class RunController>
bool ApplyPauseKey(Engine& engine, const GameObject& pauseScreen, RunController& main) {
  switch (PauseKeyRequest(engine, pauseScreen)) {
    case PauseKey::Pause:
      main.PauseOn();
      return true;
    case PauseKey::Resume:
      main.PauseOff();
      return true;
    case PauseKey::None:
      break;
  }
  return false;
}

}  // namespace meme
