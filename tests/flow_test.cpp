// The runner's run controller (speed-up, pause, the end of a run) and the loading screens.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "flow/loading_screens.h"
#include "flow/pause_when_unfocused.h"
#include "flow/run_results.h"
#include "runner_fixture.h"

namespace meme::testing {
namespace {

// The scale the speed-up reaches after `steps` physics steps, in single precision.
float ScaleAfter(int steps) {
  float scale = 1.f;
  for (int i = 0; i < steps; ++i)
    if (scale <= 1.5f) scale += 2.50000012e-5f;
  return scale;
}

TEST(RunControl, TheSpeedUpStepIsTheFloatJustAbove25Millionths) {
  uint32_t bits;
  std::memcpy(&bits, &kAccelerationStep, sizeof bits);
  EXPECT_EQ(bits, 0x37D1B718u);
}

TEST(RunControl, TheTimeScaleGrowsEveryPhysicsStepUpToJustAbove1Point5) {
  TestWorld w;
  Runner run(w);
  run.player->maxHp = 1'000'000;  // a hero that cannot die
  int steps = 0;
  auto stepTo = [&](int n) {
    for (; steps < n; ++steps) w.Frames(1, 0.02 / static_cast<double>(run.timeScale()));
  };
  // One frame of 0.02 s of game time is one physics step, also as the scale grows.
  stepTo(1000);
  EXPECT_EQ(run.timeScale(), ScaleAfter(1000));
  stepTo(19'972);
  EXPECT_LE(run.timeScale(), 1.5f);
  stepTo(19'973);
  EXPECT_GT(run.timeScale(), 1.5f);
  EXPECT_FLOAT_EQ(run.timeScale(), 1.5000031f);
  stepTo(25'000);
  EXPECT_EQ(run.timeScale(), ScaleAfter(19'973));
  EXPECT_EQ(run.main->accelerationTime, run.timeScale());
}

TEST(RunControl, PauseStopsTheGameAndResumeReturnsToTheScaleReached) {
  TestWorld w;
  Runner run(w);
  run.Start();
  const float reached = run.timeScale();
  ASSERT_GT(reached, 1.f);
  run.main->PauseOn();
  EXPECT_EQ(run.timeScale(), 0.f);
  EXPECT_TRUE(run.main->PauseScreen->activeSelf());
  EXPECT_FALSE(run.player->enabled);
  EXPECT_TRUE(run.swipe->pauseOn);
  EXPECT_TRUE(w.engine().audio().paused());
  const int32_t scoreBefore = run.score->result;
  w.Frames(50);
  EXPECT_EQ(run.timeScale(), 0.f);
  EXPECT_EQ(run.score->result, scoreBefore);
  run.main->PauseOff();
  EXPECT_EQ(run.timeScale(), reached);
  EXPECT_FALSE(run.main->PauseScreen->activeSelf());
  EXPECT_TRUE(run.player->enabled);
  EXPECT_FALSE(run.swipe->pauseOn);
  EXPECT_FALSE(w.engine().audio().paused());
}

TEST(RunControl, ThePictureOfTheActiveHeroGoesOnTheHero) {
  struct Case {
    std::optional<int32_t> stored;
    const char* picture;
  };
  for (const Case& c : {Case{std::nullopt, "scene/hero"}, Case{2, "hero/2"}, Case{3, "scene/hero"}}) {
    TestWorld w;
    if (c.stored) w.store().SetInt("ActiveHero", *c.stored);
    Runner run(w);
    run.Start();
    EXPECT_EQ(run.player->gameObject().GetComponent<SpriteRenderer>()->sprite.name, c.picture);
  }
}

TEST(RunControl, TheEndOfARunBanksItsCoinsOnceHoweverOftenItIsReported) {
  TestWorld w;
  w.store().SetInt("coins", 500);
  w.store().SetInt("CoinsEarned", 40);
  Runner run(w);
  run.Start();
  run.player->coins = 12;
  run.Sounds();
  for (int i = 0; i < 3; ++i) run.main->Lose();
  EXPECT_EQ(w.store().GetInt("coins"), 512);
  EXPECT_EQ(w.store().GetInt("CoinsEarned"), 52);
  EXPECT_EQ(run.timeScale(), 0.f);
  EXPECT_TRUE(run.main->LoseScreen->activeSelf());
  EXPECT_FALSE(run.player->enabled);
  EXPECT_EQ(run.main->coinTextToLoseScreen->text, "12");
  EXPECT_EQ(run.Sounds(), std::vector<std::string>{"lose_low"});
  w.Frames(20);
  EXPECT_EQ(run.timeScale(), 0.f);
}

TEST(RunControl, TheScoreChoosesTheLoseSoundAndATenthOfItIsOfferedAsTheRecord) {
  struct Case {
    int32_t result, storedRecord;
    const char* sound;
    int32_t record;
  };
  const Case cases[] = {{699, 0, "lose_low", 69},      {700, 0, "lose_mid", 70},
                        {999, 0, "lose_mid", 99},      {1000, 0, "lose_high", 100},
                        {1239, 123, "lose_high", 123}, {1239, 122, "lose_high", 123},
                        {1239, 500, "lose_high", 500}, {0, 0, "lose_low", 0}};
  for (const Case& c : cases) {
    TestWorld w;
    w.store().SetInt("recordScore", c.storedRecord);
    Runner run(w);
    run.Start();
    run.Sounds();
    run.score->result = c.result;
    run.score->scoreText->text = std::to_string(c.result / 10);
    run.main->Lose();
    EXPECT_EQ(run.Sounds(), std::vector<std::string>{c.sound}) << c.result;
    EXPECT_EQ(w.store().GetInt("recordScore"), c.record) << c.result;
    EXPECT_EQ(run.main->recordTextToLoseScreen->text, std::to_string(c.record));
    EXPECT_EQ(run.main->scoreTextToLoseScreen->text, std::to_string(c.result / 10));
    // A run without coins still writes both coin keys.
    EXPECT_TRUE(w.store().HasKey("coins"));
    EXPECT_TRUE(w.store().HasKey("CoinsEarned"));
  }
}

TEST(RunControl, ARestartLoadsTheSceneAgainRunningAtScale1) {
  TestWorld w;
  ASSERT_TRUE(w.engine().LoadSceneNow("second"));
  Scene& first = w.scene();
  Main& main = first.CreateObject("Runner").AddComponent<Main>();
  first.Awaken(main.gameObject());
  w.Frames(1);
  main.PauseOn();
  main.ReloadLvl();
  EXPECT_EQ(w.engine().time().timeScale(), 1.f);
  w.Frames(1);
  EXPECT_EQ(w.scene().name(), "second");
  EXPECT_EQ(w.scene().FindObjectOfType<Main>(), nullptr);  // a fresh copy of the scene file
}

TEST(RunControl, LosingFocusPausesARunningGameOnly) {
  TestWorld w;
  Runner run(w);
  PauseWhenUnfocused& watcher = run.main->gameObject().AddComponent<PauseWhenUnfocused>();
  watcher.onFocusLost.push_back(Binding{run.main, ComponentTypeOf<Main>().FindOperation("PauseOn"), 0});
  run.Start();
  w.engine().input().FocusLost();
  w.Frames(1);
  EXPECT_TRUE(run.main->PauseScreen->activeSelf());
  // On the lose screen a lost focus changes nothing.
  run.main->PauseOff();
  run.main->Lose();
  run.main->PauseScreen->SetActive(false);
  w.engine().input().FocusLost();
  w.Frames(1);
  EXPECT_FALSE(run.main->PauseScreen->activeSelf());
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
    for (const auto& o : s.objects()) s.Awaken(*o);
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
  c.loader->loadLevel[2] = "../menu";
  c.loader->SwitchLvl(2);
  EXPECT_FALSE(c.shown());
  w.log.TakeLines();
  c.loader->SwitchLvl(1);
  c.loader->SwitchLvl(0);  // while "widgets" loads
  EXPECT_EQ(w.log.TakeLines(), std::vector<std::string>{"Already loading; the press is ignored"});
  w.Frames(2);
  EXPECT_EQ(w.scene().name(), "widgets");
}

TEST(LoadingScreens, AMiniGameGoesBackToItsConfiguredScene) {
  TestWorld w;
  Scene& s = w.NewScene();
  auto& back = s.CreateObject("Loader").AddComponent<LoadingScreenInMenu>();
  back.loadLevel = "second";
  s.Awaken(back.gameObject());
  w.Frames(1);
  back.Load();
  w.Frames(2);
  EXPECT_EQ(w.scene().name(), "second");
}

}  // namespace
}  // namespace meme::testing
