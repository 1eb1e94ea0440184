// The runner's run controller: puts the active hero's picture on the hero, writes the HUD, speeds
// the game up on every physics step, pauses, resumes and restarts, and ends the run (`Lose`): the
// run's coins go to the player's balance, a lose sound is chosen by the score and the record rises.
#pragma once

#include <vector>

#include "platform/rendering.h"
#include "platform/ui.h"

namespace meme {

class Player;
class Score;
class UISwipe;
class SoundEffectorRunner;

class Main : public Component {
  MEME_COMPONENT(Main)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<Main>& ops);
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void PauseOn();
  void PauseOff();
  void ReloadLvl();
  void Lose();

  // Scores (`Score.result`, physics steps) from which the middle and the high lose sound play.
  static constexpr int32_t kMiddleScore = 700;
  static constexpr int32_t kHighScore = 1000;

  Ref<Player> player;
  Ref<Text> coinText;
  Ref<Text> hearts;
  Ref<Score> score;
  Ref<GameObject> PauseScreen;
  Ref<GameObject> LoseScreen;
  Ref<Text> coinTextToLoseScreen;
  Ref<Text> recordTextToLoseScreen;
  Ref<Text> scoreTextToLoseScreen;
  Ref<UISwipe> swipeUI;
  Ref<SoundEffectorRunner> soundEffectorRunner;
  float accelerationTime = 1.f;
  std::vector<Sprite> generalListHeroes;

 private:
  void SetHeroEnabled(bool on);
  void PlayLoseSound(int32_t result);
  // The hero may report the end again after its health reached 0; a run is banked only once.
  bool runEnded_ = false;
};

}  // namespace meme
