// The runner's swipe area: a drag that starts mostly upwards jumps, mostly downwards crouches. The
// direction is judged once, from the drag's first movement; the rest of the drag does nothing.
#pragma once

#include "ui/ui.h"

namespace meme {

class Player;

class UISwipe : public Component {
  MEME_COMPONENT(UISwipe)
 public:
  void Start() override;
  void OnBeginDrag(const PointerEvent& e) override;

  MEME_STATE(Ref<Player>, player);
  MEME_STATE(bool, pauseOn) = false;
  MEME_STATE(Vec2, delta);
};

}  // namespace meme
