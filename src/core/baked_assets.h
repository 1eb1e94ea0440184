// The game's asset files compiled at build time (meme-asset-bake writes assets.bake into the
// build): the art documents (PictureLibrary::Compile), the roster (CompileHeroCatalog) and the scene
// files (CompileSceneFile), each in its compiled form beside a fingerprint of the text it came from.
// The game takes a file's compiled form when its text is the one that was compiled, and reads the
// text otherwise (a file edited since the build, a build without the compiled file): the same content
// either way, without parsing the JSON on every start.
//
// The file begins with an index of its assets; a reader takes the index, then the bytes of only the
// assets it asks for, so that nobody holds or reads the whole file for a few of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_RWops;

namespace meme {

class BakedAssets {
 public:
  struct Asset {
    std::string name;      // the file's path in the assets folder: "art/ui.json", "heroes.json"
    std::string text;      // what it holds
    std::string compiled;  // what its reader makes of it, written compactly
  };
  static std::string Write(const std::vector<Asset>& assets);
  // The assets of a file Write made, read through SDL like every asset file; one that cannot be
  // read, of another kind, or damaged holds none.
  static BakedAssets Open(const std::filesystem::path& file);
  // The same for the bytes of such a file.
  static BakedAssets Read(std::string bytes);

  // The compiled form of the asset `name` when the file holds `text`; nothing otherwise, or when
  // it can no longer be read.
  std::optional<std::string> Find(std::string_view name, std::string_view text) const;

 private:
  struct Closer {
    void operator()(SDL_RWops* source) const;
  };
  struct Entry {
    uint64_t fingerprint = 0;
    int64_t at = 0;  // in the file
    size_t size = 0;
  };
  static BakedAssets Index(std::unique_ptr<SDL_RWops, Closer> source);

  std::shared_ptr<const std::string> bytes_;  // what `source_` reads, for a file in memory
  std::unique_ptr<SDL_RWops, Closer> source_;
  std::map<std::string, Entry, std::less<>> assets_;
};

}  // namespace meme
