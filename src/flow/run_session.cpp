/*
 * Carries a run from its start through pauses to the lose screen, taking the differences between
 * games from the rules. The time scale is the state the operations share: 0 means paused or over,
 * and the speed-up, the focus check and the pause calls read or set it. The session itself
 * remembers only its rules and whether the run has ended. Nothing here clears that flag, so
 * another run needs a new session.
 */
#include "flow/run_session.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/asset_file.h"
#include "engine/engine.h"
#include "flow/run_results.h"
#include "progress/currency.h"
#include "progress/keys.h"
#include "render/rendering.h"

namespace meme {

int LoseSounds::Choose(int32_t score) const {
  // The clamp keeps the loop inside `from`, whatever `count` says. With 3 sounds and thresholds 1
  // and 3, a score of 2 passes the first, stops at the second and gives sound 1.
  const int sounds = std::clamp(count, 1, kMax);
  int sound = 0;
  while (sound + 1 < sounds && score >= from[static_cast<size_t>(sound)]) ++sound;
  return sound;
}

std::vector<Sprite> RosterPictures(Engine& engine) {
  const auto text = ReadAssetFile(engine.assets().root / "heroes.json");
  // The `false` turns off exceptions: broken text comes back as a discarded value, so it ends at
  // the same check below as a missing file.
  const nlohmann::json roster = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  const auto heroes = roster.is_object() ? roster.find("heroes") : roster.end();
  if (heroes == roster.end() || !heroes->is_array()) {
    engine.log().Line("heroes.json holds no roster: every run keeps the scene's own hero picture");
    return {};
  }
  std::vector<Sprite> pictures;
  // The entries' contents are not read; position alone names the picture.
  for (size_t i = 0; i < heroes->size(); ++i) pictures.push_back({"hero/" + std::to_string(i)});
  return pictures;
}

void RunSession::SetEnabled(Component* hero, bool on) {
  if (hero) hero->enabled = on;
}

void RunSession::Start(Component& controller, Component* hero, std::vector<Sprite>& heroes) {
  Engine& engine = controller.scene().engine();
  if (engine.audio().paused()) engine.audio().SetPaused(false);
  if (heroes.empty()) heroes = RosterPictures(engine);
  ProgressStore& store = engine.store();
  if (store.HasKey(progress::kActiveHero)) {
    const int32_t active = store.GetInt(progress::kActiveHero);
    // With three pictures, 0 to 2 are accepted; an empty list turns every index away, so the
    // access below stays in range.
    if (active < 0 || active >= static_cast<int32_t>(heroes.size()))
      engine.log().Line("ActiveHero " + std::to_string(active) +
                        " has no picture here; the hero keeps its own");
    else if (SpriteRenderer* picture = hero ? hero->gameObject().GetComponent<SpriteRenderer>() : nullptr)
      picture->sprite = heroes[static_cast<size_t>(active)];
  }
  if (rules_->seedsRecord && !store.HasKey(rules_->recordKey)) store.SetInt(rules_->recordKey, 0);
}

void RunSession::SpeedUp(Component& controller, float& accelerationTime) {
  if (!rules_->speedsUp) return;
  FrameClock& time = controller.scene().engine().time();
  // The scale is tested before the step is added, so the last step may land just above the limit.
  // The sum lives in `accelerationTime`, not in the clock, because a pause sets the clock to 0.
  if (time.timeScale() <= kAccelerationLimit) {
    accelerationTime += kAccelerationStep;
    time.SetTimeScale(accelerationTime);
  }
}

bool RunSession::FocusLostWhileRunning(Engine& engine) {
  // Without the scale test, losing the focus on the lose screen would also ask for a pause.
  return engine.input().focusLostThisFrame() && engine.time().timeScale() > 0.f;
}

bool RunSession::FocusLost(Component& controller) const {
  return rules_->pausesOnFocusLoss && FocusLostWhileRunning(controller.scene().engine());
}

void RunSession::PauseOn(Component& controller, const RunObjects& objects) {
  Engine& engine = controller.scene().engine();
  engine.time().SetTimeScale(0.f);
  SetEnabled(objects.hero, false);
  if (objects.pauseScreen) objects.pauseScreen->SetActive(true);
  engine.audio().SetPaused(true);
}

void RunSession::PauseOff(Component& controller, const RunObjects& objects, float reachedScale) {
  Engine& engine = controller.scene().engine();
  engine.time().SetTimeScale(rules_->resumesAtReachedScale ? reachedScale : 1.f);
  SetEnabled(objects.hero, true);
  if (objects.pauseScreen) objects.pauseScreen->SetActive(false);
  engine.audio().SetPaused(false);
}

void RunSession::ReloadLvl(Component& controller, const RunObjects& objects) {
  Engine& engine = controller.scene().engine();
  // Start leaves the time scale alone, so the 0 set by Lose or PauseOn has to be undone here.
  engine.time().SetTimeScale(1.f);
  if (rules_->heroOffWhenOver) SetEnabled(objects.hero, true);
  // A scene file that went bad meanwhile is logged by the engine, and the run stays on its screen.
  (void)engine.LoadSceneNow(controller.scene().name());
}

void RunSession::Lose(Component& controller, const RunObjects& objects, const RunOutcome& outcome,
                      const std::function<void(int sound)>& playLoseSound) {
  if (ended_) return;
  // Set before any other step, so that a call coming back in through `playLoseSound` already finds
  // the run closed.
  ended_ = true;
  Engine& engine = controller.scene().engine();
  ProgressStore& store = engine.store();
  engine.time().SetTimeScale(0.f);
  if (rules_->heroOffWhenOver) SetEnabled(objects.hero, false);
  if (objects.loseScreen) objects.loseScreen->SetActive(true);
  ShowNumber(outcome.coinLabel, outcome.coins);
  const int32_t divisor = rules_->recordDivisor > 0 ? rules_->recordDivisor : 1;
  int32_t record = 0;
  {
    const ProgressStore::Action bank(store);  // the run's coins and its record land together
    progress::GainCoins(store, outcome.coins);
    if (playLoseSound) playLoseSound(rules_->loseSounds.Choose(outcome.score));
    // Integer division drops the rest: a score of 1234 with divisor 10 offers 123, though the
    // sound was chosen by 1234.
    record = RaiseRecord(store, rules_->recordKey, outcome.score / divisor);
  }
  ShowNumber(outcome.recordLabel, record);
  if (outcome.scoreLabel) outcome.scoreLabel->text = outcome.scoreText;
}

}  // namespace meme
