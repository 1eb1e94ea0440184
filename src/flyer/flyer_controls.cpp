#include "flyer/flyer_controls.h"

#include "flyer/main_l2.h"
#include "flyer/player_l2.h"
#include "platform/engine.h"

namespace meme {

void FlyerKeyboard::VisitFields(FieldVisitor& v) {
  v("player", player);
  v("main", main);
  v("pauseScreen", pauseScreen);
}

void FlyerKeyboard::Update() {
  Engine& engine = scene().engine();
  const Input& in = engine.input();
  const bool running = engine.time().timeScale() > 0.f;
  if ((in.GetKeyDown(SDLK_ESCAPE) || in.GetKeyDown(SDLK_AC_BACK)) && main) {
    if (running)
      main->PauseOn();
    else if (pauseScreen && pauseScreen->activeSelf())
      main->PauseOff();
    return;
  }
  const bool held = in.GetKey(SDLK_SPACE) || in.GetKey(SDLK_UP) || in.GetKey(SDLK_w);
  PlayerL2* hero = player.get();
  if (held && !flapping_ && running) {
    flapping_ = true;
    if (hero) hero->OnButtonDown();
  } else if (!held && flapping_) {
    flapping_ = false;
    if (hero) hero->OnButtonUp();
  }
}

}  // namespace meme
