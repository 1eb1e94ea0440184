/*
 * Runs the flyer by handing each event to its RunSession, along with this component and the
 * objects to switch, under the rules in kFlyerRun. The frame and physics callbacks show the coins
 * and raise the speed, and the hero itself calls Lose when it crashes.
 */
#include "flyer/main_l2.h"

#include "engine/engine.h"
#include "flow/run_results.h"
#include "flyer/player_l2.h"
#include "flyer/score_l2.h"
#include "flyer/sound_effector_l2.h"

namespace meme {

void MainL2::Operations(OperationTable<MainL2>& ops) {
  ops.Add("PauseOn", &MainL2::PauseOn);
  ops.Add("PauseOff", &MainL2::PauseOff);
  ops.Add("ReloadLvl", &MainL2::ReloadLvl);
  ops.Add("Lose", &MainL2::Lose);
}

RunObjects MainL2::Objects() const { return {playerL2.get(), pauseScreen.get(), loseScreen.get()}; }

void MainL2::Start() { session_.Start(*this, playerL2.get(), generalListHeroesL2); }

void MainL2::Update() {
  // Once the hero reads null the label is left alone, so it keeps the last number shown.
  if (PlayerL2* hero = playerL2.get()) ShowNumber(coinTextL2, hero->GetCoinsL2());
  if (session_.FocusLost(*this)) PauseOn();
}

// The run speeds up from the hero's first press on, when the pillars start to come.
void MainL2::FixedUpdate() {
  // Only a hero that exists and has not flown holds the speed back; with a null hero the call
  // below still runs.
  if (const PlayerL2* hero = playerL2.get(); hero && !hero->hasFlown) return;
  session_.SpeedUp(*this, accelerationTime);
}

void MainL2::PauseOn() { session_.PauseOn(*this, Objects()); }

void MainL2::PauseOff() { session_.PauseOff(*this, Objects(), accelerationTime); }

void MainL2::ReloadLvl() { session_.ReloadLvl(*this, Objects()); }

void MainL2::Lose() {
  const RunOutcome outcome{.coins = playerL2 ? playerL2->GetCoinsL2() : 0,
                           .score = scoreL2->GetScoreL2(),
                           .coinLabel = coinTextL2ToLoseScreen.get(),
                           .recordLabel = recordTextL2ToLoseScreen.get(),
                           .scoreLabel = scoreTextL2ToLoseScreen.get(),
                           .scoreText = scoreL2->scoreText->text};
  // The session hands back a sound index, which the lambda turns into one of this scene's clips.
  session_.Lose(*this, Objects(), outcome, [this](int sound) { PlayLoseSound(sound); });
}

void MainL2::PlayLoseSound(int sound) {
  // Low, middle and high score, in the order of kFlyerRun's lose sounds.
  static constexpr AudioClip SoundEffectorL2::*kLoseClips[] = {
      &SoundEffectorL2::loseSoundLoserL2, &SoundEffectorL2::loseSoundL2, &SoundEffectorL2::loseSoundCoolL2};
  // The index is used unchecked below, so a bound added to kFlyerRun without a clip here must stop
  // the build.
  static_assert(std::size(kLoseClips) == kFlyerRun.loseSounds.count);
  soundEffectorL2->Play(kLoseClips[sound]);
}

}  // namespace meme
