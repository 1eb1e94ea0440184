// The runner's run controller: puts the active hero's picture on the hero, writes the HUD, speeds
// the game up on every physics step, pauses (also when the window loses its focus), resumes and
// restarts, and ends the run (`Lose`): the run's coins go to the player's balance, a lose sound is
// chosen by the score and the record rises. The shared rules are the run session's (flow/); what
// is the runner's own is below: its HUD, the swipe area blocked while paused, and its score, judged
// in physics steps and recorded in tenths.
#pragma once

#include <vector>

#include "flow/run_session.h"
#include "progress/keys.h"
#include "render/rendering.h"
#include "ui/ui.h"

namespace meme {

class Player;
class Score;
class UISwipe;
class SoundEffectorRunner;

// `Score.result` counts physics steps; the HUD and the record show a tenth of it. The middle lose
// sound plays from 700 steps, the high one from 1000.
inline constexpr RunRules kRunnerRun{.recordKey = progress::kRecordScore,
                                     .seedsRecord = false,  // the menu's start-up creates it
                                     .speedsUp = true,
                                     .resumesAtReachedScale = true,
                                     .heroOffWhenOver = true,
                                     .recordDivisor = 10,
                                     .loseSounds = {.count = 3, .from = {700, 1000}}};

class Main : public Component {
  MEME_COMPONENT(Main)
 public:
  static void Operations(OperationTable<Main>& ops);
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void PauseOn();
  void PauseOff();
  void ReloadLvl();
  void Lose();

  MEME_REQUIRED(Ref<Player>, player);
  MEME_REQUIRED(Ref<Text>, coinText);
  MEME_REQUIRED(Ref<Text>, hearts);
  MEME_STATE(Ref<Score>, score);
  MEME_REQUIRED(Ref<GameObject>, PauseScreen);
  MEME_REQUIRED(Ref<GameObject>, LoseScreen);
  MEME_REQUIRED(Ref<Text>, coinTextToLoseScreen);
  MEME_REQUIRED(Ref<Text>, recordTextToLoseScreen);
  MEME_REQUIRED(Ref<Text>, scoreTextToLoseScreen);
  MEME_REQUIRED(Ref<UISwipe>, swipeUI);
  MEME_REQUIRED(Ref<SoundEffectorRunner>, soundEffectorRunner);
  MEME_STATE(float, accelerationTime) = 1.f;
  MEME_CONFIG(std::vector<Sprite>, generalListHeroes);  // the roster's (RosterPictures) when left empty

 private:
  RunObjects Objects() const;
  void SetSwipesBlocked(bool blocked);
  void PlayLoseSound(int sound);

  RunSession session_{kRunnerRun};
};

}  // namespace meme
