// Scripted flyer players that see what a person sees: the hero and the pillars inside the camera's
// view, where they are on the screen and how they move there. The hand is a finger on the play
// field, pressed and lifted. The player aims at the middle of the next gap it has not yet passed
// (the middle of the sky while none is in view) and keeps the hero bouncing about it in arcs as
// high as the shortest tap (80 ms) lifts it: once a tap would no longer bring the hero above the
// top of that band (judged a tenth of a second ahead when it falls, at the top of its arc when it
// climbs), it presses for as long as it judges, from where the hero is then, will bring it to the
// top. Each press is made a reaction time after that moment, so the hero has sunk further
// meanwhile: a new player 200 ms (±60 ms), an attentive one 120 ms (±60 ms). The attentive player
// also aims at a coin that a straight flight to the next gap would pick up, and lets the others be.
// The seed draws the player's reaction times and the heights of the gaps.
#pragma once

#include <fmt/format.h>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "flyer/player_l2.h"
#include "flyer/world_l2.h"
#include "tools/players.h"

namespace meme::players {

struct FlyerProfile {
  const char* name;
  Lateness lateness;
  bool takesCoins;  // heads for a coin that lies on the way to the next gap
};

inline constexpr FlyerProfile kNewFlyer{"new", {0.20, 0.06}, false};
inline constexpr FlyerProfile kAttentiveFlyer{"attentive", {0.12, 0.06}, true};

// One press of the finger and how long it is held (real seconds); the count tells presses apart.
struct Press {
  int count = 0;
  double seconds = 0.0;
  bool operator==(const Press& other) const { return count == other.count; }
};

class FlyerPlayer {
 public:
  FlyerPlayer(Engine& engine, const FlyerProfile& profile, uint32_t seed)
      : engine_(engine), profile_(profile), hand_(profile.lateness, seed) {
    Scene& s = *engine.scene();
    hero_ = s.FindObjectOfType<PlayerL2>();
    camera_ = s.FindObjectOfType<Camera>();
    if (hero_) {
      const GameObject& h = hero_->gameObject();
      if (const auto* body = h.GetComponent<Rigidbody2D>()) gravity_ = 9.81f * body->gravityScale;
      if (const auto* circle = h.GetComponent<CircleCollider2D>()) radius_ = circle->radius;
      climb_ = hero_->force;
      lastY_ = Drawn(h).y;
    }
  }

  // One frame: look at the screen, decide, let the finger do what was decided a reaction time ago;
  // `draw` draws the frame (a benchmark's renderer), if given.
  void Frame(const FrameDrawer& draw = {}) {
    now_ += kFrame;
    if (hero_) {
      const float y = Drawn(hero_->gameObject()).y;
      if (!pressing_ && !pending_) Decide(y, (y - lastY_) / static_cast<float>(kFrame));
      lastY_ = y;
      coins_ = hero_->GetCoinsL2();
    }
    Touch();
    engine_.Frame(kFrame, draw);
    if (!hero_ && note && !noted_) {
      noted_ = true;
      note(fmt::format("crashed at {:.2f} s at height {:.2f}; aiming at {:.2f}", now_, lastY_, aim_));
    }
  }

  bool lost() const { return !hero_; }
  double seconds() const { return now_; }
  int32_t coins() const { return coins_; }
  Note note;

  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr double kTap = 0.08;       // the shortest press of a finger
  static constexpr float kLookAhead = 0.1f;  // seconds ahead a falling hero is judged

 private:
  // Where a gap of a pair on the screen is: the pair's x, its half width and the free air between the
  // solid edges of its caps (which sit within a few hundredths of the drawn ones).
  struct Gap {
    float x, halfWidth, low, high;
  };

  std::optional<Gap> Seen(const GameObject& pair) const {
    Gap gap{Drawn(pair).x, 0.f, -1e9f, 1e9f};
    bool seen = false;
    for (const GameObject* part : pair.children()) {
      if (part->tag != "LetL2") continue;
      seen = seen || OnScreen(*camera_, *part);
      for (const auto& c : part->components()) {
        const auto* box = dynamic_cast<const BoxCollider2D*>(c.get());
        if (!box) continue;
        const float centre = Drawn(*part).y + box->offset.y, half = box->size.y * 0.5f;
        gap.halfWidth = std::max(gap.halfWidth, box->size.x * 0.5f);
        if (part->local().localPosition.y < 0.f)
          gap.low = std::max(gap.low, centre + half);
        else
          gap.high = std::min(gap.high, centre - half);
      }
    }
    return seen ? std::optional(gap) : std::nullopt;
  }

