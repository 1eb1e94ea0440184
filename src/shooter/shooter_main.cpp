/*
 * Runs the shooter's session by joining the hero, the screens and the labels to the shared run
 * session. Start hands over the hero and the pictures, each Update copies the hero's numbers to
 * the HUD, and the pause, restart and lose calls pass the same set of objects on. Losing also
 * bundles the run's results with a callback that turns the chosen sound index into a clip.
 */
#include "shooter/shooter_main.h"

#include "flow/run_results.h"
#include "shooter/player_l3.h"
#include "shooter/sound_effector_l3.h"

namespace meme {

void MainL3::Operations(OperationTable<MainL3>& ops) {
  ops.Add("PauseOn", &MainL3::PauseOn);
  ops.Add("PauseOff", &MainL3::PauseOff);
  ops.Add("ReloadLvl", &MainL3::ReloadLvl);
  ops.Add("Lose", &MainL3::Lose);
}

RunObjects MainL3::Objects() const { return {playerL3.get(), pauseScreen.get(), loseScreen.get()}; }

void MainL3::Start() { session_.Start(*this, playerL3.get(), generalListHeroesL3); }

void MainL3::Update() {
  ShowNumber(heartsL3, playerL3->health);
  ShowNumber(coinTextL3, playerL3->coins);
  ShowNumber(scoreTextL3, playerL3->score);
  if (session_.FocusLost(*this)) PauseOn();
}

void MainL3::PauseOn() { session_.PauseOn(*this, Objects()); }

void MainL3::PauseOff() { session_.PauseOff(*this, Objects()); }

void MainL3::ReloadLvl() { session_.ReloadLvl(*this, Objects()); }

void MainL3::Lose() {
  const int32_t score = playerL3->GetScoreL3();
  const RunOutcome outcome{.coins = playerL3->GetCoinsL3(),
                           .score = score,
                           .coinLabel = coinTextL3ToLoseScreen.get(),
                           .recordLabel = recordTextL3ToLoseScreen.get(),
                           .scoreLabel = scoreTextL3ToLoseScreen.get(),
                           .scoreText = std::to_string(score)};
  session_.Lose(*this, Objects(), outcome, [this](int sound) { PlayLoseSound(sound); });
}

// A score of 2 gives index 0 and the loser's clip, a score of 3 gives index 1 and the cool one.
void MainL3::PlayLoseSound(int sound) {
  // Low and high score, in the order of kShooterRun's lose sounds.
  static constexpr AudioClip SoundEffectorL3::*kLoseClips[] = {&SoundEffectorL3::loseSoundLoserL3,
                                                               &SoundEffectorL3::loseSoundCoolL3};
  // A lose sound added to the rules without a clip here stops the build.
  static_assert(std::size(kLoseClips) == kShooterRun.loseSounds.count);
  soundEffectorL3->Play(kLoseClips[sound]);
}

}  // namespace meme
