// Compiles the art documents at build time, for the game to read at start instead of their JSON
// (platform/art_bake.h). A document that does not check is left out with its message: the game then
// parses it, and says the same, as it would without this file.
//
//   meme-art-bake OUT.bake ART.json...
#include <fstream>
#include <iostream>
#include <vector>

#include "platform/art_bake.h"
#include "platform/asset_file.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: meme-art-bake OUT.bake ART.json...\n";
    return 2;
  }
  std::vector<meme::ArtBake::Document> documents;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path file = argv[i];
    std::optional<std::string> json = meme::ReadAssetFile(file);
    if (!json) {
      std::cerr << "meme-art-bake: " << file.string() << " cannot be read\n";
      return 1;
    }
    documents.push_back({file.filename().string(), std::move(*json)});
  }
  std::vector<std::string> skipped;
  const std::string bake = meme::ArtBake::Write(documents, skipped);
  for (const std::string& why : skipped) std::cerr << "meme-art-bake: left out, " << why << "\n";
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(bake.data(), static_cast<std::streamsize>(bake.size()));
  out.close();
  if (out.fail()) {
    std::cerr << "meme-art-bake: " << argv[1] << " could not be written\n";
    return 1;
  }
  return 0;
}
