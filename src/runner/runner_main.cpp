/*
 * Connects the runner's scene to the shared run session: start, pause, resume, restart and loss
 * are passed on to it, along with the hero and the two screens where it needs them. The speed-up
 * on physics steps and the resume work on the same `accelerationTime`. Added here are the hearts
 * and coins on the HUD, the swipe block and the choice of lose clips.
 */
#include "runner/runner_main.h"

#include "flow/run_results.h"
#include "runner/player.h"
#include "runner/score.h"
#include "runner/sound_effector_runner.h"
#include "runner/ui_swipe.h"

namespace meme {

void Main::Operations(OperationTable<Main>& ops) {
  ops.Add("PauseOn", &Main::PauseOn);
  ops.Add("PauseOff", &Main::PauseOff);
  ops.Add("ReloadLvl", &Main::ReloadLvl);
  ops.Add("Lose", &Main::Lose);
}

RunObjects Main::Objects() const { return {player.get(), PauseScreen.get(), LoseScreen.get()}; }

void Main::Start() {
  score = gameObject().GetComponent<Score>();
  session_.Start(*this, player.get(), generalListHeroes);
}

void Main::Update() {
  ShowNumber(hearts, player->GetHearts());
  ShowNumber(coinText, player->GetCoins());
  // Goes through PauseOn rather than straight to the session, so that the swipes are blocked as
  // well.
  if (session_.FocusLost(*this)) PauseOn();
}

void Main::FixedUpdate() { session_.SpeedUp(*this, accelerationTime); }

void Main::SetSwipesBlocked(bool blocked) { swipeUI->pauseOn = blocked; }

void Main::PauseOn() {
  session_.PauseOn(*this, Objects());
  SetSwipesBlocked(true);
}

void Main::PauseOff() {
  session_.PauseOff(*this, Objects(), accelerationTime);
  SetSwipesBlocked(false);
}

void Main::ReloadLvl() { session_.ReloadLvl(*this, Objects()); }

void Main::Lose() {
  // The lose screen shows the score exactly as the HUD does.
  const Text* shown = score ? score->scoreText.get() : nullptr;
  // Without a Score the outcome carries 0, no score label and an empty text; a Score without a
  // text still passes its result.
  const RunOutcome outcome{.coins = player->GetCoins(),
                           .score = score ? score->result : 0,
                           .coinLabel = coinTextToLoseScreen.get(),
                           .recordLabel = recordTextToLoseScreen.get(),
                           .scoreLabel = shown ? scoreTextToLoseScreen.get() : nullptr,
                           .scoreText = shown ? shown->text : std::string{}};
  // The session calls back with the index of a sound, which is used directly on `kLoseClips` and
  // so must be 0 to 2.
  session_.Lose(*this, Objects(), outcome, [this](int sound) { PlayLoseSound(sound); });
}

void Main::PlayLoseSound(int sound) {
  // Low, middle and high score, in the order of kRunnerRun's lose sounds.
  static constexpr AudioClip SoundEffectorRunner::*kLoseClips[] = {&SoundEffectorRunner::loseSoundLoser,
                                                                   &SoundEffectorRunner::loseSoundLoserTwo,
                                                                   &SoundEffectorRunner::loseSoundCool};
  // Stops the build when a sound is added to the rules without a clip here, or the reverse; the
  // order is not checked.
  static_assert(std::size(kLoseClips) == kRunnerRun.loseSounds.count);
  soundEffectorRunner->Play(kLoseClips[sound]);
}

}  // namespace meme
