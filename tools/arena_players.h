// Scripted arena players that see what a person sees: the hero, the enemies, their bullets, the coins
// and the walls inside the camera's view, where they are on the screen and how they move there. The
// hand is a thumb on the floating joystick: it presses where the stick should appear and slides
// towards where the hero should go (the gun fires that way), or lifts to stand still.
//
// A new player runs at the nearest enemy on the screen (the gun fires the way the hero goes) and
// stands while none is there. An attentive one also runs at the nearest enemy, but once a brute comes
// within 4.5 units (about two of its reaches) it backs away, the way that leaves it furthest from
// the brutes a moment later without running into a wall; it steps aside from a bullet that would hit
// it within a second, and picks up coins while no brute is within 6 units. Each change of direction
// (by more than 15 degrees, or between moving and standing) is made a reaction time late: a new
// player 200 ms (±60 ms), an attentive one 120 ms (±60 ms). An idle player never touches the stick.
// The game is the same on every run; the seed draws the reactions.
#pragma once

#include <cmath>
#include <fmt/format.h>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "shooter/enemies_l3.h"
#include "shooter/enemy_gun_l3.h"
#include "shooter/player_l3.h"
#include "shooter/shooter_main.h"
#include "tools/players.h"

namespace meme::players {

struct ArenaProfile {
  const char* name;
  Lateness lateness;
  bool moves;
  bool careful;
};

inline constexpr ArenaProfile kIdleArena{"idle", {0.0, 0.0}, false, false};
inline constexpr ArenaProfile kNewArena{"new", {0.20, 0.06}, true, false};
inline constexpr ArenaProfile kAttentiveArena{"attentive", {0.12, 0.06}, true, true};

// Where the thumb sends the hero: nowhere (lifted), or a direction.
struct Stick {
  bool held = false;
  float angle = 0.f;  // radians from +x
};
struct SameStick {
  bool operator()(const Stick& a, const Stick& b) const {
    if (a.held != b.held) return false;
    const float turn = std::remainder(a.angle - b.angle, 2.f * std::numbers::pi_v<float>);
    return !a.held || std::abs(turn) < 15.f * std::numbers::pi_v<float> / 180.f;
  }
};

class ArenaPlayer {
 public:
  ArenaPlayer(Engine& engine, const ArenaProfile& profile, uint32_t seed)
      : engine_(engine), profile_(profile), hand_(profile.lateness, seed) {
    Scene& s = *engine.scene();
    hero_ = s.FindObjectOfType<PlayerL3>();
    camera_ = s.FindObjectOfType<Camera>();
    if (hero_) radius_ = hero_->gameObject().GetComponent<CircleCollider2D>()->radius;
  }

  // One frame: look at the screen, decide, let the thumb do what was decided a reaction time ago.
  void Frame() {
    now_ += kFrame;
    if (profile_.moves) {
      const Sight sight = Look();
      hand_.Decide(now_, Steer(sight));
      last_ = sight;
    }
    Touch(hand_.Doing(now_));
    engine_.Frame(kFrame);
    if (!hero_) return;
    if (note && hero_->health < hearts_ && now_ > kFrame) note(Describe());
    hearts_ = hero_->health;
    coins_ = hero_->GetCoinsL3();
  }

  bool lost() const {
    return !hero_ || (now_ > 0.0 && (engine_.time().timeScale() <= 0.f || hero_->health <= 0));
  }
  double seconds() const { return now_; }
  int32_t coins() const { return coins_; }
  Note note;

  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr float kBackAway = 4.5f;  // from a brute this near the careful player backs away
  static constexpr float kCoinsSafe = 6.f;  // and goes for coins while none is nearer than this

 private:
  enum class Kind { Brute, Gunner, Bullet, Coin, Wall };
  struct Thing {
    Handle id;
    Kind kind;
    Vec2 at, half;  // drawn position and half size
  };
  struct Sight {
    Vec2 hero;
    std::vector<Thing> things;
  };