  // The middle of the nearest gap on the screen that the hero has not yet passed, or a coin before
  // it that lies on the way there.
  float Aim() {
    const Vec2 hero = Drawn(hero_->gameObject());
    std::optional<Gap> next;
    for (const LetMoveL2* mover : engine_.scene()->FindObjectsOfType<LetMoveL2>()) {
      const std::optional<Gap> gap = Seen(mover->gameObject());
      if (!gap || gap->x + gap->halfWidth + radius_ < hero.x) continue;
      if (!next || gap->x < next->x) next = gap;
    }
    if (!next) return 0.f;
    const Vec2 through{next->x, 0.5f * (next->low + next->high)};
    if (const std::optional<Vec2> coin = profile_.takesCoins ? CoinOnTheWay(hero, through) : std::nullopt)
      return coin->y;
    return through.y;
  }

  // A coin on the screen ahead of the hero and before `through` that a straight flight from the hero
  // to `through` would pick up (or the one it already goes for, until it is taken or passed).
  std::optional<Vec2> CoinOnTheWay(Vec2 hero, Vec2 through) {
    for (const auto& coin : engine_.scene()->objects()) {
      if (coin->tag != "CoinL2" || !OnScreen(*camera_, *coin)) continue;
      const Vec2 at = Drawn(*coin);
      if (at.x < hero.x || at.x > through.x) continue;
      const auto* circle = coin->GetComponent<CircleCollider2D>();
      const float reach = radius_ + (circle ? circle->radius : 0.f);
      const float line =
          hero.y + (through.y - hero.y) * (at.x - hero.x) / std::max(0.01f, through.x - hero.x);
      if (coin->handle() == chasing_ || std::abs(at.y - line) < reach) {
        chasing_ = coin->handle();
        return at;
      }
    }
    return std::nullopt;
  }

  void Decide(float y, float v) {
    if (!camera_) return;
    const bool waiting = presses_ == 0;  // the hero hangs where it waits for the first press
    aim_ = Aim();
    const float k = std::max(0.05f, engine_.time().timeScale());  // game seconds per real second
    const float coast = climb_ * climb_ / (2.f * gravity_);       // the rise after a release
    const float tap = climb_ * static_cast<float>(kTap) + coast;  // what the shortest press lifts
    const float top = aim_ + 0.5f * tap;                          // arcs a tap high, centred on the aim
    const float sinking = v > 0.f ? y + v * v / (2.f * gravity_ * k * k) : y + kLookAhead * v;
    if (!waiting && sinking + tap > top) return;
    const double hold = (top - coast - y) / (climb_ * k);
    hand_.Decide(now_, {++presses_, std::max(kTap, hold)});
    pending_ = true;
  }

  // Presses when a planned press comes due and lifts the finger once it has been held its time.
  void Touch() {
    const Vec2 at{900.f, 420.f};
    if (pressing_ && now_ >= releaseAt_) {
      engine_.input().PointerUp(at);
      pressing_ = false;
    }
    const Press& press = hand_.Doing(now_);
    if (press.count == done_) return;
    done_ = press.count;
    pending_ = false;
    pressing_ = true;
    releaseAt_ = now_ + press.seconds;
    engine_.input().PointerDown(at);
  }

  Engine& engine_;
  FlyerProfile profile_;
  LateHand<Press> hand_;
  Ref<PlayerL2> hero_;
  const Camera* camera_ = nullptr;
  float gravity_ = 9.81f, radius_ = 0.5f, climb_ = 5.f;
  float lastY_ = 0.f, aim_ = 0.f;
  double now_ = 0.0, releaseAt_ = 0.0;
  Handle chasing_;
  int presses_ = 0, done_ = 0;
  bool pending_ = false, pressing_ = false, noted_ = false;
  int32_t coins_ = 0;
};

// Plays the flyer scene already loaded in `engine` until the hero crashes or `limitSeconds` of real
// time have passed.
inline Run PlayFlyer(Engine& engine, const FlyerProfile& profile, uint32_t seed, double limitSeconds,
                     Note note = {}) {
  engine.time().SetTimeScale(1.f);  // as the lose screen's restart leaves it
  engine.random().Reseed(seed);
  FlyerPlayer player(engine, profile, seed);
  player.note = std::move(note);
  while (!player.lost() && player.seconds() < limitSeconds) player.Frame();
  return {player.seconds(), player.coins()};
}

}  // namespace meme::players
