/*
 * Adds keyboard control, a hover before the first flap, a tilt and a crash effect to the flyer's
 * hero. The four components do not call each other; they work through the hero and its body, and
 * allow for the hero vanishing during the run.
 */
#include "flyer/flyer_controls.h"

#include "flow/game_keys.h"
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "flyer/main_l2.h"
#include "flyer/player_l2.h"

namespace meme {

void FlyerKeyboard::Update() {
  Engine& engine = scene().engine();
  const Input& in = engine.input();
  const bool running = engine.time().timeScale() > 0.f;
  // Leaving early keeps `flapping_` as it was, so a key released in this frame is still noticed in
  // a later one.
  if (ApplyPauseKey(engine, *pauseScreen, *main)) return;
  const bool held = AnyKeyHeld(in, {SDLK_SPACE, SDLK_UP, SDLK_w});
  PlayerL2* hero = player.get();
  // A key pressed during a pause and still held flaps once the game runs again.
  if (held && !flapping_ && running) {
    flapping_ = true;
    if (hero) hero->OnButtonDown();
  } else if (!held && flapping_) {
    flapping_ = false;
    if (hero) hero->OnButtonUp();
  }
}

void HoverUntilFirstFlap::Start() {
  Rigidbody2D* body = player->gameObject().GetComponent<Rigidbody2D>();
  if (!body) return;
  body_ = body;
  // Saved before it is zeroed, because Update gives this value back.
  gravityScale_ = body->gravityScale;
  body->SetGravityScale(0.f);
  waiting_ = true;
}

void HoverUntilFirstFlap::Update() {
  if (!waiting_ || !player || !player->hasFlown) return;
  waiting_ = false;
  if (Rigidbody2D* body = body_.get()) body->SetGravityScale(gravityScale_);
}

// Eased in game time, so that it stands still while the game does.
void TiltWithClimb::Update() {
  const float target = std::clamp(body->velocity().y * degreesPerSpeed, -limit, limit);
  const float dt = scene().engine().time().deltaTime();
  float& rotation = gameObject().visual.rotation;
  // The exponential keeps the easing independent of the frame rate: at 12 per second, a frame of
  // 1/60 s covers about 18 % of the remaining angle.
  rotation += (target - rotation) * (1.f - std::exp(-easePerSecond * dt));
}

void CrashPuff::Update() {
  if (shown_) return;
  const GameObject* h = hero.get();
  if (h && !h->destroyed()) {
    lastSeen_ = h->position();
    return;
  }
  shown_ = true;
  puff->SetPosition(lastSeen_);
  puff->SetActive(true);
}

}  // namespace meme
