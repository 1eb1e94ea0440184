// Hides `target` while any of `screens` is shown: a hint under a pause or lose window would show
// only its ends beside the window. It sits on an object that stays active (the canvas), since a
// hidden object runs no Update of its own.
#pragma once

#include <vector>

#include "core/reflection.h"

namespace meme {

class CoveredBy : public Component {
  MEME_COMPONENT(CoveredBy)
 public:
  void Update() override;

  MEME_REQUIRED(Ref<GameObject>, target);
  MEME_REQUIRED(std::vector<Ref<GameObject>>, screens);

 private:
  bool hidden_ = false;  // by this component: what it hid it shows again
};

}  // namespace meme
