// The shooter's run controller: puts the active hero's picture on the hero, writes the HUD
// (health, coins, kills), pauses (also when the window loses its focus), resumes and restarts,
// and ends the run (`Lose`): the run's coins go to the player's balance, a lose sound is chosen by
// the score and the record "recordScoreL3" rises. The shooter never speeds up and always resumes
// at time scale 1; the shared rules are the run session's (flow/run_session.h).
#pragma once

#include <vector>

#include "flow/run_session.h"
#include "platform/ui.h"
#include "progress/keys.h"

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
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<MainL3>& ops);
  void Start() override;
  void Update() override;

  void PauseOn();
  void PauseOff();
  void ReloadLvl();
  void Lose();

  bool ended() const { return session_.ended(); }

  Ref<PlayerL3> playerL3;
  Ref<Text> heartsL3;
  Ref<Text> coinTextL3;
  Ref<Text> scoreTextL3;
  Ref<GameObject> pauseScreen;
  Ref<GameObject> loseScreen;
  Ref<SoundEffectorL3> soundEffectorL3;
  Ref<Text> coinTextL3ToLoseScreen;
  Ref<Text> recordTextL3ToLoseScreen;
  Ref<Text> scoreTextL3ToLoseScreen;
  std::vector<Sprite> generalListHeroesL3;

 private:
  RunObjects Objects() const;
  void PlayLoseSound(int sound);

  RunSession session_{kShooterRun};
};

}  // namespace meme