  Sight Look() const {
    Sight out;
    if (!hero_ || !camera_) return out;
    out.hero = Drawn(hero_->gameObject());
    for (const auto& o : engine_.scene()->objects()) {
      if (!OnScreen(*camera_, *o)) continue;
      std::optional<Kind> kind;
      if (o->GetComponent<EnemyL3>())
        kind = Kind::Brute;
      else if (o->GetComponent<EnemyL3Shoots>())
        kind = Kind::Gunner;
      else if (o->GetComponent<EnemyBulletL3>())
        kind = Kind::Bullet;
      else if (o->tag == "CoinL3")
        kind = Kind::Coin;
      else if (o->parent() && o->parent()->layer == kWallLayer)
        kind = Kind::Wall;
      if (kind)
        out.things.push_back(
            {o->handle(), *kind, Drawn(*o), o->GetComponent<SpriteRenderer>()->WorldSize() * 0.5f});
    }
    return out;
  }

  const Thing* Nearest(const Sight& s, std::initializer_list<Kind> kinds) const {
    const Thing* best = nullptr;
    for (const Thing& t : s.things) {
      if (std::find(kinds.begin(), kinds.end(), t.kind) == kinds.end()) continue;
      if (!best || (t.at - s.hero).length() < (best->at - s.hero).length()) best = &t;
    }
    return best;
  }

  Stick Steer(const Sight& s) const {
    const Thing* enemy = Nearest(s, {Kind::Brute, Kind::Gunner});
    if (!profile_.careful) return enemy ? Towards(enemy->at - s.hero) : Stick{};
    if (const std::optional<Vec2> aside = Dodge(s)) return Towards(*aside);
    const Thing* brute = Nearest(s, {Kind::Brute});
    const float bruteDistance = brute ? (brute->at - s.hero).length() : 1e9f;
    if (bruteDistance < kBackAway) return Towards(WayOut(s));
    if (const Thing* coin = Nearest(s, {Kind::Coin}); coin && bruteDistance > kCoinsSafe)
      return Towards(coin->at - s.hero);
    return enemy ? Towards(enemy->at - s.hero) : Stick{};
  }

  // A bullet on the screen whose path comes within reach of the hero in the next second: the way
  // out of it, across its path on the side the hero is already on.
  std::optional<Vec2> Dodge(const Sight& s) const {
    for (const Thing& t : s.things) {
      if (t.kind != Kind::Bullet) continue;
      const Thing* before = Previous(t.id);
      if (!before) continue;
      const Vec2 velocity = (t.at - before->at) / static_cast<float>(kFrame);
      const float speed = velocity.length();
      if (speed < 0.1f) continue;
      const Vec2 dir = velocity / speed, rel = s.hero - t.at;
      const float along = rel.x * dir.x + rel.y * dir.y;
      if (along < 0.f || along > speed * 1.f) continue;
      const Vec2 across = rel - dir * along;
      if (across.length() > radius_ + t.half.x + 0.3f) continue;
      const Vec2 side = across.length() > 1e-3f ? across : Vec2{-dir.y, dir.x};
      return side.normalized();
    }
    return std::nullopt;
  }

  // The way out: of sixteen ways, the one that leaves the hero furthest from the nearest brute a
  // moment from now (the brutes coming after it as fast as they were seen to move), keeping clear of the
  // walls on the screen.
  Vec2 WayOut(const Sight& s) const {
    constexpr int kWays = 16;
    constexpr float kAhead = 0.8f;
    const float heroSpeed = hero_->speed;
    Vec2 best{1.f, 0.f};
    float bestScore = -1e9f;
    for (int i = 0; i < kWays; ++i) {
      const float a = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / kWays;
      const Vec2 way{std::cos(a), std::sin(a)};
      const Vec2 p = Reach(s, way, heroSpeed * kAhead);
      float score = 1e9f;
      for (const Thing& t : s.things)
        if (t.kind == Kind::Brute) {
          const Thing* before = Previous(t.id);
          const float speed = before ? (t.at - before->at).length() / static_cast<float>(kFrame) : 0.f;
          score = std::min(score, (p - t.at).length() - speed * kAhead);
        }
      score -= 4.f * WallPressure(s, p);
      if (score > bestScore) {
        bestScore = score;
        best = way;
      }
    }
    return best;
  }

