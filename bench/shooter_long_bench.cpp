// The arena as it is played at its busiest, for five minutes of play, window by window (long_run.h):
// every spawn point at its floor interval from the start (a brute every 5 s from each of the eight
// melee points, a shooting robot every 8 s from each of the four others, while no camera sees the
// point) and the gun at its fastest (a shot every 0.1 s), as a run has them after three and a half
// minutes; a hero that cannot die runs at the nearest enemy with its gun firing that way, the
// enemies it kills leave coins that it picks up or that go after 10 s, and every frame is drawn with
// the software renderer. Goal: the 99th percentile of the frame's work (drawing included) at most
// 3 ms in every window of 10 s.
//
//   taskset -c 12 build/release/bench/shooter_long_bench [--runs 3] [--seconds 300]
#include <algorithm>
#include <limits>

#include "long_run.h"
#include "shooter/enemies_l3.h"
#include "shooter/gun_l3.h"
#include "shooter/player_l3.h"
#include "shooter/spawners_l3.h"
#include "software_drawing.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

template <class Spawner>
void AtTheFloor(meme::Scene& s) {
  for (Spawner* sp : s.FindObjectsOfType<Spawner>()) {
    meme::SpawnCountdown& c = sp->point.countdown;
    c.startTimeBtwSpawn = c.minTime;
    c.timeBtwSpawn = std::min(c.timeBtwSpawn, c.minTime);
  }
}

class BusiestArena {
 public:
  BusiestArena() {
    meme::Engine& e = engine();
    meme::bench::LoadSceneOrStop(e, "shooter");
    Frame();
    meme::Scene& s = *e.scene();
    hero_ = s.FindObjectOfType<meme::PlayerL3>();
    hero_->health = 1'000'000'000;
    stick_ = s.FindObjectOfType<meme::Joystick>(true);
    s.FindObjectOfType<meme::GunL3>()->startTimeBtwShots = meme::GunL3::kFastestInterval;
    AtTheFloor<meme::SpawnEnemyL3>(s);
    AtTheFloor<meme::SpawnEnemyL3Shoots>(s);
  }

  // The thumb sends the hero at the nearest enemy, or lets go while there is none.
  void Steer() {
    const meme::Vec2 at = hero_->gameObject().position();
    meme::Vec2 nearest;
    float best = std::numeric_limits<float>::max();
    const auto consider = [&](const meme::Component* enemy) {
      const meme::Vec2 to = enemy->gameObject().position() - at;
      if (to.length() < best) {
        best = to.length();
        nearest = to;
      }
    };
    for (const auto* brute : engine().scene()->FindObjectsOfType<meme::EnemyL3>()) consider(brute);
    for (const auto* gunner : engine().scene()->FindObjectsOfType<meme::EnemyL3Shoots>()) consider(gunner);
    const meme::Vec2 way = best < std::numeric_limits<float>::max() ? nearest.normalized() : meme::Vec2{};
    stick_->Set(way.x, way.y);
  }
  void Frame() { engine().Frame(kFrame, drawing_.drawer()); }
  meme::Engine& engine() { return game_.engine(); }

 private:
  meme::bench::HeadlessGame game_{"meme-arena-bench"};
  meme::bench::SoftwareDrawing drawing_{game_.engine()};
  meme::PlayerL3* hero_ = nullptr;
  meme::Joystick* stick_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  return meme::bench::RunLongBench<BusiestArena>(
      argc, argv, "The arena with every spawn point at its floor, its hero firing and never dying, drawn",
      300, 3);
}
