// The runner's score: physics steps counted while the hero lives; the HUD shows `result` / 10.
#pragma once

#include "platform/ui.h"

namespace meme {

class Player;

class Score : public Component {
  MEME_COMPONENT(Score)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;

  Ref<Text> scoreText;
  Ref<Player> player;
  int32_t playerHp = 0;
  int32_t numbers = 0;
  int32_t result = 0;
};

}  // namespace meme
