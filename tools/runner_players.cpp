// Plays the runner with the scripted players of runner_players.h and prints how long their runs last
// and what they pay (tools/players_main.h); with --trace, every hit with what was on the screen.
#include "tools/runner_players.h"

#include "tools/players_main.h"

namespace meme::players {

Run PlayRunnerNoting(Engine& engine, const Profile& profile, uint32_t seed, double limit, const Note& note) {
  auto onHit = [&](double t, const std::vector<Seen>& seen) {
    static constexpr const char* kKinds[] = {"crate", "duct", "walker", "bullet"};
    std::string line = fmt::format("hit at {:.2f} s:", t);
    for (const Seen& s : seen)
      line += fmt::format(" {}({:.1f},{:.1f})", kKinds[static_cast<int>(s.kind)], s.position.x, s.position.y);
    note(line);
  };
  return PlayRunner(engine, profile, seed, limit, note ? std::function(onHit) : nullptr);
}

}  // namespace meme::players

int main(int argc, char** argv) {
  using namespace meme::players;
  return PlayersMain(argc, argv, "runner", {kIdlePlayer, kNewPlayer, kAttentivePlayer}, PlayRunnerNoting);
}
