// The results of calls into SDL and its libraries (SDL_image, SDL_mixer, SDL_ttf), checked. Their
// calls report a failure by a negative result and its reason by SDL_GetError. A failed call is
// logged with that reason and the place of the call, once for each place: a drawing call that fails
// fails again every frame, and its first line says what all the others would.
#pragma once

#include <source_location>

namespace meme {

class Log;

// Logs the failure of the call made at `at` (the first time that place fails).
bool SdlFailed(Log& log, std::source_location at);

// Whether `result` tells of success (0 or more); a failure is logged.
inline bool SdlOk(int result, Log& log, std::source_location at = std::source_location::current()) {
  return result >= 0 || SdlFailed(log, at);
}

}  // namespace meme
