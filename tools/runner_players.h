// Scripted runner players that see what a person sees: only what is inside the camera's view, where
// it is on the screen and how it moves there. Each makes the right move for each hazard (jump a crate
// or a walker, duck under a duct, duck or jump a bullet aimed at it) at the moment that would pass it
// with the most room, and then carries it out a reaction time late. A new player reacts 250 ms late
// (±60 ms) and never fires; an attentive one reacts in 120 ms (±60 ms) and holds the fire button.
// The game is the same on every run; the seed only draws the players' reaction times.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "physics/physics.h"
#include "render/rendering.h"
#include "runner/bullets.h"
#include "runner/gun.h"
#include "runner/movers.h"
#include "runner/player.h"
#include "runner/runner_controls.h"
#include "tools/players.h"

namespace meme::players {

struct Profile {
  const char* name;
  double reaction;  // real seconds from the moment a move is due until it is made
  double noise;     // ± real seconds around it, drawn for every move
  bool fires;       // holds the fire button for the whole run
  bool moves = true;
};

inline constexpr Profile kNewPlayer{"new", 0.25, 0.06, false};
inline constexpr Profile kAttentivePlayer{"attentive", 0.12, 0.06, true};
inline constexpr Profile kIdlePlayer{"idle", 0.0, 0.0, false, false};

enum class Kind { Crate, Duct, Walker, Bullet };

// One thing on the screen: what it is, where (world units; the camera maps them linearly to the
// screen) and its collider's half size.
struct Seen {
  Handle id;
  Kind kind;
  Vec2 position;
  Vec2 half;
};

class RunnerPlayer {
 public:
  RunnerPlayer(Engine& engine, const Profile& profile, uint32_t seed)
      : engine_(engine), profile_(profile), random_(seed) {
    Scene& s = *engine.scene();
    hero_ = s.FindObjectOfType<Player>();
    camera_ = s.FindObjectOfType<Camera>();
    if (const CrouchPose* pose = s.FindObjectOfType<CrouchPose>()) {
      standingHalf_ = pose->standingSize * 0.5f;
      standingOffset_ = pose->standingOffset;
      crouchedHalf_ = pose->crouchedSize * 0.5f;
      crouchedOffset_ = pose->crouchedOffset;
    }
    if (hero_) {
      const GameObject& h = hero_->gameObject();
      if (const Animator* anim = h.GetComponent<Animator>())
        for (const AnimationState& state : anim->states)
          if (state.parameter == Player::kStateParameter && state.value == Player::kCrouched)
            crouchSeconds_ = state.duration;
      if (const Rigidbody2D* body = h.GetComponent<Rigidbody2D>()) {
        jumpSpeed_ = hero_->jumpHeight / body->mass;
        gravity_ = 9.81f * body->gravityScale;
      }
    }
    if (profile.fires)
      if (Gun* gun = s.FindObjectOfType<Gun>()) gun->OnButtonDown();
  }

  // One frame: look at the screen, plan the moves that are now due, make those whose time has come.
  void Frame() {
    now_ += kFrame;
    if (profile_.moves) Plan(Look());
    while (!queue_.empty() && queue_.begin()->first <= now_) {
      if (queue_.begin()->second)
        hero_->OnJumpButtonDown();
      else
        hero_->Crouching();
      queue_.erase(queue_.begin());
    }
    engine_.Frame(kFrame);
    if (hero_ && onHit && hero_->GetHearts() < hearts_ && now_ > kFrame) onHit(now_, last_);
    if (hero_) hearts_ = hero_->GetHearts();
    if (hero_) coins_ = hero_->GetCoins();
  }

  // Called after each frame in which the hero lost health, with what was on the screen.
  std::function<void(double, const std::vector<Seen>&)> onHit;

  // Health is set at the first frame.
  bool lost() const {
    return !hero_ || (now_ > 0.0 && (engine_.time().timeScale() <= 0.f || hero_->GetHearts() <= 0));
  }
  double seconds() const { return now_; }
  int32_t coins() const { return coins_; }

  static constexpr double kFrame = 1.0 / 60.0;

 private:
  std::vector<Seen> Look() const {
    std::vector<Seen> out;
    if (!camera_) return out;
    const auto [lo, hi] = camera_->ViewBounds();
    for (const auto& o : engine_.scene()->objects()) {
      if (o->isTemplate() || o->destroyed() || !o->activeInHierarchy()) continue;
      const SpriteRenderer* sprite = o->GetComponent<SpriteRenderer>();
      if (!sprite) continue;
      const Vec2 p = o->position(), h = sprite->WorldSize() * 0.5f;
      if (p.x + h.x < lo.x || p.x - h.x > hi.x || p.y + h.y < lo.y || p.y - h.y > hi.y) continue;
      Kind kind;
      if (o->GetComponent<MoveLet>())
        kind = Kind::Crate;
      else if (o->GetComponent<MoveVentilation>())
        kind = Kind::Duct;
      else if (o->GetComponent<MoveEnemyT2>())
        kind = Kind::Walker;
      else if (const Bullet* b = o->GetComponent<Bullet>(); b && b->enemyBullet)
        kind = Kind::Bullet;
      else
        continue;
      Vec2 half{0.12f, 0.12f};
      if (const BoxCollider2D* box = o->GetComponent<BoxCollider2D>()) half = box->size * 0.5f;
      out.push_back({o->handle(), kind, p, half});
    }
    return out;
  }

