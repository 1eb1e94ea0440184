// Opening a progress store whose file and journal hold any bytes, on a disk that may run out of room
// at any point: the store opens (or sets the file aside and starts afresh), reads and writes without
// crashing.
//
// An input that starts with "MEMEFUZZ" goes on with two little-endian 32-bit numbers: the size of
// the main file, and the room the disk has for a file to grow to (0: all it wants); then the main
// file's bytes, then the journal's. Any other input is the main file alone.
#include <signal.h>
#include <sys/resource.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>

#include "fuzz_game.h"
#include "core/log.h"
#include "store/progress_store.h"

namespace {

struct Input {
  std::string_view file, journal;
  uint32_t room = 0;
};

uint32_t Little32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }

Input Split(const uint8_t* data, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kMagic = "MEMEFUZZ";
  if (size < kMagic.size() + 8 || all.substr(0, kMagic.size()) != kMagic) return {all, {}, 0};
  const std::string_view rest = all.substr(kMagic.size() + 8);
  const size_t fileSize = std::min<size_t>(Little32(data + kMagic.size()), rest.size());
  return {rest.substr(0, fileSize), rest.substr(fileSize), Little32(data + kMagic.size() + 4)};
}

void Write(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// While it lives, files may grow only to `room` bytes (a full disk); then as before.
class FullDisk {
 public:
  explicit FullDisk(uint32_t room) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    if (room == 0) return;
    signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved_;
    full.rlim_cur = room;
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = meme::fuzz::TempFolder("meme-fuzz-store-");
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry, ec);
  const std::filesystem::path file = folder / "progress.db";
  const Input input = Split(data, size);
  Write(file, input.file);
  if (!input.journal.empty()) Write(file.string() + "-wal", input.journal);
  meme::Log log(false);
  const FullDisk disk(input.room);
  auto store = meme::ProgressStore::Open(file, log);
  (void)store->GetInt("kristal");
  (void)store->FindString("name");
  {
    const meme::ProgressStore::Action action(*store);
    store->SetInt("kristal", store->GetInt("kristal") + 1);
    store->SetString("name", "fuzz");
  }
  store->DeleteKey("OpenBox");
  store->Checkpoint();
  (void)store->TakeNotices();
  return 0;
}
