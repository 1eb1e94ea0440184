// The box on the open-box panel: the first action shakes it (State 1), the reveal opens it
// (State 2) and shows the hero, the next action closes the panel.
#pragma once

#include "render/rendering.h"

namespace meme {

class BoxManager;

class OpenBox : public Component {
  MEME_COMPONENT(OpenBox)
 public:
  static void Operations(OperationTable<OpenBox>& ops);
  void Start() override;

  void SetObject();
  void BMOpenBox();

  MEME_REQUIRED(Ref<Animator>, imageDescriptionAnim);
  MEME_REQUIRED(Ref<BoxManager>, boxManager);
  MEME_STATE(bool, keyPress) = false;

 private:
  MEME_STATE(Ref<Animator>, boxAnim);
};

}  // namespace meme
