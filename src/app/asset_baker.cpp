// Compiles the game's assets at build time, for the game to take in place of their JSON
// (core/baked_assets.h): the art documents, the roster and the scene files. A file that does not
// check is left out with its message: the game then reads its JSON, and says the same, as it would
// without this.
//
//   meme-asset-bake OUT.bake ASSETS_DIR FILE...   (each FILE a path in ASSETS_DIR: art/ui.json …)
#include <fstream>
#include <iostream>
#include <vector>

#include "menu/hero_catalog.h"
#include "core/asset_file.h"
#include "core/baked_assets.h"
#include "engine/scene_loader.h"
#include "render/picture_library.h"

namespace {

// The compiled form of an asset, by the reader the game reads it with.
std::optional<std::string> Compile(const std::filesystem::path& name, const std::string& text,
                                   std::string& error) {
  if (name == "heroes.json") return meme::CompileHeroCatalog(text, error);
  if (name.parent_path() == "art")
    return meme::PictureLibrary::Compile(name.filename().string(), text, error);
  if (*name.begin() == "scenes") return meme::CompileSceneFile(text, error);
  error = name.string() + ": no compiled form is known for it";
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: meme-asset-bake OUT.bake ASSETS_DIR FILE...\n";
    return 2;
  }
  const std::filesystem::path root = argv[2];
  std::vector<meme::BakedAssets::Asset> assets;
  for (int i = 3; i < argc; ++i) {
    const std::filesystem::path name = argv[i];
    std::optional<std::string> text = meme::ReadAssetFile(root / name);
    if (!text) {
      std::cerr << "meme-asset-bake: " << (root / name).string() << " cannot be read\n";
      return 1;
    }
    std::string error;
    if (std::optional<std::string> compiled = Compile(name, *text, error))
      assets.push_back({name.generic_string(), std::move(*text), std::move(*compiled)});
    else
      std::cerr << "meme-asset-bake: left out, " << error << "\n";
  }
  const std::string bake = meme::BakedAssets::Write(assets);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(bake.data(), static_cast<std::streamsize>(bake.size()));
  out.close();
  if (out.fail()) {
    std::cerr << "meme-asset-bake: " << argv[1] << " could not be written\n";
    return 1;
  }
  return 0;
}
