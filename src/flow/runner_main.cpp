/*
 * Runs one round of the runner from scene start to lose screen. Start dresses the hero, Update
 * copies hearts and coins to the HUD, and FixedUpdate raises the game speed. That speed lives in
 * accelerationTime apart from the engine's time scale, because pausing sets the scale to 0 and
 * PauseOff needs the reached value back. Lose freezes the game, banks the coins and fills the lose
 * screen; ReloadLvl then starts afresh.
 */
#include "flow/runner_main.h"

#include "flow/run_results.h"
#include "platform/engine.h"
#include "progress/currency.h"
#include "progress/keys.h"
#include "runner/player.h"
#include "runner/score.h"
#include "runner/sound_effector_runner.h"
#include "runner/ui_swipe.h"

namespace meme {

namespace keys = progress;

void Main::VisitFields(FieldVisitor& v) {
  v("player", player);
  v("coinText", coinText);
  v("hearts", hearts);
  v("score", score);
  v("PauseScreen", PauseScreen);
  v("LoseScreen", LoseScreen);
  v("coinTextToLoseScreen", coinTextToLoseScreen);
  v("recordTextToLoseScreen", recordTextToLoseScreen);
  v("scoreTextToLoseScreen", scoreTextToLoseScreen);
  v("swipeUI", swipeUI);
  v("soundEffectorRunner", soundEffectorRunner);
  v("accelerationTime", accelerationTime);
  v("generalListHeroes", generalListHeroes);
}

void Main::Operations(OperationTable<Main>& ops) {
  ops.Add("PauseOn", &Main::PauseOn);
  ops.Add("PauseOff", &Main::PauseOff);
  ops.Add("ReloadLvl", &Main::ReloadLvl);
  ops.Add("Lose", &Main::Lose);
}

void Main::Start() {
  Engine& engine = scene().engine();
  // ReloadLvl leaves the audio as it is, so a restart from the pause screen gets its sound back
  // here.
  if (engine.audio().paused()) engine.audio().SetPaused(false);
  score = gameObject().GetComponent<Score>();
  ProgressStore& store = engine.store();
  if (!store.HasKey(keys::kActiveHero)) return;
  const int32_t active = store.GetInt(keys::kActiveHero);
  SpriteRenderer* picture = player ? player->gameObject().GetComponent<SpriteRenderer>() : nullptr;
  // The stored index is checked against this scene's own list; a number outside it is logged even
  // when there is no hero to dress.
  if (active < 0 || active >= static_cast<int32_t>(generalListHeroes.size())) {
    engine.log().Line("ActiveHero " + std::to_string(active) +
                      " has no picture here; the hero keeps its own");
  } else if (picture) {
    picture->sprite = generalListHeroes[active];
  }
}

void Main::Update() {
  if (!player) return;
  ShowNumber(hearts, player->GetHearts());
  ShowNumber(coinText, player->GetCoins());
}

void Main::FixedUpdate() {
  FrameClock& time = scene().engine().time();
  // The limit is tested before the step is added, so the last increase may end slightly above it.
  if (time.timeScale() <= kAccelerationLimit) {
    accelerationTime += kAccelerationStep;
    time.SetTimeScale(accelerationTime);
  }
}

void Main::SetHeroEnabled(bool on) {
  if (Player* p = player.get()) p->enabled = on;
}

void Main::PauseOn() {
  Engine& engine = scene().engine();
  engine.time().SetTimeScale(0.f);
  SetHeroEnabled(false);
  if (PauseScreen) PauseScreen->SetActive(true);
  engine.audio().SetPaused(true);
  if (swipeUI) swipeUI->pauseOn = true;
}

void Main::PauseOff() {
  Engine& engine = scene().engine();
  engine.time().SetTimeScale(accelerationTime);
  SetHeroEnabled(true);
  if (PauseScreen) PauseScreen->SetActive(false);
  engine.audio().SetPaused(false);
  if (swipeUI) swipeUI->pauseOn = false;
}

void Main::ReloadLvl() {
  Engine& engine = scene().engine();
  // Start does not touch the time scale, so without this a round restarted after PauseOn or Lose
  // would begin frozen at 0.
  engine.time().SetTimeScale(1.f);
  SetHeroEnabled(true);
  engine.LoadSceneNow(scene().name());
}

void Main::Lose() {
  // Must come before the coins are banked, or a second report would pay them again.
  if (runEnded_) return;
  runEnded_ = true;
  Engine& engine = scene().engine();
  ProgressStore& store = engine.store();
  engine.time().SetTimeScale(0.f);
  SetHeroEnabled(false);
  if (LoseScreen) LoseScreen->SetActive(true);
  const int32_t runCoins = player ? player->GetCoins() : 0;
  ShowNumber(coinTextToLoseScreen, runCoins);
  progress::GainCoins(store, runCoins);
  const int32_t result = score ? score->result : 0;
  PlayLoseSound(result);
  // The record is kept in tenths of the raw result, while PlayLoseSound gets it undivided: a
  // result of 1234 offers 123 as the record and plays the high sound.
  ShowNumber(recordTextToLoseScreen, RaiseRecord(store, keys::kRecordScore, result / 10));
  if (scoreTextToLoseScreen && score && score->scoreText)
    scoreTextToLoseScreen->text = score->scoreText->text;
}

void Main::PlayLoseSound(int32_t result) {
  SoundEffectorRunner* sounds = soundEffectorRunner.get();
  if (!sounds) return;
  // Each bound belongs to the higher sound: 699 plays the first, 700 the second and 1000 the
  // third.
  if (result < kMiddleScore)
    sounds->PlayloseSoundLoser();
  else if (result < kHighScore)
    sounds->PlayloseSoundLoserTwo();
  else
    sounds->PlayLoseSoundCool();
}

}  // namespace meme
