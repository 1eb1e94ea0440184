// The game without a window or sound device, on a data folder of its own that goes with it.
#pragma once

#include <filesystem>
#include <string>

#include "app/app.h"

namespace meme::bench {

inline AppOptions HeadlessOptions(const std::filesystem::path& dataDir) {
  AppOptions o;
  o.headless = true;
  o.quiet = true;
  o.dataDir = dataDir;
  return o;
}

struct HeadlessGame {
  explicit HeadlessGame(const std::string& name)
      : dir(std::filesystem::temp_directory_path() / name), game(HeadlessOptions(dir), MEME_ARCADE_EXE) {}
  ~HeadlessGame() { std::filesystem::remove_all(dir); }
  Engine& engine() { return game.engine(); }

  std::filesystem::path dir;
  Game game;
};

}  // namespace meme::bench
