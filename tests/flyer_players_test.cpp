// The flyer as a person meets it, played by the scripted players of tools/flyer_players.h: a new
// player gets well into the first minute, an attentive one past it, earning a box's 500 coins in a few
// minutes of play; and the speed-up ends even an attentive player's run in the end.
#include <gtest/gtest.h>

#include "test_world.h"
#include "tools/flyer_players.h"

namespace meme::testing {
namespace {

std::vector<players::Run> Runs(TestWorld& w, const players::FlyerProfile& profile, int seeds, double limit) {
  const std::vector<players::Run> runs =
      players::PlayRuns(w.engine(), "flyer", profile, seeds, limit, players::PlayFlyer);
  EXPECT_EQ(runs.size(), static_cast<size_t>(seeds));
  return runs;
}

TEST(FlyerPlayers, ANewPlayerLastsTwentySecondsAndAnAttentiveOneAMinuteForAFairPay) {
  TestWorld w{true};
  EXPECT_GE(players::MedianSeconds(Runs(w, players::kNewFlyer, 10, 21.0)), 20.0);
  const std::vector<players::Run> attentive = Runs(w, players::kAttentiveFlyer, 10, 61.0);
  EXPECT_GE(players::MedianSeconds(attentive), 60.0);
  const double minutesForABox = 500.0 / players::CoinsPerSecond(attentive) / 60.0;
  EXPECT_GT(minutesForABox, 3.0);
  EXPECT_LT(minutesForABox, 8.0);
}

TEST(FlyerPlayers, TheSpeedUpEndsEvenAnAttentivePlayersRunsWithinTenMinutes) {
  TestWorld w{true};
  for (const players::Run& run : Runs(w, players::kAttentiveFlyer, 3, 600.0)) EXPECT_LT(run.seconds, 600.0);
}

}  // namespace
}  // namespace meme::testing
