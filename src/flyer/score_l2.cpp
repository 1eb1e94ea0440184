/*
 * Counts score zones in the trigger callback and writes the count to the label every frame;
 * MainL2::Lose reads both.
 */
#include "flyer/score_l2.h"

#include "progress/currency.h"

namespace meme {

void ScoreL2::Operations(OperationTable<ScoreL2>& ops) { ops.Add("GetScoreL2", &ScoreL2::GetScoreL2); }

void ScoreL2::Start() { score = 0; }

void ScoreL2::Update() { scoreText->text = std::to_string(score); }

void ScoreL2::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().tag == "ScoreL2") score = progress::SaturatingAdd(score, 1);
}

}  // namespace meme
