// The flyer's score: one point for every entry of an obstacle's score zone ("ScoreL2") into this
// object's trigger, shown on `scoreText` every frame. Each entry counts, a zone met twice twice.
#pragma once

#include "physics/physics.h"
#include "ui/ui.h"

namespace meme {

class ScoreL2 : public Component {
  MEME_COMPONENT(ScoreL2)
 public:
  static void Operations(OperationTable<ScoreL2>& ops);
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  int32_t GetScoreL2() { return score; }

  MEME_STATE(int32_t, score) = 0;
  MEME_REQUIRED(Ref<Text>, scoreText);
};

}  // namespace meme
