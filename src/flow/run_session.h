// What the run controllers of the three mini-games (`Main`, `MainL2`, `MainL3`) share: the life of
// one run, from the scene's start to the lose screen.
//
// A controller HOLDS one `RunSession` as a member, built from its game's `RunRules` (the few ways
// in which the three games differ), and forwards its hooks and public operations to it. The session
// keeps no references into the scene: each call takes the controller itself (for its scene and
// engine) and the controller's own fields, gathered into a `RunObjects`. So the
// controller's fields keep their names and their places in the scene file, and a copied controller
// (a template instantiated) needs nothing remapped.
//
// The order of the steps inside each operation is the order the game relies on: see each operation.
//
// The three games' rules (each game defines its own constant beside its controller):
//   runner  "recordScore"    no seed  speeds up  resumes at the scale reached  hero off at the end
//           record = result / 10   lose sounds from 700 and 1000 (physics steps)
//   flyer   "recordScoreL2"  seeded   speeds up  resumes at the scale reached  hero left alone
//           record = score         lose sounds from 1 and 3
//   shooter "recordScoreL3"  seeded   no speed-up  resumes at 1                hero off at the end
//           record = score         lose sounds from 3
//
// A flyer controller, as a sketch:
//
//   inline constexpr RunRules kFlyerRun{.recordKey = progress::kRecordScoreL2, .seedsRecord = true,
//                                       .speedsUp = true, .resumesAtReachedScale = true,
//                                       .heroOffWhenOver = false,
//                                       .loseSounds = {.count = 3, .from = {1, 3}}};
//
//   class MainL2 : public Component {
//     ...
//     void Start() override { session_.Start(*this, playerL2.get(), generalListHeroesL2); }
//     void Update() override {
//       ShowNumber(coinTextL2, playerL2 ? playerL2->GetCoinsL2() : 0);
//       if (session_.FocusLost(*this)) PauseOn();
//     }
//     void FixedUpdate() override { session_.SpeedUp(*this, accelerationTime); }
//     void PauseOn() { session_.PauseOn(*this, Objects()); }
//     void PauseOff() { session_.PauseOff(*this, Objects(), accelerationTime); }
//     void ReloadLvl() { session_.ReloadLvl(*this, Objects()); }
//     void Lose() {
//       const int32_t score = scoreL2 ? scoreL2->GetScoreL2() : 0;
//       session_.Lose(*this, Objects(),
//                     {.coins = playerL2 ? playerL2->GetCoinsL2() : 0, .score = score,
//                      .coinLabel = coinTextL2ToLoseScreen.get(), ...,
//                      .scoreText = scoreL2 && scoreL2->scoreText ? scoreL2->scoreText->text : ""},
//                     [&](int sound) { ... PlayLoseSoundLoserL2 / PlayLoseSoundL2 / PlayLoseSoundCoolL2 });
//     }
//     RunObjects Objects() { return {playerL2.get(), pauseScreen.get(), loseScreen.get()}; }
//    private:
//     RunSession session_{kFlyerRun};
//   };
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/run_results.h"  // kAccelerationStep, kAccelerationLimit, RaiseRecord, ShowNumber
#include "core/reflection.h"

namespace meme {

class Engine;
class GameObject;
class Text;

// Which of a game's lose sounds a run's score earns: sound 0 below `from[0]`, sound 1 from
// `from[0]` up to below `from[1]`, and so on. `count` sounds (1 to kMax), `count - 1` thresholds in
// ascending order.
struct LoseSounds {
  static constexpr int kMax = 3;
  int count = 1;
  std::array<int32_t, kMax - 1> from{};

