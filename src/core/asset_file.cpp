#include "core/asset_file.h"

#include <SDL.h>

namespace meme {

std::optional<std::string> ReadAssetFile(const std::filesystem::path& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) return std::nullopt;
  std::string text;
  char buffer[16384];
  for (size_t n; (n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0;) text.append(buffer, n);
  SDL_RWclose(rw);
  return text;
}

}  // namespace meme
