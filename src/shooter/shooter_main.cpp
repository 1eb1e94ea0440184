#include "shooter/shooter_main.h"

#include "flow/run_results.h"
#include "shooter/player_l3.h"
#include "shooter/sound_effector_l3.h"

namespace meme {

void MainL3::VisitFields(FieldVisitor& v) {
  v("playerL3", playerL3);
  v("heartsL3", heartsL3);
  v("coinTextL3", coinTextL3);
  v("scoreTextL3", scoreTextL3);
  v("pauseScreen", pauseScreen);
  v("loseScreen", loseScreen);
  v("soundEffectorL3", soundEffectorL3);
  v("coinTextL3ToLoseScreen", coinTextL3ToLoseScreen);
  v("recordTextL3ToLoseScreen", recordTextL3ToLoseScreen);
  v("scoreTextL3ToLoseScreen", scoreTextL3ToLoseScreen);
  v("generalListHeroesL3", generalListHeroesL3);
}

void MainL3::Operations(OperationTable<MainL3>& ops) {
  ops.Add("PauseOn", &MainL3::PauseOn);
  ops.Add("PauseOff", &MainL3::PauseOff);
  ops.Add("ReloadLvl", &MainL3::ReloadLvl);
  ops.Add("Lose", &MainL3::Lose);
}

RunObjects MainL3::Objects() const { return {playerL3.get(), pauseScreen.get(), loseScreen.get()}; }

void MainL3::Start() { session_.Start(*this, playerL3.get(), generalListHeroesL3); }

void MainL3::Update() {
  if (const PlayerL3* hero = playerL3.get()) {
    ShowNumber(heartsL3, hero->health);
    ShowNumber(coinTextL3, hero->coins);
    ShowNumber(scoreTextL3, hero->score);
  }
  if (session_.FocusLost(*this)) PauseOn();
}

void MainL3::PauseOn() { session_.PauseOn(*this, Objects()); }

void MainL3::PauseOff() { session_.PauseOff(*this, Objects()); }

void MainL3::ReloadLvl() { session_.ReloadLvl(*this, Objects()); }

void MainL3::Lose() {
  PlayerL3* hero = playerL3.get();
  const int32_t score = hero ? hero->GetScoreL3() : 0;
  const RunOutcome outcome{.coins = hero ? hero->GetCoinsL3() : 0,
                           .score = score,
                           .coinLabel = coinTextL3ToLoseScreen.get(),
                           .recordLabel = recordTextL3ToLoseScreen.get(),
                           .scoreLabel = scoreTextL3ToLoseScreen.get(),
                           .scoreText = std::to_string(score)};
  session_.Lose(*this, Objects(), outcome, [this](int sound) { PlayLoseSound(sound); });
}

void MainL3::PlayLoseSound(int sound) {
  // Low and high score, in the order of kShooterRun's lose sounds.
  static constexpr AudioClip SoundEffectorL3::*kLoseClips[] = {&SoundEffectorL3::loseSoundLoserL3,
                                                               &SoundEffectorL3::loseSoundCoolL3};
  static_assert(std::size(kLoseClips) == kShooterRun.loseSounds.count);
  if (SoundEffectorL3* sounds = soundEffectorL3.get()) sounds->Play(kLoseClips[sound]);
}

}  // namespace meme