  int Choose(int32_t score) const;
};

// The ways in which one game's runs differ from the others'.
struct RunRules {
  std::string_view recordKey;          // the game's record in the progress store
  bool seedsRecord = false;            // the start-up writes 0 under recordKey when it is missing
  bool speedsUp = false;               // the time scale grows on every physics step (SpeedUp)
  bool resumesAtReachedScale = false;  // PauseOff resumes at the scale reached, otherwise at 1
  bool heroOffWhenOver = true;         // Lose switches the hero off and ReloadLvl on again
  bool pausesOnFocusLoss = true;       // FocusLost reports a lost window focus while running
  int32_t recordDivisor = 1;           // the record offered is the judged score / recordDivisor
  LoseSounds loseSounds;               // the lose sound by the judged score
};

// The controller's own scene fields that the session works on; any of them may be null (a hero
// that has already removed itself, a scene without a pause screen).
struct RunObjects {
  Component* hero = nullptr;  // the hero's component, switched off while paused or over
  GameObject* pauseScreen = nullptr;
  GameObject* loseScreen = nullptr;
};

// What a run's end shows and banks, read by the controller from its game's hero and score.
struct RunOutcome {
  int32_t coins = 0;  // the hero's coins of this run: banked and shown
  int32_t score = 0;  // the score that chooses the lose sound and, divided, is offered as the record
  Text* coinLabel = nullptr;
  Text* recordLabel = nullptr;
  Text* scoreLabel = nullptr;
  std::string scoreText{};  // what the lose screen's score label shows
};

// The pictures of the menu's roster in its order, "hero/N" for entry N of assets/heroes.json: the
// list through which "ActiveHero" chooses the hero of a run. Empty, with a log line, when the
// roster cannot be read.
std::vector<Sprite> RosterPictures(Engine& engine);

class RunSession {
 public:
  explicit RunSession(const RunRules& rules) : rules_(&rules) {}

  const RunRules& rules() const { return *rules_; }
  // True once Lose has ended this run (it then banks nothing more).
  bool ended() const { return ended_; }

  // At scene start: releases the global sound pause (a run left from its pause screen set it),
  // fills an empty `heroes` (the scene files leave the controller's list out) with RosterPictures,
  // puts the picture `heroes[ActiveHero]` on the sprite renderer of `hero`'s object when the store
  // has "ActiveHero" (an index outside the list is logged and the hero keeps the scene's picture),
  // and seeds the record key when the rules say so. The time scale is left alone: every way into a
  // run leaves it at 1.
  void Start(Component& controller, Component* hero, std::vector<Sprite>& heroes);

  // Every physics step, when the rules speed up: while the global time scale is at most
  // kAccelerationLimit, adds kAccelerationStep to `accelerationTime` and makes that the scale.
  // The engine runs no physics step at scale 0, so a paused or ended run stays frozen.
  void SpeedUp(Component& controller, float& accelerationTime);

  // Every frame: true when the window lost its focus this frame while the game runs (time scale
  // above 0) and the rules pause on it; the controller then calls its own PauseOn. A frozen game
  // stays as it is.
  bool FocusLost(Component& controller) const;
  static bool FocusLostWhileRunning(Engine& engine);

  // Scale 0, hero off, pause screen shown, sound paused; in this order.
  void PauseOn(Component& controller, const RunObjects& objects);
  // Scale back to `reachedScale` (the controller's accelerationTime) or 1 by the rules, hero on,
  // pause screen hidden, sound playing; in this order.
  void PauseOff(Component& controller, const RunObjects& objects, float reachedScale = 1.f);
  // Scale 1, hero on (when the rules switch it off at the end), then the active scene loads again.
  void ReloadLvl(Component& controller, const RunObjects& objects);

  // The end of the run, once: scale 0, hero off (by the rules), lose screen shown, the run's coins
  // into the coin label and onto "coins" and "CoinsEarned" (both written, also for 0), one lose
  // sound (`playLoseSound` with the index LoseSounds::Choose gives), the record raised to
  // score / recordDivisor when that is strictly greater, the stored record into the record label,
  // `scoreText` into the score label. A further call within the same run does nothing: a hero
  // that reports its end again does not bank its coins twice.
  void Lose(Component& controller, const RunObjects& objects, const RunOutcome& outcome,
            const std::function<void(int sound)>& playLoseSound);

 private:
  static void SetEnabled(Component* hero, bool on);

  const RunRules* rules_;
  bool ended_ = false;
};

}  // namespace meme
