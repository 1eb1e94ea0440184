// The art documents compiled at build time (meme-art-bake writes assets/art.bake into the build):
// each document's pictures as PictureLibrary::Compile wrote them once checked, beside a fingerprint
// of the JSON they came from. The engine takes a document from here when its JSON is the one that
// was compiled, and parses the JSON otherwise (a file edited since the build, a build without the
// file): the same pictures either way, without the JSON's parse on every start.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace meme {

class ArtBake {
 public:
  struct Document {
    std::string name;
    std::string json;
  };
  // The file of the documents that check, in their order; `skipped` gets the message of each that
  // does not (the game parses its JSON, and says the same, when it starts).
  static std::string Write(const std::vector<Document>& documents, std::vector<std::string>& skipped);
  // The documents of a file Write made; a file of another kind, or damaged, holds none.
  static ArtBake Read(std::string_view bytes);

  // The compiled pictures of document `name` when its JSON is `json`; nothing otherwise.
  std::optional<std::string_view> Find(std::string_view name, std::string_view json) const;

 private:
  struct Entry {
    uint64_t fingerprint = 0;
    std::string compiled;
  };
  std::map<std::string, Entry, std::less<>> documents_;
};

}  // namespace meme
