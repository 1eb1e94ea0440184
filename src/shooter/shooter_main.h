// The shooter's run controller: puts the active hero's picture on the hero, writes the HUD
// (health, coins, kills), pauses (also when the window loses its focus), resumes and restarts,
// and ends the run (`Lose`): the run's coins go to the player's balance, a lose sound is chosen by
// the score and the record "recordScoreL3" rises. The shooter never speeds up and always resumes
// at time scale 1; the shared rules are the run session's (flow/run_session.h).
#pragma once

#include <vector>

#include "flow/run_session.h"
#include "progress/keys.h"
#include "ui/ui.h"

namespace meme {

class PlayerL3;
class SoundEffectorL3;

// Kills from which the cool lose sound plays instead of the loser's.
inline constexpr RunRules kShooterRun{.recordKey = progress::kRecordScoreL3,
                                      .seedsRecord = true,
                                      .speedsUp = false,
                                      .resumesAtReachedScale = false,
                                      .heroOffWhenOver = true,
                                      .loseSounds = {.count = 2, .from = {3}}};

class MainL3 : public Component {
  MEME_COMPONENT(MainL3)
 public:
  static void Operations(OperationTable<MainL3>& ops);
  void Start() override;
  void Update() override;

  void PauseOn();
  void PauseOff();
  void ReloadLvl();
  void Lose();

  bool ended() const { return session_.ended(); }

  MEME_REQUIRED(Ref<PlayerL3>, playerL3);
  MEME_REQUIRED(Ref<Text>, heartsL3);
  MEME_REQUIRED(Ref<Text>, coinTextL3);
  MEME_REQUIRED(Ref<Text>, scoreTextL3);
  MEME_REQUIRED(Ref<GameObject>, pauseScreen);
  MEME_REQUIRED(Ref<GameObject>, loseScreen);
  MEME_REQUIRED(Ref<SoundEffectorL3>, soundEffectorL3);
  MEME_REQUIRED(Ref<Text>, coinTextL3ToLoseScreen);
  MEME_REQUIRED(Ref<Text>, recordTextL3ToLoseScreen);
  MEME_REQUIRED(Ref<Text>, scoreTextL3ToLoseScreen);
  MEME_CONFIG(std::vector<Sprite>, generalListHeroesL3);  // the roster's (RosterPictures) when left empty

 private:
  RunObjects Objects() const;
  void PlayLoseSound(int sound);

  RunSession session_{kShooterRun};
};

}  // namespace meme
