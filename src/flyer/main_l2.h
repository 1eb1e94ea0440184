// The flyer's run controller: puts the active hero's picture on the hero, shows the run's coins,
// speeds the game up on every physics step, pauses, resumes and restarts, and ends the run (`Lose`):
// the run's coins go to the player's balance, a lose sound is chosen by the score and the record
// "recordScoreL2" rises. The hero removes its own object before it reports the end, so the controller
// never switches it off there.
#pragma once

#include <vector>

#include "flow/run_session.h"
#include "progress/keys.h"
#include "render/rendering.h"
#include "ui/ui.h"

namespace meme {

class PlayerL2;
class ScoreL2;
class SoundEffectorL2;

// The score counts obstacles passed: the loser's sound below 1, the middle one from 1, the cool one
// from 3. The flyer creates its own record on its first run.
inline constexpr RunRules kFlyerRun{.recordKey = progress::kRecordScoreL2,
                                    .seedsRecord = true,
                                    .speedsUp = true,
                                    .resumesAtReachedScale = true,
                                    .heroOffWhenOver = false,
                                    .loseSounds = {.count = 3, .from = {1, 3}}};

class MainL2 : public Component {
  MEME_COMPONENT(MainL2)
 public:
  static void Operations(OperationTable<MainL2>& ops);
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void PauseOn();
  void PauseOff();
  void ReloadLvl();
  void Lose();

  MEME_REQUIRED(Ref<SoundEffectorL2>, soundEffectorL2);
  MEME_REQUIRED(Ref<PlayerL2>, playerL2);  // reads null once the hero has crashed (it destroys itself)
  MEME_REQUIRED(Ref<ScoreL2>, scoreL2);
  MEME_REQUIRED(Ref<GameObject>, pauseScreen);
  MEME_REQUIRED(Ref<GameObject>, loseScreen);
  MEME_REQUIRED(Ref<Text>, coinTextL2);
  MEME_REQUIRED(Ref<Text>, coinTextL2ToLoseScreen);
  MEME_REQUIRED(Ref<Text>, recordTextL2ToLoseScreen);
  MEME_REQUIRED(Ref<Text>, scoreTextL2ToLoseScreen);
  MEME_STATE(float, accelerationTime) = 1.f;
  MEME_CONFIG(std::vector<Sprite>, generalListHeroesL2);  // the roster's (RosterPictures) when left empty

 private:
  RunObjects Objects() const;
  void PlayLoseSound(int sound);

  RunSession session_{kFlyerRun};
};

}  // namespace meme
