// A scene file of any text, parsed and built on a headless engine, then run for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_game.h"
#include "core/scene.h"
#include "engine/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  meme::Game& game = meme::fuzz::SharedGame().game();
  meme::Engine& engine = game.engine();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto document = meme::ParseSceneDocument(text, "fuzz.json", error, engine.assets().scenes);
  if (document) {
    auto scene = meme::BuildScene(engine, "fuzz", *document, error);
    (void)scene;
  }
  game.log().TakeLines();
  return 0;
}
