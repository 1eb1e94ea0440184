// The run session on its own: the speed-up's step, the pause key, the lose sounds and a controller
// with rules of its own (the three games' controllers are run_control_test.cpp's), the shared
// countdown, and the loading screens.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "flow/countdown.h"
#include "flow/loading_screens.h"
#include "flow/game_keys.h"
#include "flow/run_results.h"
#include "flow/run_session.h"
#include "progress/keys.h"
#include "test_world.h"

namespace meme::testing {
namespace {

// Exercises the pieces a run is made of, apart from the real games. RunSession is driven by
// OtherGameMain, a small component that forwards Start and FixedUpdate to it; OtherGame builds its
// scene, wires the pointers and then awakens it. The pause key, lose sound and countdown checks
// compare given inputs with listed results. Chooser builds a scene round a LoadingScreen, and its
// tests press a level and count frames until w.scene() names the new one.
TEST(RunControl, TheSpeedUpStepIsTheFloatJustAbove25Millionths) {
  // 2.5e-5 has no exact float: the nearest is 0x37D1B717, just below it, and the step is the next
  // one up. The bits are compared because EXPECT_FLOAT_EQ would accept either.
  uint32_t bits;
  std::memcpy(&bits, &kAccelerationStep, sizeof bits);
  EXPECT_EQ(bits, 0x37D1B718u);
}

// A controller with the flyer's differences: the record is seeded, the hero stays on at the end
// (it removed itself), three lose sounds from score 1 and 3, and resuming at 1, as the shooter does.
inline constexpr RunRules kOtherGame{.recordKey = progress::kRecordScoreL2,
                                     .seedsRecord = true,
                                     .speedsUp = true,
                                     .resumesAtReachedScale = false,
                                     .heroOffWhenOver = false,
                                     .loseSounds = {.count = 3, .from = {1, 3}}};

class OtherGameMain : public Component {
  MEME_COMPONENT(OtherGameMain)
 public:
  void Start() override { session.Start(*this, nullptr, heroes); }
  void FixedUpdate() override { session.SpeedUp(*this, accelerationTime); }
  RunObjects Objects() { return {hero, pauseScreen, loseScreen}; }

