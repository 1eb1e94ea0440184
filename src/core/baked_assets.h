// The game's asset files compiled at build time (meme-asset-bake writes assets.bake into the
// build): the art documents (PictureLibrary::Compile) and the roster (CompileHeroCatalog), each in
// its compiled form beside a fingerprint of the text it came from. The game takes a file's compiled
// form when its text is the one that was compiled, and reads the text otherwise (a file edited since
// the build, a build without the compiled file): the same content either way, without parsing the
// JSON on every start.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meme {

class BakedAssets {
 public:
  struct Asset {
    std::string name;      // the file's path in the assets folder: "art/ui.json", "heroes.json"
    std::string text;      // what it holds
    std::string compiled;  // what its reader makes of it, written compactly
  };
  static std::string Write(const std::vector<Asset>& assets);
  // The assets of a file Write made; a file of another kind, or damaged, holds none.
  static BakedAssets Read(std::string_view bytes);

  // The compiled form of the asset `name` when the file holds `text`; nothing otherwise.
  std::optional<std::string_view> Find(std::string_view name, std::string_view text) const;

 private:
  struct Entry {
    uint64_t fingerprint = 0;
    std::string compiled;
  };
  std::map<std::string, Entry, std::less<>> assets_;
};

}  // namespace meme