  // Where the hero gets going `length` units the way `way`: up to the first wall on the screen.
  Vec2 Reach(const Sight& s, Vec2 way, float length) const {
    Vec2 p = s.hero;
    for (float gone = 0.f; gone < length; gone += 0.25f) {
      const Vec2 next = p + way * 0.25f;
      if (WallPressure(s, next) > 2.f - radius_) break;
      p = next;
    }
    return p;
  }

  // How far `p` lies inside the two units next to the walls on the screen (0 when clear of them).
  float WallPressure(const Sight& s, Vec2 p) const {
    float pressure = 0.f;
    for (const Thing& t : s.things) {
      if (t.kind != Kind::Wall) continue;
      const float dx = std::max(0.f, std::abs(p.x - t.at.x) - t.half.x);
      const float dy = std::max(0.f, std::abs(p.y - t.at.y) - t.half.y);
      pressure = std::max(pressure, 2.f - std::sqrt(dx * dx + dy * dy));
    }
    return pressure;
  }

  static Stick Towards(Vec2 d) { return d.length() < 1e-4f ? Stick{} : Stick{true, std::atan2(d.y, d.x)}; }

  const Thing* Previous(Handle id) const {
    for (const Thing& t : last_.things)
      if (t.id == id) return &t;
    return nullptr;
  }

  // The thumb: down on the stick where it rests, then slid a full stick's radius the way to go;
  // lifted to stand.
  void Touch(const Stick& stick) {
    Input& in = engine_.input();
    const Vec2 base{200.f, 540.f};
    if (!stick.held) {
      if (touching_) in.PointerUp(thumb_);
      touching_ = false;
      return;
    }
    if (!touching_) in.PointerDown(base);
    touching_ = true;
    const Vec2 to = base + Vec2{std::cos(stick.angle), -std::sin(stick.angle)} * 100.f;
    if (to.x != thumb_.x || to.y != thumb_.y) in.PointerMove(to);
    thumb_ = to;
  }

  std::string Describe() const {
    std::string line = fmt::format("hit at {:.2f} s, {} hearts left, hero ({:.1f},{:.1f}):", now_,
                                   hero_->health, last_.hero.x, last_.hero.y);
    static constexpr const char* kNames[] = {"brute", "gunner", "bullet", "coin", "wall"};
    for (const Thing& t : last_.things)
      if (t.kind != Kind::Wall)
        line += fmt::format(" {}({:.1f},{:.1f})", kNames[static_cast<int>(t.kind)], t.at.x, t.at.y);
    return line;
  }

  static constexpr int32_t kWallLayer = 10;

  Engine& engine_;
  ArenaProfile profile_;
  LateHand<Stick, SameStick> hand_;
  Ref<PlayerL3> hero_;
  const Camera* camera_ = nullptr;
  float radius_ = 0.7f;
  Sight last_;
  Vec2 thumb_;
  bool touching_ = false;
  double now_ = 0.0;
  int32_t hearts_ = 0, coins_ = 0;
};

// Plays the arena scene already loaded in `engine` until the hero loses or `limitSeconds` of real
// time have passed.
inline Run PlayArena(Engine& engine, const ArenaProfile& profile, uint32_t seed, double limitSeconds,
                     Note note = {}) {
  engine.time().SetTimeScale(1.f);  // as the lose screen's restart leaves it
  ArenaPlayer player(engine, profile, seed);
  player.note = std::move(note);
  while (!player.lost() && player.seconds() < limitSeconds) player.Frame();
  return {player.seconds(), player.coins()};
}

}  // namespace meme::players
