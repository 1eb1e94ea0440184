#include "core/baked_assets.h"

#include <SDL.h>

#include <functional>

#include "core/byte_stream.h"

namespace meme {

namespace {

// Says what the file is and which layout of the compiled forms it holds: a file of an earlier build
// that compiled them otherwise is not read.
constexpr std::string_view kMagic = "meme-arcade assets 2\n";

// Any edit of a file changes it. The standard library's hash of the text is several times faster
// than a byte-by-byte one; it is the same in the program that writes the file and in the game that
// reads it, which are built together (and a file of another build at worst costs a parse).
uint64_t Fingerprint(std::string_view text) { return std::hash<std::string_view>{}(text) ^ text.size(); }

// `size` bytes from where `source` stands, or nothing when they are not all there.
std::optional<std::string> ReadBytes(SDL_RWops* source, size_t size) {
  std::string bytes(size, '\0');
  if (size > 0 && SDL_RWread(source, bytes.data(), size, 1) != 1) return std::nullopt;
  return bytes;
}

// The index's bytes, with `source` left just after them; nothing for a file of another kind.
std::optional<std::string> ReadIndex(SDL_RWops* source) {
  if (ReadBytes(source, kMagic.size()) != kMagic) return std::nullopt;
  const std::optional<std::string> head = ReadBytes(source, sizeof(uint64_t));
  if (!head) return std::nullopt;
  const uint64_t size = ByteReader(*head).Get<uint64_t>();
  const Sint64 left = SDL_RWsize(source) - SDL_RWtell(source);
  if (left < 0 || size > static_cast<uint64_t>(left)) return std::nullopt;
  return ReadBytes(source, static_cast<size_t>(size));
}

}  // namespace

void BakedAssets::Closer::operator()(SDL_RWops* source) const { SDL_RWclose(source); }

// The magic, the index's length, the index (each asset's name, fingerprint and length), then the
// compiled forms one after another in the index's order.
std::string BakedAssets::Write(const std::vector<Asset>& assets) {
  ByteWriter index;
  index.PutCount(assets.size());
  for (const Asset& asset : assets) {
    index.Put(asset.name);
    index.Put(Fingerprint(asset.text));
    index.PutCount(asset.compiled.size());
  }
  const std::string indexBytes = index.Take();
  ByteWriter head;
  head.Put(static_cast<uint64_t>(indexBytes.size()));
  std::string file = std::string(kMagic) + head.Take() + indexBytes;
  for (const Asset& asset : assets) file += asset.compiled;
  return file;
}

BakedAssets BakedAssets::Open(const std::filesystem::path& file) {
  return Index(std::unique_ptr<SDL_RWops, Closer>(SDL_RWFromFile(file.string().c_str(), "rb")));
}

BakedAssets BakedAssets::Read(std::string bytes) {
  auto kept = std::make_shared<const std::string>(std::move(bytes));
  BakedAssets baked = Index(
      std::unique_ptr<SDL_RWops, Closer>(SDL_RWFromConstMem(kept->data(), static_cast<int>(kept->size()))));
  baked.bytes_ = std::move(kept);
  return baked;
}

BakedAssets BakedAssets::Index(std::unique_ptr<SDL_RWops, Closer> source) {
  const std::optional<std::string> indexBytes = source ? ReadIndex(source.get()) : std::nullopt;
  if (!indexBytes) return {};
  BakedAssets baked;
  const Sint64 fileSize = SDL_RWsize(source.get());
  Sint64 at = SDL_RWtell(source.get());
  ByteReader index(*indexBytes);
  for (size_t n = index.Count(1); n > 0; --n) {
    const std::string name(index.Text());
    Entry entry{index.Get<uint64_t>(), at, static_cast<size_t>(index.Whole())};
    if (index.failed() || entry.size > static_cast<uint64_t>(fileSize - at)) return {};
    at += static_cast<Sint64>(entry.size);
    baked.assets_[name] = entry;
  }
  // A file cut short or grown since it was written is not the one its index speaks of.
  if (!index.done() || at != fileSize) return {};
  baked.source_ = std::move(source);
  return baked;
}

std::optional<std::string> BakedAssets::Find(std::string_view name, std::string_view text) const {
  const auto it = assets_.find(name);
  if (it == assets_.end() || it->second.fingerprint != Fingerprint(text)) return std::nullopt;
  if (SDL_RWseek(source_.get(), it->second.at, RW_SEEK_SET) != it->second.at) return std::nullopt;
  return ReadBytes(source_.get(), it->second.size);
}

}  // namespace meme
