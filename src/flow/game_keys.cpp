/*
 * Answers key questions for the games, using the time scale and the pause screen to interpret a
 * pause press.
 */
#include "flow/game_keys.h"

namespace meme {

bool AnyKeyDown(const Input& in, std::initializer_list<SDL_Keycode> keys) {
  for (SDL_Keycode k : keys)
    if (in.GetKeyDown(k)) return true;
  return false;
}

bool AnyKeyHeld(const Input& in, std::initializer_list<SDL_Keycode> keys) {
  for (SDL_Keycode k : keys)
    if (in.GetKey(k)) return true;
  return false;
}

PauseKey PauseKeyRequest(Engine& engine, const GameObject& pauseScreen) {
  // Asks for the press, not the hold, so keeping Escape down does not flip between pausing and
  // resuming.
  if (!AnyKeyDown(engine.input(), {SDLK_ESCAPE, SDLK_AC_BACK})) return PauseKey::None;
  if (engine.time().timeScale() > 0.f) return PauseKey::Pause;
  return pauseScreen.activeSelf() ? PauseKey::Resume : PauseKey::None;
}

}  // namespace meme
