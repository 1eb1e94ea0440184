#include "platform/sdl_results.h"

#include <SDL.h>

#include <string>
#include <string_view>

#include "platform/log.h"

namespace meme {

bool SdlFailed(Log& log, std::source_location at) {
  std::string_view file = at.file_name();
  file.remove_prefix(file.rfind('/') + 1);  // the file's name alone (all of it when it has no folder)
  const std::string place = std::string(file) + ":" + std::to_string(at.line());
  log.LineOnce(place, "An SDL call at " + place + " failed (" + SDL_GetError() +
                          "); later failures there are not logged");
  return false;
}

}  // namespace meme
