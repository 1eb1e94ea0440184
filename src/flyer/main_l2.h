// The flyer's run controller: puts the active hero's picture on the hero, shows the run's coins,
// speeds the game up on every physics step, pauses, resumes and restarts, and ends the run (`Lose`):
// the run's coins go to the player's balance, a lose sound is chosen by the score and the record
// "recordScoreL2" rises. The hero removes its own object before it reports the end, so the controller
// never switches it off there.
#pragma once

#include <vector>

#include "platform/rendering.h"
#include "platform/ui.h"

namespace meme {

class PlayerL2;
class ScoreL2;
class SoundEffectorL2;

class MainL2 : public Component {
  MEME_COMPONENT(MainL2)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<MainL2>& ops);
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void PauseOn();
  void PauseOff();
  void ReloadLvl();
  void Lose();

  // Scores from which the middle and the high lose sound play (below the first: the loser's one).
  static constexpr int32_t kMiddleScore = 1;
  static constexpr int32_t kHighScore = 3;

  Ref<SoundEffectorL2> soundEffectorL2;
  Ref<PlayerL2> playerL2;
  Ref<ScoreL2> scoreL2;
  Ref<GameObject> pauseScreen;
  Ref<GameObject> loseScreen;
  Ref<Text> coinTextL2;
  Ref<Text> coinTextL2ToLoseScreen;
  Ref<Text> recordTextL2ToLoseScreen;
  Ref<Text> scoreTextL2ToLoseScreen;
  float accelerationTime = 1.f;
  std::vector<Sprite> generalListHeroesL2;

 private:
  // What every run controller does the same way; kept apart so that it reads like the rule.
  void ReleaseSoundPause();
  void ShowActiveHero();
  void CreateRecordKey();
  void SpeedUp();
  void SetHeroEnabled(bool on);
  bool EndOnce();
  void PlayLoseSound(int32_t score);

  // The run ends once: a second report banks nothing and judges the record no more.
  bool runEnded_ = false;
};

}  // namespace meme
