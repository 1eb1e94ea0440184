// Opening a progress store whose file holds any bytes: the store opens (or sets the file aside and
// starts afresh), reads and writes without crashing.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "fuzz_game.h"
#include "platform/log.h"
#include "platform/progress_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = meme::fuzz::TempFolder("meme-fuzz-store-");
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry, ec);
  const std::filesystem::path file = folder / "progress.db";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  meme::Log log(false);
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
  return 0;
}
