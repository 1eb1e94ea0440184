// The arena's scene file as built: spawn points inside the walls and out of the starting view, the
// bullets stopped by the walls, and a muzzle that never reaches past the hero's own collider (a
// shot fired with the hero against a wall would start inside the wall, where its ray sees nothing,
// and fly out of the arena).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "shooter/enemy_gun_l3.h"
#include "shooter/gun_l3.h"
#include "shooter/player_l3.h"
#include "shooter/spawners_l3.h"
#include "test_world.h"

namespace meme::testing {
namespace {

class ShooterScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.engine().LoadSceneNow("shooter"));
    s = &w.scene();
    hero = s->FindObjectOfType<PlayerL3>();
    gun = s->FindObjectOfType<GunL3>();
    ASSERT_TRUE(hero && gun && gun->bullet && gun->shotPoint);
  }

  std::vector<Vec2> SpawnPoints() const {
    std::vector<Vec2> out;
    for (auto* p : s->FindObjectsOfType<SpawnEnemyL3>()) out.push_back(p->gameObject().position());
    for (auto* p : s->FindObjectsOfType<SpawnEnemyL3Shoots>()) out.push_back(p->gameObject().position());
    return out;
  }

  TestWorld w{true};
  Scene* s = nullptr;
  PlayerL3* hero = nullptr;
  GunL3* gun = nullptr;
};

TEST_F(ShooterScene, SpawnPointsStandInsideTheWallsAndOutOfTheStartingView) {
  const Camera* camera = s->FindObjectOfType<Camera>();
  ASSERT_TRUE(camera);
  const float halfHeight = camera->orthographicSize;
  const float halfWidth = halfHeight * Camera::kDesignWidth / Camera::kDesignHeight;
  const Vec2 start = hero->gameObject().position();
  const auto points = SpawnPoints();
  ASSERT_GE(points.size(), 8u);
  for (const Vec2 p : points) {
    EXPECT_TRUE(std::abs(p.x - start.x) > halfWidth + 0.7f || std::abs(p.y - start.y) > halfHeight + 0.7f)
        << p.x << ", " << p.y;
    EXPECT_LT(std::abs(p.x), 23.f);
    EXPECT_LT(std::abs(p.y), 14.f);
  }
}

// The spawn points' countdowns as a point never seen runs them: a new player meets the first brutes
// one at a time, the first of them from beside the view (where the wide view leaves time to shoot it
// down on the way in), and every point keeps quickening well past the first minute.
TEST_F(ShooterScene, BrutesComeOneAtATimeAndTheSpawningQuickensPastTheFirstMinute) {
  const Camera* camera = s->FindObjectOfType<Camera>();
  const float halfWidth = camera->orthographicSize * Camera::kDesignWidth / Camera::kDesignHeight;
  std::vector<std::pair<float, Vec2>> firsts;
  auto run = [&](const EnemySpawnPoint& point, Vec2 at, bool melee) {
    SpawnCountdown countdown = point.countdown;
    float firstAt = 0.f, floorAt = 0.f;
    for (int frame = 1; frame <= 300 * 60 && floorAt == 0.f; ++frame) {
      const float t = static_cast<float>(frame) / 60.f;
      if (countdown.Tick(1.f / 60.f) && firstAt == 0.f) firstAt = t;
      if (countdown.startTimeBtwSpawn <= countdown.minTime) floorAt = t;
    }
    if (melee) firsts.push_back({firstAt, at});
    EXPECT_GT(floorAt, 90.f) << "the point at " << at.x << ", " << at.y;
  };
  for (auto* p : s->FindObjectsOfType<SpawnEnemyL3>()) run(p->point, p->gameObject().position(), true);
  for (auto* p : s->FindObjectsOfType<SpawnEnemyL3Shoots>()) run(p->point, p->gameObject().position(), false);
  std::sort(firsts.begin(), firsts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  ASSERT_GE(firsts.size(), 2u);
  EXPECT_GE(firsts[0].first, 1.f) << "a moment to find the stick";
  EXPECT_GT(std::abs(firsts[0].second.x), halfWidth);
  for (size_t i = 1; i < firsts.size(); ++i) EXPECT_GE(firsts[i].first - firsts[i - 1].first, 2.f) << i;
}

TEST_F(ShooterScene, WallsStopBothKindsOfBulletAndEachStopsItsTarget) {
  const GameObject* wall = s->FindPath("/Walls/Top");
  ASSERT_TRUE(wall);
  const LayerMask heroShots = gun->bullet->GetComponent<BulletL3>()->whatIsSolid;
  const GameObject* enemyBullet = s->FindPath("~EnemyBulletL3");
  ASSERT_TRUE(enemyBullet);
  const LayerMask enemyShots = enemyBullet->GetComponent<EnemyBulletL3>()->whatIsSolid;
  EXPECT_TRUE(heroShots.Contains(wall->layer));
  EXPECT_TRUE(enemyShots.Contains(wall->layer));
  EXPECT_TRUE(heroShots.Contains(s->FindPath("~Brute")->layer));
  EXPECT_TRUE(heroShots.Contains(s->FindPath("~Gunner")->layer));
  EXPECT_TRUE(enemyShots.Contains(hero->gameObject().layer));
  EXPECT_FALSE(heroShots.Contains(hero->gameObject().layer));
}

TEST_F(ShooterScene, TheMuzzleStaysInsideTheHerosColliderWhereverItAims) {
  const float radius = hero->gameObject().GetComponent<CircleCollider2D>()->radius;
  const float reach = gun->gameObject().local().localPosition.length() + gun->shotPoint->local().localPosition.length();
  EXPECT_LT(reach, radius);
}

// A hero that cannot die walks circles through the arena for three minutes, firing as it goes: no
// enemy is ever drawn inside the view in the frame it appears, at a low frame rate or a high one.
TEST_F(ShooterScene, NoEnemyAppearsInsideTheView) {
  const Camera* camera = s->FindObjectOfType<Camera>();
  Joystick* stick = hero->joystick.get();
  ASSERT_TRUE(camera && stick);
  for (const int fps : {10, 60}) {
    ASSERT_TRUE(w.engine().LoadSceneNow("shooter"));
    s = &w.scene();
    camera = s->FindObjectOfType<Camera>();
    stick = s->FindObjectOfType<PlayerL3>()->joystick.get();
    s->FindObjectOfType<PlayerL3>()->health = 1'000'000;
    std::set<std::pair<uint32_t, uint32_t>> seen;
    int spawns = 0;
    for (int frame = 0; frame < 180 * fps; ++frame) {
      const float t = static_cast<float>(frame) / static_cast<float>(fps);
      stick->Set(std::cos(t * 0.7f), std::sin(t * 0.7f));
      w.Frames(1, 1.0 / fps);
      const auto [lo, hi] = camera->ViewBounds();
      for (const auto& o : s->objects()) {
        if (o->isTemplate() || o->destroyed() || (o->tag != "EnemyL3" && o->tag != "EnemyL3Shoots")) continue;
        if (!seen.insert({o->handle().index, o->handle().generation}).second) continue;
        ++spawns;
        const Vec2 p = o->position();
        const Vec2 half = o->GetComponent<SpriteRenderer>()->WorldSize() * 0.5f;
        EXPECT_TRUE(p.x + half.x < lo.x || p.x - half.x > hi.x || p.y + half.y < lo.y || p.y - half.y > hi.y)
            << o->name() << " appeared at " << p.x << ", " << p.y << " at " << t << " s, " << fps << " fps";
      }
    }
    EXPECT_GT(spawns, 40) << fps << " fps";
  }
}

}  // namespace
}  // namespace meme::testing
