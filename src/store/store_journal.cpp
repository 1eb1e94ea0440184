#include "store/store_journal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "store/store_rows.h"

namespace meme::store {

namespace {

// SQLite replays a journal (WAL) frame by frame while each frame's salts and running checksum hold,
// and silently drops the rest. A kill leaves at most the frames of a transaction that had not
// committed (its write never returned), the last one perhaps without its page. Anything else past
// the first broken frame (a frame of the same generation that ends a transaction, or a file cut in
// the middle of a frame) means writes that had returned are lost: damage to tell the player of.

constexpr uint32_t kWalMagic = 0x377f0682;  // with the low bit set: checksums of big-endian words
constexpr size_t kWalHeader = 32, kWalFrameHeader = 24;

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// SQLite's running checksum over `bytes` (a multiple of 8), from `sum`.
void WalChecksum(const unsigned char* bytes, size_t size, bool bigEndianWords, std::array<uint32_t, 2>& sum) {
  for (size_t i = 0; i + 8 <= size; i += 8) {
    const auto word = [&](size_t at) {
      const unsigned char* p = bytes + at;
      return bigEndianWords ? BigEndian32(p)
                            : (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[0]};
    };
    sum[0] += word(i) + sum[1];
    sum[1] += word(i + 4) + sum[0];
  }
}

bool JournalLosesWrites(const std::string& bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < kWalHeader) return false;  // nothing was ever written into it
  const uint32_t magic = BigEndian32(data);
  const uint32_t pageSize = BigEndian32(data + 8);
  const bool bigEndianWords = (magic & 1u) != 0;
  std::array<uint32_t, 2> sum{0, 0};
  WalChecksum(data, kWalHeader - 8, bigEndianWords, sum);
  const bool headerOk = (magic & ~1u) == kWalMagic && pageSize >= 512 && pageSize <= 65536 &&
                        (pageSize & (pageSize - 1)) == 0 && sum[0] == BigEndian32(data + 24) &&
                        sum[1] == BigEndian32(data + 28);
  // A header is written whole before any frame: a broken one with frames behind it drops them all.
  if (!headerOk) return bytes.size() > kWalHeader;
  const size_t frame = kWalFrameHeader + pageSize;
  const size_t tail = (bytes.size() - kWalHeader) % frame;
  if (tail != 0 && tail != kWalFrameHeader) return true;  // cut inside a frame: no kill does that
  bool broken = false;
  for (size_t at = kWalHeader; at + frame <= bytes.size(); at += frame) {
    const unsigned char* f = data + at;
    const bool sameGeneration = std::equal(f + 8, f + 16, data + 16);
    if (broken) {
      if (sameGeneration && BigEndian32(f + 4) != 0) return true;  // a commit SQLite will not replay
      continue;
    }
    WalChecksum(f, 8, bigEndianWords, sum);
    WalChecksum(f + kWalFrameHeader, pageSize, bigEndianWords, sum);
    broken = !sameGeneration || sum[0] != BigEndian32(f + 16) || sum[1] != BigEndian32(f + 20);
  }
  return false;
}

}  // namespace

std::optional<std::string> DamagedJournal(sqlite3* db, const std::filesystem::path& file,
                                          std::string& stuck) {
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return std::nullopt;
  std::ifstream in(file.string() + "-wal", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!RollBack(db)) stuck = std::string("the journal's lock cannot be let go (") + sqlite3_errmsg(db) + ")";
  if (!JournalLosesWrites(bytes)) return std::nullopt;
  return bytes;
}

}  // namespace meme::store
