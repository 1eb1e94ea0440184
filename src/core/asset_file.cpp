#include "core/asset_file.h"

#include <SDL.h>

namespace meme {

std::optional<std::string> ReadAssetFile(const std::filesystem::path& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) return std::nullopt;
  // SDL answers 0 at the end and at a read error alike (a folder opens, then reads nothing), and half
  // a scene is no scene: a text shorter than the file stopped at an error. Where SDL cannot tell the
  // size it has said why, and what it says after the reads, they said. While all goes well SDL's
  // error is left alone: kept per thread, it is never freed on the loader's thread.
  const Sint64 size = SDL_RWsize(rw);
  if (size < 0) SDL_ClearError();
  std::string text;
  char buffer[16384];
  for (size_t n; (n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0;) text.append(buffer, n);
  const bool failed = size >= 0 ? static_cast<Sint64>(text.size()) < size : *SDL_GetError() != '\0';
  // Everything is read by now: a close that fails loses nothing of it.
  (void)SDL_RWclose(rw);
  if (failed) return std::nullopt;
  return text;
}

}  // namespace meme
