// The runner's score: physics steps counted while the hero lives; the HUD shows `result` / 10.
#pragma once

#include "ui/ui.h"

namespace meme {

class Player;

class Score : public Component {
  MEME_COMPONENT(Score)
 public:
  void Start() override;
  void FixedUpdate() override;

  MEME_REQUIRED(Ref<Text>, scoreText);
  MEME_STATE(Ref<Player>, player);
  MEME_STATE(int32_t, playerHp) = 0;
  MEME_STATE(int32_t, numbers) = 0;
  MEME_STATE(int32_t, result) = 0;
};

}  // namespace meme
