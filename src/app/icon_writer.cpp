// Draws one picture of an art document into a PNG file: the game's icon for the desktop menu is
// made at build time by the same picture code as everything else.
//
//   meme-icon ART.json NAME OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <iostream>
#include <string>

#include "platform/asset_file.h"
#include "platform/picture_library.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: meme-icon ART.json NAME OUT.png\n";
    return 2;
  }
  const auto text = meme::ReadAssetFile(argv[1]);
  meme::PictureLibrary pictures;
  std::string error = std::string(argv[1]) + " cannot be read";
  if (!text || !pictures.AddDocument(argv[1], *text, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  const meme::Picture* picture = pictures.Get(argv[2]);
  if (!picture) {
    std::cerr << argv[1] << " has no picture \"" << argv[2] << "\"\n";
    return 1;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture->pixels.data()), picture->width,
                                         picture->height, 32, picture->width * 4, SDL_PIXELFORMAT_RGBA32);
  const bool saved = surface && IMG_SavePNG(surface, argv[3]) == 0;
  if (!saved) std::cerr << argv[3] << " could not be written: " << SDL_GetError() << "\n";
  SDL_FreeSurface(surface);
  return saved ? 0 : 1;
}
