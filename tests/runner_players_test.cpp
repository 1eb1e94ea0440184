// The runner as a person meets it, played by the scripted players of tools/runner_players.h: a new
// player gets well into the first minute, and every enemy shot starts where the player can see it.
#include <gtest/gtest.h>

#include <set>

#include "runner/bullets.h"
#include "runner_fixture.h"
#include "tools/runner_players.h"

namespace meme::testing {
namespace {

class RunnerPlayers : public ::testing::Test {
 protected:
  double Median(const players::Profile& profile, int seeds, double limit) {
    std::vector<double> runs;
    for (int seed = 1; seed <= seeds; ++seed) {
      EXPECT_TRUE(w.engine().LoadSceneNow("runner"));
      runs.push_back(players::PlayRun(w.engine(), profile, static_cast<uint32_t>(seed), limit));
    }
    return players::Median(runs);
  }
  TestWorld w{true};
};

TEST_F(RunnerPlayers, ANewPlayerLastsTwentySecondsAndAnAttentiveOneForty) {
  EXPECT_GE(Median(players::kNewPlayer, 5, 21.0), 20.0);
  EXPECT_GE(Median(players::kAttentivePlayer, 3, 41.0), 40.0);
}

// A hero that cannot fall and never fires, so that every drone and propeller flies its whole way
// and fires every shot it has.
TEST_F(RunnerPlayers, EveryEnemyShotStartsInsideTheView) {
  ASSERT_TRUE(w.engine().LoadSceneNow("runner"));
  Engine& engine = w.engine();
  engine.Frame(1.0 / 60);
  Scene& s = *engine.scene();
  s.FindObjectOfType<Player>()->curHp = 1'000'000;
  const auto [lo, hi] = s.FindObjectOfType<Camera>()->ViewBounds();
  std::set<uint64_t> seen;
  int shots = 0;
  for (int frame = 0; frame < 150 * 60; ++frame) {
    engine.Frame(1.0 / 60);
    for (const auto& o : s.objects()) {
      const Bullet* b = o->GetComponent<Bullet>();
      if (o->isTemplate() || !b || !b->enemyBullet) continue;
      const Handle h = o->handle();
      if (!seen.insert((static_cast<uint64_t>(h.generation) << 32) | h.index).second) continue;
      ++shots;
      const Vec2 p = o->position();
      EXPECT_TRUE(p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y)
          << "a shot from (" << p.x << ", " << p.y << ") at " << engine.time().gameTimeUs() * 1e-6 << " s";
    }
  }
  EXPECT_GT(shots, 20);
}

}  // namespace
}  // namespace meme::testing
