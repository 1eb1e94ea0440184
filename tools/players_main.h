// The program around a game's scripted players: plays each player over seeds 1..N in the headless
// game and prints one line per player: every run's length in seconds, the median and the mean, and
// the coins the runs earned per second with the minutes of play that 500 coins (the exchange's
// price of a cheapest box) take at that pay.
//
//   build/debug/GAME_players [--seeds N] [--limit SECONDS] [--trace]
#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fmt/format.h>
#include <string>

#include "app/app.h"
#include "tools/players.h"

namespace meme::players {

// `play(engine, profile, seed, limitSeconds, note)` plays one run of the scene already loaded, the
// seed drawing the player's reactions (and the game's chances where it has any).
template <class Profile, class Play>
int PlayersMain(int argc, char** argv, const std::string& scene, std::initializer_list<Profile> profiles,
                Play play) {
  CLI::App cli{"Run lengths and pay of the " + scene + "'s scripted players"};
  int seeds = 10;
  double limit = 300.0;
  bool trace = false;
  cli.add_option("--seeds", seeds, "runs per player (seeds 1..N)");
  cli.add_option("--limit", limit, "longest run played, in seconds");
  cli.add_flag("--trace", trace, "print every hit with what was on the screen");
  CLI11_PARSE(cli, argc, argv);

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("meme-" + scene + "-players");
  AppOptions options;
  options.headless = true;
  options.quiet = true;
  options.dataDir = dir;
  int status = 0;
  {
    Game game(options, MEME_ARCADE_EXE);
    Engine& engine = game.engine();
    for (const Profile& profile : profiles) {
      std::vector<Run> runs;
      for (int seed = 1; seed <= seeds; ++seed) {
        if (!engine.LoadSceneNow(scene)) status = 1;
        const Note note = [&](const std::string& what) {
          fmt::print("  {} #{} {}\n", profile.name, seed, what);
        };
        runs.push_back(play(engine, profile, static_cast<uint32_t>(seed), limit, trace ? note : Note{}));
      }
      std::string line = fmt::format("{:>9}:", profile.name);
      double total = 0.0;
      for (const Run& r : runs) {
        line += fmt::format(" {:.1f}", r.seconds);
        total += r.seconds;
      }
      const double pay = CoinsPerSecond(runs);
      fmt::print("{}  | median {:.1f} s, mean {:.1f} s, {:.2f} coins/s ({})\n", line, MedianSeconds(runs),
                 total / static_cast<double>(runs.size()), pay,
                 pay > 0.0 ? fmt::format("500 in {:.1f} min", 500.0 / pay / 60.0) : std::string("no pay"));
    }
  }
  std::filesystem::remove_all(dir);
  return status;
}

}  // namespace meme::players
