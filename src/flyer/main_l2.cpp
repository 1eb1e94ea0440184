#include "flyer/main_l2.h"

#include "flow/run_results.h"
#include "flyer/player_l2.h"
#include "flyer/score_l2.h"
#include "flyer/sound_effector_l2.h"
#include "platform/engine.h"
#include "progress/currency.h"
#include "progress/keys.h"

namespace meme {

namespace keys = progress;

void MainL2::VisitFields(FieldVisitor& v) {
  v("soundEffectorL2", soundEffectorL2);
  v("playerL2", playerL2);
  v("scoreL2", scoreL2);
  v("pauseScreen", pauseScreen);
  v("loseScreen", loseScreen);
  v("coinTextL2", coinTextL2);
  v("coinTextL2ToLoseScreen", coinTextL2ToLoseScreen);
  v("recordTextL2ToLoseScreen", recordTextL2ToLoseScreen);
  v("scoreTextL2ToLoseScreen", scoreTextL2ToLoseScreen);
  v("accelerationTime", accelerationTime);
  v("generalListHeroesL2", generalListHeroesL2);
}

void MainL2::Operations(OperationTable<MainL2>& ops) {
  ops.Add("PauseOn", &MainL2::PauseOn);
  ops.Add("PauseOff", &MainL2::PauseOff);
  ops.Add("ReloadLvl", &MainL2::ReloadLvl);
  ops.Add("Lose", &MainL2::Lose);
}

void MainL2::Start() {
  ReleaseSoundPause();
  ShowActiveHero();
  CreateRecordKey();
}

void MainL2::Update() {
  if (PlayerL2* hero = playerL2.get()) ShowNumber(coinTextL2, hero->GetCoinsL2());
}

void MainL2::FixedUpdate() { SpeedUp(); }

void MainL2::PauseOn() {
  Engine& engine = scene().engine();
  engine.time().SetTimeScale(0.f);
  SetHeroEnabled(false);
  if (pauseScreen) pauseScreen->SetActive(true);
  engine.audio().SetPaused(true);
}

void MainL2::PauseOff() {
  Engine& engine = scene().engine();
  engine.time().SetTimeScale(accelerationTime);
  SetHeroEnabled(true);
  if (pauseScreen) pauseScreen->SetActive(false);
  engine.audio().SetPaused(false);
}

void MainL2::ReloadLvl() {
  Engine& engine = scene().engine();
  engine.time().SetTimeScale(1.f);
  engine.LoadSceneNow(scene().name());
}

void MainL2::Lose() {
  if (!EndOnce()) return;
  ProgressStore& store = scene().engine().store();
  scene().engine().time().SetTimeScale(0.f);
  if (loseScreen) loseScreen->SetActive(true);
  const int32_t runCoins = playerL2 ? playerL2->GetCoinsL2() : 0;
  ShowNumber(coinTextL2ToLoseScreen, runCoins);
  progress::GainCoins(store, runCoins);
  const int32_t score = scoreL2 ? scoreL2->GetScoreL2() : 0;
  PlayLoseSound(score);
  ShowNumber(recordTextL2ToLoseScreen, RaiseRecord(store, keys::kRecordScoreL2, score));
  if (scoreTextL2ToLoseScreen && scoreL2 && scoreL2->scoreText)
    scoreTextL2ToLoseScreen->text = scoreL2->scoreText->text;
}

void MainL2::ReleaseSoundPause() {
  AudioSystem& audio = scene().engine().audio();
  if (audio.paused()) audio.SetPaused(false);
}

void MainL2::ShowActiveHero() {
  Engine& engine = scene().engine();
  ProgressStore& store = engine.store();
  if (!store.HasKey(keys::kActiveHero)) return;
  const int32_t active = store.GetInt(keys::kActiveHero);
  SpriteRenderer* picture = playerL2 ? playerL2->gameObject().GetComponent<SpriteRenderer>() : nullptr;
  if (active < 0 || active >= static_cast<int32_t>(generalListHeroesL2.size()))
    engine.log().Line("ActiveHero " + std::to_string(active) +
                      " has no picture here; the hero keeps its own");
  else if (picture)
    picture->sprite = generalListHeroesL2[static_cast<size_t>(active)];
}

// The menu seeds the runner's record; the flyer seeds its own on its first run.
void MainL2::CreateRecordKey() {
  ProgressStore& store = scene().engine().store();
  if (!store.HasKey(keys::kRecordScoreL2)) store.SetInt(keys::kRecordScoreL2, 0);
}

void MainL2::SpeedUp() {
  FrameClock& time = scene().engine().time();
  if (time.timeScale() <= kAccelerationLimit) {
    accelerationTime += kAccelerationStep;
    time.SetTimeScale(accelerationTime);
  }
}

void MainL2::SetHeroEnabled(bool on) {
  if (PlayerL2* hero = playerL2.get()) hero->enabled = on;
}

bool MainL2::EndOnce() {
  if (runEnded_) return false;
  runEnded_ = true;
  return true;
}

void MainL2::PlayLoseSound(int32_t score) {
  SoundEffectorL2* sounds = soundEffectorL2.get();
  if (!sounds) return;
  if (score < kMiddleScore)
    sounds->PlayLoseSoundLoserL2();
  else if (score < kHighScore)
    sounds->PlayLoseSoundL2();
  else
    sounds->PlayLoseSoundCoolL2();
}

}  // namespace meme
