// Plays the runner with the scripted players of runner_players.h and prints how long their runs
// last, one line per player: every run's length in seconds, then the median and the mean.
//
//   build/debug/tools/runner_players [--seeds N] [--limit SECONDS]
#include "tools/runner_players.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fmt/format.h>
#include <numeric>

#include "app/app.h"

// One headless game serves every run: the scene is loaded anew for each seed, PlayRun drives the
// engine frame by frame until the hero loses or the limit is reached, and the lengths gather per
// profile before its line is printed. The same seeds 1..N serve each profile.
int main(int argc, char** argv) {
  CLI::App cli{"Run lengths of the runner's scripted players"};
  int seeds = 10;
  double limit = 300.0;
  cli.add_option("--seeds", seeds, "runs per player (reaction times drawn from seeds 1..N)");
  cli.add_option("--limit", limit, "longest run played, in seconds");
  bool trace = false;
  cli.add_flag("--trace", trace, "print every hit with what was on the screen");
  CLI11_PARSE(cli, argc, argv);

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "meme-runner-players";
  meme::AppOptions options;
  options.headless = true;
  options.quiet = true;
  options.dataDir = dir;
  int status = 0;
  {
    meme::Game game(options, MEME_ARCADE_EXE);
    meme::Engine& engine = game.engine();
    for (const meme::players::Profile& profile :
         {meme::players::kIdlePlayer, meme::players::kNewPlayer, meme::players::kAttentivePlayer}) {
      std::vector<double> runs;
      for (int seed = 1; seed <= seeds; ++seed) {
        // A failed load only marks the exit status; the remaining runs still go ahead.
        if (!engine.LoadSceneNow("runner")) status = 1;
        auto onHit = [&](double t, const std::vector<meme::players::Seen>& seen) {
          // Indexed by Kind's value, so the order must match that enum: Duct is 1, hence "duct".
          static constexpr const char* kKinds[] = {"crate", "duct", "walker", "bullet"};
          std::string line = fmt::format("  {} #{} hit at {:.2f} s:", profile.name, seed, t);
          for (const auto& s : seen)
            line += fmt::format(" {}({:.1f},{:.1f})", kKinds[static_cast<int>(s.kind)], s.position.x,
                                s.position.y);
          fmt::print("{}\n", line);
        };
        // Wrapped in std::function because a lambda and nullptr share no common type; the null one
        // makes Frame skip the report.
        runs.push_back(meme::players::PlayRun(engine, profile, static_cast<uint32_t>(seed), limit,
                                              trace ? std::function(onHit) : nullptr));
      }
      std::string line = fmt::format("{:>9}:", profile.name);
      for (double r : runs) line += fmt::format(" {:.1f}", r);
      const double mean = std::accumulate(runs.begin(), runs.end(), 0.0) / static_cast<double>(runs.size());
      // Median sorts its own copy. Runs of 10, 20 and 60 s give median 20, mean 30.
      fmt::print("{}  | median {:.1f} s, mean {:.1f} s\n", line, meme::players::Median(runs), mean);
    }
  }
  // The block above has ended, so the game is destroyed before its data folder goes.
  std::filesystem::remove_all(dir);
  return status;
}
