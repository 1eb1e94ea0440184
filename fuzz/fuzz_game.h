// The headless game the fuzz targets run on: the real components and scenes, a store in a folder of
// its own that is removed at exit.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"

namespace meme::fuzz {

inline std::filesystem::path TempFolder(const char* prefix) {
  std::string templ = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  if (!mkdtemp(templ.data())) std::abort();
  return templ;
}

class FuzzGame {
 public:
  FuzzGame() : folder_(TempFolder("meme-fuzz-")) {
    AppOptions options;
    options.headless = true;
    options.quiet = true;
    options.dataDir = folder_;
    // No assets next to a fuzz target: the game finds the source tree's.
    game_ = std::make_unique<Game>(options, std::filesystem::path(MEME_SOURCE_ASSETS) / "none" / "meme-arcade");
  }
  ~FuzzGame() {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  Game& game() { return *game_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Game> game_;
};

// One game for the whole run: made at the first input, removed at exit.
inline FuzzGame& SharedGame() {
  static FuzzGame game;
  return game;
}

}  // namespace meme::fuzz
