#include "platform/art_bake.h"

#include <cstring>
#include <functional>

#include "platform/picture_library.h"

namespace meme {

namespace {

// Says what the file is and which layout of the compiled pictures it holds: a file of an earlier
// build that compiled them otherwise is not read.
constexpr std::string_view kMagic = "meme-arcade art 1\n";

// Any edit of a document changes it. The standard library's hash of the text is several times faster
// than a byte-by-byte one; it is the same in the program that writes the file and in the game that
// reads it, which are built together (and a file of another build at worst costs a parse).
uint64_t Fingerprint(std::string_view text) { return std::hash<std::string_view>{}(text) ^ text.size(); }

void PutNumber(std::string& out, uint64_t n) { out.append(reinterpret_cast<const char*>(&n), sizeof n); }

void PutText(std::string& out, std::string_view text) {
  PutNumber(out, text.size());
  out += text;
}

bool TakeNumber(std::string_view& in, uint64_t& n) {
  if (in.size() < sizeof n) return false;
  std::memcpy(&n, in.data(), sizeof n);
  in.remove_prefix(sizeof n);
  return true;
}

bool TakeText(std::string_view& in, std::string& text) {
  uint64_t size = 0;
  if (!TakeNumber(in, size) || size > in.size()) return false;
  text = in.substr(0, size);
  in.remove_prefix(size);
  return true;
}

}  // namespace

std::string ArtBake::Write(const std::vector<Document>& documents, std::vector<std::string>& skipped) {
  std::string out(kMagic);
  for (const Document& doc : documents) {
    std::string error;
    const std::optional<std::string> compiled = PictureLibrary::Compile(doc.name, doc.json, error);
    if (!compiled) {
      skipped.push_back(error);
      continue;
    }
    PutText(out, doc.name);
    PutNumber(out, Fingerprint(doc.json));
    PutText(out, *compiled);
  }
  return out;
}

ArtBake ArtBake::Read(std::string_view bytes) {
  ArtBake bake;
  if (!bytes.starts_with(kMagic)) return bake;
  bytes.remove_prefix(kMagic.size());
  while (!bytes.empty()) {
    std::string name;
    Entry entry;
    if (!TakeText(bytes, name) || !TakeNumber(bytes, entry.fingerprint) || !TakeText(bytes, entry.compiled))
      return {};
    bake.documents_[std::move(name)] = std::move(entry);
  }
  return bake;
}

std::optional<std::string_view> ArtBake::Find(std::string_view name, std::string_view json) const {
  const auto it = documents_.find(name);
  if (it == documents_.end() || it->second.fingerprint != Fingerprint(json)) return std::nullopt;
  return it->second.compiled;
}

}  // namespace meme
