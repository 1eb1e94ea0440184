#include "platform/asset_file.h"

#include <SDL.h>

namespace meme {

std::optional<std::string> ReadAssetFile(const std::filesystem::path& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) return std::nullopt;
  std::string text;
  char buffer[16384];
  SDL_ClearError();  // SDL's error is the thread's own: what it says after the reads, they said
  for (size_t n; (n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0;) text.append(buffer, n);
  // SDL answers 0 at the end and at a read error alike, and says why only for an error (a folder
  // opens and then reads nothing): half a scene is no scene.
  const bool failed = *SDL_GetError() != '\0';
  // Everything is read by now: a close that fails loses nothing of it.
  (void)SDL_RWclose(rw);
  if (failed) return std::nullopt;
  return text;
}

}  // namespace meme
