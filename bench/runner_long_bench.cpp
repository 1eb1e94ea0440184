// The runner's fastest case (runner_fastest.h) followed for ten minutes of play, window by window
// (long_run.h): the 99th percentile of the frame's work in each window of 10 s (goal: at most 3 ms
// in every window) and the number of objects at its end (goal: flat after the first minute). No
// drawing.
//
//   taskset -c 12 build/release/bench/runner_long_bench [--runs 3] [--seconds 600]
#include "long_run.h"
#include "runner_fastest.h"

namespace {

struct RunnerFastest {
  void Steer() {}
  void Frame() { run.game.engine().Frame(meme::bench::kRunnerFrame); }
  meme::Engine& engine() { return run.game.engine(); }
  meme::bench::FastestRun run{0};
};

}  // namespace

int main(int argc, char** argv) {
  return meme::bench::RunLongBench<RunnerFastest>(
      argc, argv, "The runner with every spawner at interval 0, its hero firing and never dying", 600, 3);
}
