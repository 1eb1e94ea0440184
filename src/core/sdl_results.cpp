#include "core/sdl_results.h"

#include <SDL.h>

#include <string>
#include <string_view>

#include "core/log.h"

namespace meme {

bool SdlFailed(Log& log, const char* file, int line) {
  std::string_view name = file;
  name.remove_prefix(name.rfind('/') + 1);  // the file's name alone (all of it when it has no folder)
  const std::string place = std::string(name) + ":" + std::to_string(line);
  log.LineOnce(place, "An SDL call at " + place + " failed (" + SDL_GetError() +
                          "); later failures there are not logged");
  return false;
}

}  // namespace meme
