// Draws one picture of an art document into a PNG file: the game's icon for the desktop menu and
// the web page's home-screen icons are made at build time by the same picture code as everything
// else. With SIZE the picture is drawn SIZE pixels wide, as sharp as at its own size.
//
//   meme-icon ART.json NAME OUT.png [SIZE]
#include <SDL.h>

#include <charconv>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/asset_file.h"
#include "core/sdl_companions.h"
#include "render/picture_library.h"

namespace {

// Every number in a picture is a length in its pixels (a size, a position, a radius, a width):
// scaled alike, they draw the same picture larger or smaller.
void ScaleLengths(nlohmann::json& value, double factor) {
  if (value.is_number()) {
    value = value.get<double>() * factor;
  } else if (value.is_array() || value.is_object()) {
    for (auto& item : value) ScaleLengths(item, factor);
  }
}

// The document with the picture `name` drawn `width` pixels wide; nothing when it has no such picture.
std::optional<std::string> Resized(const std::string& text, const std::string& name, int width) {
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object() || !document["pictures"].contains(name)) return std::nullopt;
  nlohmann::json& picture = document["pictures"][name];
  const nlohmann::json& size = picture["size"];
  if (!size.is_array() || size.size() != 2 || !size[0].is_number() || size[0].get<double>() <= 0) return std::nullopt;
  const double factor = width / size[0].get<double>();
  ScaleLengths(picture["shapes"], factor);
  picture["size"] = {width, static_cast<int>(std::lround(size[1].get<double>() * factor))};
  return nlohmann::json{{"pictures", {{name, picture}}}}.dump();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::cerr << "usage: meme-icon ART.json NAME OUT.png [SIZE]\n";
    return 2;
  }
  const std::string name = argv[2];
  int width = 0;
  if (argc == 5) {
    const std::string_view text = argv[4];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
    if (error != std::errc{} || end != text.data() + text.size() || width < 1 ||
        width > meme::PictureLibrary::kMaxPictureSide) {
      std::cerr << "meme-icon: SIZE is a width in pixels, 1 to " << meme::PictureLibrary::kMaxPictureSide << "\n";
      return 2;
    }
  }
  std::optional<std::string> text = meme::ReadAssetFile(argv[1]);
  if (text && width > 0) text = Resized(*text, name, width).value_or(*text);
  meme::PictureLibrary pictures;
  std::string error = std::string(argv[1]) + " cannot be read";
  if (!text || !pictures.AddDocument(argv[1], *text, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  const meme::Picture* picture = pictures.Get(name);
  if (!picture) {
    std::cerr << argv[1] << " has no picture \"" << name << "\"\n";
    return 1;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture->pixels.data()), picture->width,
                                         picture->height, 32, picture->width * 4, SDL_PIXELFORMAT_RGBA32);
  const meme::ImageFunctions* images = meme::Images();
  const bool saved = surface && images && images->SavePNG_RW(surface, SDL_RWFromFile(argv[3], "wb"), 1) == 0;
  if (!saved) std::cerr << argv[3] << " could not be written: " << SDL_GetError() << "\n";
  SDL_FreeSurface(surface);
  return saved ? 0 : 1;
}
