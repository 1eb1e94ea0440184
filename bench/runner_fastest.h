// The runner in its fastest case: every spawner at interval 0 (an object on every tick, for ever),
// a hero that cannot die and the fire button held, at 60 frames a second.
#pragma once

#include "headless_game.h"
#include "tools/fastest_runner.h"

namespace meme::bench {

inline constexpr double kRunnerFrame = 1.0 / 60.0;

struct FastestRun {
  // `framesBefore` frames are run before the caller measures.
  explicit FastestRun(int framesBefore) {
    Engine& engine = game.engine();
    LoadSceneOrStop(engine, "runner");
    engine.Frame(kRunnerFrame);
    tools::MakeFastest(*engine.scene());
    for (int i = 0; i < framesBefore; ++i) engine.Frame(kRunnerFrame);
  }
  HeadlessGame game{"meme-runner-bench"};
};

}  // namespace meme::bench
