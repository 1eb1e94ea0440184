// What the scripted players of the three games share: a hand that carries out each decision a
// reaction time late, the test of what is on the screen, and the sums of their runs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "render/rendering.h"

namespace meme::players {

// How late a player's hand moves: `reaction` real seconds after the moment a move is due, ± `noise`
// drawn for every move.
struct Lateness {
  double reaction;
  double noise;
};

// Where `o` is drawn in this frame (between physics steps a body is drawn where it would be by now).
inline Vec2 Drawn(const GameObject& o) { return PoseToDraw(o).position; }

// Whether any of `o`'s picture is in the camera's view: what a person can see of it.
inline bool OnScreen(const Camera& camera, const GameObject& o) {
  const SpriteRenderer* sprite = o.GetComponent<SpriteRenderer>();
  return sprite && !o.isTemplate() && !o.destroyed() && o.activeInHierarchy() &&
         camera.Sees(Drawn(o), sprite->WorldSize() * 0.5f);
}

// Prints a line of what happened in a run; null unless asked for.
using Note = std::function<void(const std::string&)>;

// Carries out a player's decisions a reaction time late. The player decides on every frame from
// what the screen shows; a decision unlike the one before (`Same` tells) is a new move, made a
// reaction time after that frame, and never before the move decided ahead of it.
template <class Move, class Same = std::equal_to<Move>>
class LateHand {
 public:
  LateHand(Lateness lateness, uint32_t seed, Move resting = {})
      : lateness_(lateness), random_(seed), decided_(resting), doing_(resting) {}

  void Decide(double now, const Move& move) {
    if (Same{}(decided_, move)) return;
    decided_ = move;
    std::uniform_real_distribution<double> jitter(-lateness_.noise, lateness_.noise);
    const double at = now + lateness_.reaction + jitter(random_);
    queue_.push_back({queue_.empty() ? at : std::max(at, queue_.back().at), move});
  }

  // What the hand does at `now`: the move whose time has come, one a frame.
  const Move& Doing(double now) {
    if (!queue_.empty() && queue_.front().at <= now) {
      doing_ = queue_.front().move;
      queue_.pop_front();
    }
    return doing_;
  }

 private:
  struct Due {
    double at;
    Move move;
  };
  Lateness lateness_;
  std::mt19937 random_;
  Move decided_, doing_;
  std::deque<Due> queue_;
};

// One run: how long it lasted in real seconds and the coins it collected.
struct Run {
  double seconds = 0.0;
  int32_t coins = 0;
};

// Runs over seeds 1..`seeds`, each on the scene loaded afresh; none if the scene does not load.
// `play(engine, profile, seed, limitSeconds, note)` plays one.
template <class Profile, class Play>
std::vector<Run> PlayRuns(Engine& engine, std::string_view scene, const Profile& profile, int seeds,
                          double limitSeconds, Play play) {
  std::vector<Run> runs;
  for (int seed = 1; seed <= seeds; ++seed) {
    if (!engine.LoadSceneNow(scene)) return {};
    runs.push_back(play(engine, profile, static_cast<uint32_t>(seed), limitSeconds, Note{}));
  }
  return runs;
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

inline double MedianSeconds(const std::vector<Run>& runs) {
  std::vector<double> seconds;
  for (const Run& r : runs) seconds.push_back(r.seconds);
  return Median(seconds);
}

// Coins per real second over all the runs together.
inline double CoinsPerSecond(const std::vector<Run>& runs) {
  double coins = 0.0, seconds = 0.0;
  for (const Run& r : runs) {
    coins += r.coins;
    seconds += r.seconds;
  }
  return seconds > 0.0 ? coins / seconds : 0.0;
}

}  // namespace meme::players
