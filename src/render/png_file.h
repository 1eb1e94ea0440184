// Pictures written to PNG files, with every error of the writing seen (a full disk included).
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace meme {

class Log;

// Readies SDL_image's PNG support for WritePng, once per process; what stands in the way is logged.
void LoadPngSupport(Log& log);

// Writes the picture to `file` as a PNG: empty when all of it is there, else why not.
[[nodiscard]] std::string WritePng(SDL_Surface* picture, const std::filesystem::path& file);

}  // namespace meme