  RunSession session{kOtherGame};
  std::vector<Sprite> heroes;
  // The scale reached by speeding up, passed to SpeedUp and PauseOff. With resumesAtReachedScale
  // false, resuming sets 1 whatever this holds.
  float accelerationTime = 1.f;
  Component* hero = nullptr;
  GameObject* pauseScreen = nullptr;
  GameObject* loseScreen = nullptr;
};

struct OtherGame {
  explicit OtherGame(TestWorld& w) {
    Scene& s = w.NewScene();
    main = &s.CreateObject("Main").AddComponent<OtherGameMain>();
    main->hero = &s.CreateObject("Hero").AddComponent<Probe>();
    main->pauseScreen = &w.Hidden("PauseScreen");
    main->loseScreen = &w.Hidden("LoseScreen");
    // Comes last, after the pointers are set, so no hook can meet a null hero or screen.
    w.AwakenAll();
  }
  OtherGameMain* main;
};

// The time scale tells whether the game runs: a scale above 0, such as 0.5, turns the key into a
// pause. At 0 the key resumes only if the pause screen is shown; otherwise it would set a lost
// game going again behind its lose screen.
TEST(RunControl, ThePauseKeyPausesARunningGameAndResumesOnlyFromThePauseScreen) {
  struct Case {
    const char* what;
    SDL_Keycode key;  // 0: no key this frame
    float timeScale;
    bool pauseScreenShown;
    PauseKey asks;
  };
  const Case cases[] = {
      {"no key", 0, 1.f, false, PauseKey::None},
      {"Escape while running", SDLK_ESCAPE, 1.f, false, PauseKey::Pause},
      {"back button while running", SDLK_AC_BACK, 0.5f, false, PauseKey::Pause},
      {"Escape on the pause screen", SDLK_ESCAPE, 0.f, true, PauseKey::Resume},
      {"back button on the pause screen", SDLK_AC_BACK, 0.f, true, PauseKey::Resume},
      {"Escape while stood still elsewhere (the lose screen)", SDLK_ESCAPE, 0.f, false, PauseKey::None},
      {"another key on the pause screen", SDLK_SPACE, 0.f, true, PauseKey::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld w;
    w.NewScene();
    GameObject& pauseScreen = w.Hidden("PauseScreen");
    pauseScreen.SetActive(c.pauseScreenShown);
    w.engine().time().SetTimeScale(c.timeScale);
    Input& in = w.engine().input();
    if (c.key) in.KeyDown(c.key);
    in.BeginFrame();
    EXPECT_EQ(PauseKeyRequest(w.engine(), pauseScreen), c.asks);
  }
}

TEST(RunSession, LoseSoundsFollowTheScoreThresholds) {
  struct Case {
    LoseSounds sounds;
    int32_t score;
    int chosen;
  };
  // Choose counts the thresholds reached: for the runner 699 gives 0, 700 gives 1 and 1000 gives
  // 2. The value tooMany claims nine sounds but has two thresholds, and a score of 50 must still
  // give 2 and not an index beyond them.
  const LoseSounds runner{.count = 3, .from = {700, 1000}}, flyer{.count = 3, .from = {1, 3}},
      shooter{.count = 2, .from = {3}}, single{}, tooMany{.count = 9, .from = {1, 2}};
  const Case cases[] = {{runner, 699, 0}, {runner, 700, 1}, {runner, 999, 1},  {runner, 1000, 2},
                        {flyer, -4, 0},   {flyer, 0, 0},    {flyer, 2, 1},     {flyer, 3, 2},
                        {shooter, 2, 0},  {shooter, 3, 1},  {single, 5000, 0}, {tooMany, 50, 2}};
  for (const Case& c : cases) EXPECT_EQ(c.sounds.Choose(c.score), c.chosen) << c.score;
}

TEST(RunSession, TheOtherGamesSeedTheirRecordResumeAt1AndLeaveTheHeroOn) {
  for (const std::optional<int32_t> stored : {std::optional<int32_t>{}, std::optional<int32_t>{7}}) {
    TestWorld w;
    // Written before the scene is built, because the session deals with the stored record when it
    // starts.
    if (stored) w.store().SetInt("recordScoreL2", *stored);
    OtherGame game(w);
    w.Frames(5);
    EXPECT_EQ(w.store().GetInt("recordScoreL2"), stored.value_or(0));
    ASSERT_GT(w.engine().time().timeScale(), 1.f);
    game.main->session.PauseOn(*game.main, game.main->Objects());
    EXPECT_FALSE(game.main->hero->enabled);
    game.main->session.PauseOff(*game.main, game.main->Objects(), game.main->accelerationTime);
    EXPECT_EQ(w.engine().time().timeScale(), 1.f);
    EXPECT_TRUE(game.main->hero->enabled);
    int played = -1;
    // Lose is called twice, and the second call must not pay again: the coins end at 5 and not 10.
    for (int i = 0; i < 2; ++i)
      game.main->session.Lose(*game.main, game.main->Objects(), {.coins = 5, .score = 2},
                              [&](int sound) { played = sound; });
    // Score 2 has reached the threshold 1 but not 3. The record below ends at 2 where none was
    // stored and stays 7 where 7 was.
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(game.main->hero->enabled);
    EXPECT_TRUE(game.main->loseScreen->activeSelf());
    EXPECT_EQ(w.store().GetInt("recordScoreL2"), std::max(stored.value_or(0), 2));  // score / 1
    EXPECT_EQ(w.store().GetInt("CoinsEarned"), 5);
  }
}

// ---- countdown -------------------------------------------------------------------------------

// The reload values of a shrinking countdown ticked every `tick` seconds: the waits between its
// objects.
std::vector<float> Intervals(float start, float decrease, float minimum, int count, float tick = 0.02f) {
  SpawnCountdown countdown{.startTimeBtwSpawn = start, .decreaseTime = decrease, .minTime = minimum};
  std::vector<float> waits;
  // After a Tick that returns true, timeBtwSpawn holds the freshly loaded wait with nothing yet
  // taken off. The loop needs a tick above 0 to end.
  while (static_cast<int>(waits.size()) < count)
    if (countdown.Tick(tick)) waits.push_back(countdown.timeBtwSpawn);
  return waits;
}

TEST(Countdown, IntervalsShrinkUntilTheFirstAtOrBelowTheFloor) {
  // The start time is loaded first and lowered afterwards, as long as it is above the floor. From
  // 1 with a floor of 0.65 it still drops to 0.5 and then stays: the floor stops the shrinking but
  // does not clamp. Multiples of 0.5 are exact floats, hence plain equality.
  EXPECT_EQ(Intervals(3.f, 0.5f, 0.65f, 7), (std::vector<float>{3.f, 2.5f, 2.f, 1.5f, 1.f, 0.5f, 0.5f}));
  EXPECT_EQ(Intervals(3.f, 0.5f, 1.f, 7), (std::vector<float>{3.f, 2.5f, 2.f, 1.5f, 1.f, 1.f, 1.f}));
  // Ticks that use up each wait exactly: a countdown at 0 creates.
  EXPECT_EQ(Intervals(3.f, 0.5f, 1.f, 7, 0.25f), (std::vector<float>{3.f, 2.5f, 2.f, 1.5f, 1.f, 1.f, 1.f}));
  EXPECT_EQ(Intervals(1.f, 0.5f, 0.65f, 3), (std::vector<float>{1.f, 0.5f, 0.5f}));
  EXPECT_EQ(Intervals(1.f, 0.5f, 1.f, 3), (std::vector<float>{1.f, 1.f, 1.f}));
  // A floor below 0 lets the wait reach 0 and turn negative; such a wait is already over at the
  // next tick.
  EXPECT_EQ(Intervals(0.5f, 0.5f, -1.f, 3), (std::vector<float>{0.5f, 0.f, -0.5f}));
}

TEST(Countdown, ATickEitherCreatesOrCountsDown) {
  float left = 0.05f, interval = 0.05f;
  std::vector<bool> created;
  // Objects come every four ticks, 0.08 s apart, rather than every 0.05 s, since three ticks take
  // the wait below 0 and the fourth creates without counting down.
  for (int i = 0; i < 8; ++i) created.push_back(CountdownTick(left, interval, 0.f, 0.f, 0.02f));
  // 0.05 → 0.03 → 0.01 → −0.01, then the next tick creates.
  EXPECT_EQ(created, (std::vector<bool>{false, false, false, true, false, false, false, true}));
  // Starting at 0 creates on the first tick. The last check shows the full 0.03 loaded again: the
  // overshoot of 0.01 is not carried over.
  float fixedLeft = 0.f;
  EXPECT_TRUE(CountdownTick(fixedLeft, 0.03f, 0.02f));
  EXPECT_FALSE(CountdownTick(fixedLeft, 0.03f, 0.02f));
  EXPECT_FALSE(CountdownTick(fixedLeft, 0.03f, 0.02f));
  EXPECT_TRUE(CountdownTick(fixedLeft, 0.03f, 0.02f));
  EXPECT_FLOAT_EQ(fixedLeft, 0.03f);
}

// ---- loading screens -------------------------------------------------------------------------

// The menu's chooser with its panel, over the test scenes "second" and "widgets".
struct Chooser {
  explicit Chooser(TestWorld& w) {
    Scene& s = w.NewScene();
    loader = &s.CreateObject("Loader").AddComponent<LoadingScreen>();
    loader->loadLevel = {"second", "widgets", "second"};
    GameObject& panel = s.CreateObject("Panel");
    panel.SetActive(false);
    loader->screen.loadingScreen = &panel;
    loader->screen.progressBar = &s.CreateObject("Bar").AddComponent<Image>();
    loader->screen.progressBar->SetFillAmount(0.f);
    loader->screen.progressBarText = &s.CreateObject("Label").AddComponent<Text>();
    w.AwakenAll();
    w.Frames(1);
  }
  bool shown() const { return loader->screen.loadingScreen->activeSelf(); }
  const std::string& number() const { return loader->screen.progressBarText->text; }
  LoadingScreen* loader;
};

TEST(LoadingScreens, TheChosenLevelLoadsThroughThePanelAndHeldBackActivation) {
  TestWorld w;
  Chooser c(w);
  c.loader->SwitchLvl(1);
  // Shown and filled in the frame of the press.
  EXPECT_TRUE(c.shown());
  EXPECT_EQ(c.number(), "0");
  w.Frames(1);  // the file is read: the load holds at 0.9
  EXPECT_EQ(w.scene().name(), "test");
  w.Frames(1);  // 0.9 lets the scene in; it becomes active at the end of this frame
  EXPECT_EQ(w.scene().name(), "widgets");
}

// The load moves with frames and not with game time; a wait in game time would leave the player on
// the panel for good.
TEST(LoadingScreens, ALoadFromAFrozenGameStillGoesOn) {
  TestWorld w;
  Chooser c(w);
  w.engine().time().SetTimeScale(0.f);
  c.loader->Load();  // no level chosen yet: level 0
  for (int i = 0; i < 3; ++i) w.Frames(1);
  EXPECT_EQ(w.scene().name(), "second");
}

TEST(LoadingScreens, ABadLevelAnUnknownSceneOrASecondPressIsIgnored) {
  TestWorld w;
  Chooser c(w);
  c.loader->SwitchLvl(3);
  c.loader->SwitchLvl(-1);
  EXPECT_FALSE(c.shown());
  EXPECT_EQ(c.loader->numLvl, 0);
  // A level whose scene can't be loaded is refused before the panel appears, so the player is not
  // left on a loading screen that never finishes.
  c.loader->loadLevel[2] = "../menu";
  c.loader->SwitchLvl(2);
  EXPECT_FALSE(c.shown());
  // Empties the log of whatever came before, so that the next check sees the two presses alone.
  w.log.TakeLines();
  c.loader->SwitchLvl(1);
  c.loader->SwitchLvl(0);  // while "widgets" loads
  EXPECT_EQ(w.log.TakeLines(), std::vector<std::string>{"Already loading; the press is ignored"});
  // The running load keeps its target: the scene becomes "widgets" and not "second", the level of
  // the later press.
  w.Frames(2);
  EXPECT_EQ(w.scene().name(), "widgets");
}

TEST(LoadingScreens, AMiniGameGoesBackToItsConfiguredScene) {
  TestWorld w;
  Scene& s = w.NewScene();
  auto& back = s.CreateObject("Loader").AddComponent<LoadingScreenInMenu>();
  back.loadLevel = "second";
  // Supplies the references this test doesn't set itself, and has to come before Awaken.
  w.FillRequired(back);
  s.Awaken(back.gameObject());
  w.Frames(1);
  back.Load();
  w.Frames(2);
  EXPECT_EQ(w.scene().name(), "second");
}

}  // namespace
}  // namespace meme::testing
