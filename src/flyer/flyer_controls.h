// The flyer's keyboard: Space, Up or W held is the flap control (as holding a finger on the play
// field is); Escape (or a phone's back button) pauses, and on the pause screen resumes. A key
// pressed while the game stands still does not flap; a release always reaches the hero, so a key let
// go during the pause does not leave it climbing.
#pragma once

#include "platform/scene.h"

namespace meme {

class PlayerL2;
class MainL2;

class FlyerKeyboard : public Component {
  MEME_COMPONENT(FlyerKeyboard)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Update() override;

  Ref<PlayerL2> player;
  Ref<MainL2> main;
  Ref<GameObject> pauseScreen;

 private:
  bool flapping_ = false;
};

}  // namespace meme