  void Plan(const std::vector<Seen>& seen) {
    const float k = std::max(0.05f, engine_.time().timeScale());
    for (const Seen& s : seen) {
      if (planned_.count(Key(s.id))) continue;
      const Seen* before = Previous(s.id);
      if (!before) continue;  // one sight gives no speed yet
      const Vec2 velocity = (s.position - before->position) / static_cast<float>(kFrame);
      std::optional<bool> move =
          s.kind == Kind::Bullet ? DueForBullet(s, velocity, k) : DueForObstacle(s, velocity, k);
      if (!move) continue;
      planned_.insert(Key(s.id));
      std::uniform_real_distribution<double> jitter(-profile_.noise, profile_.noise);
      queue_.emplace(now_ + profile_.reaction + jitter(random_), *move);
    }
    last_ = seen;
  }

  // true: jump now; false: duck now; nothing: not yet.
  std::optional<bool> DueForObstacle(const Seen& s, Vec2 velocity, float k) const {
    const float closing = -velocity.x;
    if (closing <= 0.1f) return std::nullopt;
    const Vec2 hero = hero_->gameObject().position();
    const float gap = (s.position.x - s.half.x) - (hero.x + standingHalf_.x);
    if (gap < -s.half.x) return std::nullopt;  // already passing
    const float contact = gap / closing;       // real seconds until it touches
    const float passing = (2.f * s.half.x + 2.f * standingHalf_.x) / closing;  // and while it does
    if (s.kind == Kind::Duct) {
      const float lead = 0.5f * (crouchSeconds_ / k - passing);
      return contact <= lead ? std::optional<bool>(false) : std::nullopt;
    }
    // Jump: centre the passing in the time the feet are above the obstacle's top.
    const float centre = jumpSpeed_ / gravity_;  // the apex: the clearance is centred on it
    const float lead = centre / k - 0.5f * passing;
    return contact <= lead ? std::optional<bool>(true) : std::nullopt;
  }

  // A bullet whose path meets the standing hero: duck if it then passes over the crouched hero,
  // else jump over it.
  std::optional<bool> DueForBullet(const Seen& s, Vec2 velocity, float k) const {
    const Vec2 hero = hero_->gameObject().position();
    const float r = 0.25f;
    auto meets = [&](Vec2 p, Vec2 offset, Vec2 half) {
      const Vec2 c = hero + offset;
      return std::abs(p.x - c.x) < half.x + r && std::abs(p.y - c.y) < half.y + r;
    };
    float hit = -1.f;
    for (float t = 0.f; t < 1.5f; t += 1.f / 120.f)
      if (meets(s.position + velocity * t, standingOffset_, standingHalf_)) {
        hit = t;
        break;
      }
    if (hit < 0.f) return std::nullopt;
    bool overCrouch = true;
    for (float t = 0.f; t < 1.5f && overCrouch; t += 1.f / 120.f)
      if (meets(s.position + velocity * t, crouchedOffset_, crouchedHalf_)) overCrouch = false;
    const float lead = overCrouch ? 0.5f * crouchSeconds_ / k : jumpSpeed_ / gravity_ / k;
    return hit <= lead ? std::optional<bool>(!overCrouch) : std::nullopt;
  }

  const Seen* Previous(Handle id) const {
    for (const Seen& s : last_)
      if (s.id == id) return &s;
    return nullptr;
  }
  static uint64_t Key(Handle h) { return (static_cast<uint64_t>(h.generation) << 32) | h.index; }

  Engine& engine_;
  Profile profile_;
  std::mt19937 random_;
  Player* hero_ = nullptr;
  const Camera* camera_ = nullptr;
  Vec2 standingHalf_{0.45f, 0.8f}, standingOffset_, crouchedHalf_{0.45f, 0.3f}, crouchedOffset_;
  float crouchSeconds_ = 0.75f, jumpSpeed_ = 10.f, gravity_ = 29.43f;
  double now_ = 0.0;
  int32_t hearts_ = 0, coins_ = 0;
  std::vector<Seen> last_;
  std::set<uint64_t> planned_;
  std::multimap<double, bool> queue_;  // when (real seconds) → jump (true) or duck (false)
};

// Plays the runner scene already loaded in `engine` until the hero loses or `limitSeconds` of real
// time have passed.
inline Run PlayRunner(Engine& engine, const Profile& profile, uint32_t seed, double limitSeconds,
                      std::function<void(double, const std::vector<Seen>&)> onHit = {}) {
  engine.time().SetTimeScale(1.f);  // as the lose screen's restart leaves it
  RunnerPlayer player(engine, profile, seed);
  player.onHit = std::move(onHit);
  while (!player.lost() && player.seconds() < limitSeconds) player.Frame();
  return {player.seconds(), player.coins()};
}

// The run's length in real seconds.
inline double PlayRun(Engine& engine, const Profile& profile, uint32_t seed, double limitSeconds,
                      std::function<void(double, const std::vector<Seen>&)> onHit = {}) {
  return PlayRunner(engine, profile, seed, limitSeconds, std::move(onHit)).seconds;
}

}  // namespace meme::players
