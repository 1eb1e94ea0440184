// The results of calls into SDL and its libraries (SDL_image, SDL_mixer, SDL_ttf), checked. Their
// calls report a failure by a negative result and its reason by SDL_GetError. A failed call is
// logged with that reason and the place of the call, once for each place: a drawing call that fails
// fails again every frame, and its first line says what all the others would.
#pragma once

namespace meme {

class Log;

// Logs the failure of the call made at `file`:`line` (the first time that place fails).
bool SdlFailed(Log& log, const char* file, int line);

// Whether `result` tells of success (0 or more); a failure is logged. The place is the caller's:
// the builtins, unlike std::source_location, are there in every compiler and library the game is
// built with (the web's and the fuzzers' included).
inline bool SdlOk(int result, Log& log, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  return result >= 0 || SdlFailed(log, file, line);
}

}  // namespace meme
