// The arena as a person meets it, played by the scripted players of tools/arena_players.h: a new
// player who runs at every enemy lasts half a minute, an attentive one a minute, earning a box's 500
// coins in a few minutes of play.
#include <gtest/gtest.h>

#include "test_world.h"
#include "tools/arena_players.h"

namespace meme::testing {
namespace {

TEST(ArenaPlayers, ANewPlayerLastsHalfAMinuteAndAnAttentiveOneAMinuteForAFairPay) {
  TestWorld w{true};
  const auto runs = [&](const players::ArenaProfile& profile, double limit) {
    const std::vector<players::Run> played =
        players::PlayRuns(w.engine(), "shooter", profile, 10, limit, players::PlayArena);
    EXPECT_EQ(played.size(), 10u);
    return played;
  };
  EXPECT_GE(players::MedianSeconds(runs(players::kNewArena, 31.0)), 30.0);
  const std::vector<players::Run> attentive = runs(players::kAttentiveArena, 61.0);
  EXPECT_GE(players::MedianSeconds(attentive), 60.0);
  const double minutesForABox = 500.0 / players::CoinsPerSecond(attentive) / 60.0;
  EXPECT_GT(minutesForABox, 3.0);
  EXPECT_LT(minutesForABox, 8.0);
}

}  // namespace
}  // namespace meme::testing
