#include "core/baked_assets.h"

#include <functional>

#include "core/byte_stream.h"

namespace meme {

namespace {

// Says what the file is and which layout of the compiled forms it holds: a file of an earlier build
// that compiled them otherwise is not read.
constexpr std::string_view kMagic = "meme-arcade assets 1\n";

// Any edit of a file changes it. The standard library's hash of the text is several times faster
// than a byte-by-byte one; it is the same in the program that writes the file and in the game that
// reads it, which are built together (and a file of another build at worst costs a parse).
uint64_t Fingerprint(std::string_view text) { return std::hash<std::string_view>{}(text) ^ text.size(); }

}  // namespace

std::string BakedAssets::Write(const std::vector<Asset>& assets) {
  ByteWriter out;
  for (const Asset& asset : assets) {
    out.Put(asset.name);
    out.Put(Fingerprint(asset.text));
    out.Put(asset.compiled);
  }
  return std::string(kMagic) + out.Take();
}

BakedAssets BakedAssets::Read(std::string_view bytes) {
  BakedAssets baked;
  if (!bytes.starts_with(kMagic)) return baked;
  ByteReader in(bytes.substr(kMagic.size()));
  while (!in.done()) {
    const std::string name(in.Text());
    Entry entry;
    entry.fingerprint = in.Get<uint64_t>();
    entry.compiled = in.Text();
    if (in.failed()) return {};
    baked.assets_[name] = std::move(entry);
  }
  return baked;
}

std::optional<std::string_view> BakedAssets::Find(std::string_view name, std::string_view text) const {
  const auto it = assets_.find(name);
  if (it == assets_.end() || it->second.fingerprint != Fingerprint(text)) return std::nullopt;
  return it->second.compiled;
}

}  // namespace meme
