// What the three games' run controllers (`Main`, `MainL2`, `MainL3`) share, on each game's small
// scene (game_runs.h): the hero's picture, the speed-up, pause and resume, a lost focus, the end of
// a run with its lose sound and record, the restart, the coins and the red flash of a hit.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "flow/run_results.h"
#include "game_runs.h"

namespace meme::testing {
namespace {

// The scale the speed-up reaches after `steps` physics steps, in single precision.
float ScaleAfter(int steps) {
  float scale = 1.f;
  for (int i = 0; i < steps; ++i)
    if (scale <= 1.5f) scale += 2.50000012e-5f;
  return scale;
}

// The three controllers' restart: scale 1, then a fresh copy of the scene file.
template <class Controller>
void ExpectRestartAtScale1() {
  TestWorld w;
  ASSERT_TRUE(w.engine().LoadSceneNow("second"));
  Scene& first = w.scene();
  Controller& main = first.CreateObject("Controller").AddComponent<Controller>();
  w.FillRequired(main);
  first.Awaken(main.gameObject());
  w.Frames(1);
  main.PauseOn();
  main.ReloadLvl();
  EXPECT_EQ(w.engine().time().timeScale(), 1.f);
  w.Frames(1);
  EXPECT_EQ(w.scene().name(), "second");
  EXPECT_EQ(w.scene().FindObjectOfType<Controller>(), nullptr);  // a fresh copy of the scene file
}

// The hero's pictures a game's own scene file gives its run, and the hero they go on.
struct RosterRun {
  const std::vector<Sprite>* pictures;
  const Component* hero;
};

template <class Controller, auto kPictures, auto kHero>
RosterRun RosterOf(Scene& s) {
  const Controller* controller = s.FindObjectOfType<Controller>();
  return {&(controller->*kPictures), (controller->*kHero).get()};
}

// A run's score, the record stored before it, and what its end makes of them.
struct LoseCase {
  int32_t score, storedRecord;
  const char* sound;
  int32_t record;
  int32_t shown;  // the score on the lose screen
};

// A game and what its rules make of a run.
struct GameRules {
  Game game;
  const char* scene;
  RosterRun (*roster)(Scene&);
  std::string recordKey;
  bool seedsRecord;      // the start of a run writes 0 under recordKey when the store has none
  bool speedsUp;         // and so resumes at the scale reached; the arena stays at 1
  bool heroOffWhenOver;  // the flyer's hero removes itself first, and the controller leaves it on
  int32_t coinValue;
  std::vector<LoseCase> loses;
  void (*expectRestart)();
};

void PrintTo(const GameRules& r, std::ostream* os) { *os << r.game.name; }

const GameRules kRunnerRules{
    .game = kRunner,
    .scene = "runner",
    .roster = &RosterOf<Main, &Main::generalListHeroes, &Main::player>,
    .recordKey = "recordScore",
    .seedsRecord = false,  // the menu creates it
    .speedsUp = true,
    .heroOffWhenOver = true,
    .coinValue = 1,
    // The score counts physics steps; the record and the lose screen take a tenth of it.
    .loses = {{699, 0, "lose_low", 69, 69},
              {700, 0, "lose_mid", 70, 70},
              {999, 0, "lose_mid", 99, 99},
              {1000, 0, "lose_high", 100, 100},
              {1239, 123, "lose_high", 123, 123},
              {1239, 122, "lose_high", 123, 123},
              {1239, 500, "lose_high", 500, 123},
              {0, 0, "lose_low", 0, 0}},
    .expectRestart = &ExpectRestartAtScale1<Main>,
};

const GameRules kFlyerRules{
    .game = kFlyer,
    .scene = "flyer",
    .roster = &RosterOf<MainL2, &MainL2::generalListHeroesL2, &MainL2::playerL2>,
    .recordKey = "recordScoreL2",
    .seedsRecord = true,
    .speedsUp = true,
    .heroOffWhenOver = false,
    .coinValue = 10,
    .loses = {{0, 0, "lose_low", 0, 0},
              {-1, 0, "lose_low", 0, -1},
              {1, 0, "lose_mid", 1, 1},
              {2, 5, "lose_mid", 5, 2},
              {3, 0, "lose_high", 3, 3},
              {3, 3, "lose_high", 3, 3},
              {40, 12, "lose_high", 40, 40}},
    .expectRestart = &ExpectRestartAtScale1<MainL2>,
};

const GameRules kArenaRules{
    .game = kArena,
    .scene = "shooter",
    .roster = &RosterOf<MainL3, &MainL3::generalListHeroesL3, &MainL3::playerL3>,
    .recordKey = "recordScoreL3",
    .seedsRecord = true,
    .speedsUp = false,
    .heroOffWhenOver = true,
    .coinValue = 10,
    // The score is the kills.
    .loses = {{0, 0, "lose_low", 0, 0},
              {2, 0, "lose_low", 2, 2},
              {3, 0, "lose_high", 3, 3},
              {3, 7, "lose_high", 7, 3}},
    .expectRestart = &ExpectRestartAtScale1<MainL3>,
};

class RunControl : public ::testing::TestWithParam<GameRules> {
 protected:
  // The game's run, going as a player has it after ten frames.
  static std::unique_ptr<GameRun> Begin(TestWorld& w) {
    std::unique_ptr<GameRun> run = GetParam().game.make(w);
    run->TakeOff();
    w.Frames(10);
    return run;
  }
  static std::vector<std::string> Sounds(TestWorld& w) { return w.engine().audio().TakePlayed(); }
  static float TimeScale(TestWorld& w) { return w.engine().time().timeScale(); }
};

TEST_P(RunControl, ThePictureOfTheActiveHeroGoesOnTheHero) {
  struct Case {
    std::optional<int32_t> stored;
    const char* picture;
  };
  // The fixtures' heroes wear "scene/hero" and their lists hold "hero/0" to "hero/2".
  for (const Case& c : {Case{std::nullopt, "scene/hero"}, Case{1, "hero/1"}, Case{2, "hero/2"},
                        Case{3, "scene/hero"}, Case{-1, "scene/hero"}}) {
    SCOPED_TRACE(c.stored ? "ActiveHero " + std::to_string(*c.stored) : "no ActiveHero");
    TestWorld w;
    if (c.stored) w.store().SetInt("ActiveHero", *c.stored);
    const std::unique_ptr<GameRun> run = GetParam().game.make(w);
    w.Frames(1);
    EXPECT_EQ(run->hero().gameObject().GetComponent<SpriteRenderer>()->sprite.name, c.picture);
  }
}

// Each game's run takes its hero pictures from the roster as it starts, "hero/N" for entry N of
// heroes.json, however many the roster holds; "ActiveHero" chooses among them up to the last.
TEST_P(RunControl, ItsSceneFilesHeroPicturesFollowTheRoster) {
  std::ifstream in(std::string(MEME_SOURCE_ASSETS) + "/heroes.json", std::ios::binary);
  const size_t roster = nlohmann::json::parse(in).at("heroes").size();
  ASSERT_GT(roster, 1u);
  TestWorld w{true};
  w.store().SetInt("ActiveHero", static_cast<int32_t>(roster - 1));
  ASSERT_TRUE(w.engine().LoadSceneNow(GetParam().scene));
  w.Frames(1);
  const RosterRun run = GetParam().roster(w.scene());
  ASSERT_EQ(run.pictures->size(), roster);
  for (size_t i = 0; i < roster; ++i) EXPECT_EQ((*run.pictures)[i].name, "hero/" + std::to_string(i));
  EXPECT_EQ(run.hero->gameObject().GetComponent<SpriteRenderer>()->sprite.name,
            "hero/" + std::to_string(roster - 1));
}

TEST_P(RunControl, TheTimeScaleGrowsEveryPhysicsStepUpToJustAbove1Point5) {
  TestWorld w;
  const std::unique_ptr<GameRun> run = GetParam().game.make(w);
  run->TakeOff();
  int steps = 0;
  auto stepTo = [&](int n) {
    for (; steps < n; ++steps) w.Frames(1, 0.02 / static_cast<double>(TimeScale(w)));
  };
  // The arena's scale stays at 1.
  auto after = [&](int n) { return GetParam().speedsUp ? ScaleAfter(n) : 1.f; };
  // One frame of 0.02 s of game time is one physics step, also as the scale grows.
  stepTo(1000);
  EXPECT_EQ(TimeScale(w), after(1000));
  stepTo(19'972);
  EXPECT_EQ(TimeScale(w), after(19'972));
  EXPECT_LE(TimeScale(w), 1.5f);
  stepTo(19'973);
  EXPECT_EQ(TimeScale(w), after(19'973));
  EXPECT_EQ(TimeScale(w) > 1.5f, GetParam().speedsUp);
  if (GetParam().speedsUp) {
    EXPECT_FLOAT_EQ(TimeScale(w), 1.5000031f);
  }
  stepTo(25'000);
  EXPECT_EQ(TimeScale(w), after(19'973));
  if (const float* reached = run->accelerationTime()) {
    EXPECT_EQ(*reached, TimeScale(w));
  }
}

TEST_P(RunControl, PauseStopsTheGameAndResumeReturnsToTheScaleReached) {
  TestWorld w;
  w.engine().audio().SetPaused(true);  // left on by a run that went to the menu from its pause
  const std::unique_ptr<GameRun> run = Begin(w);
  EXPECT_FALSE(w.engine().audio().paused());
  const float reached = TimeScale(w);
  EXPECT_EQ(reached > 1.f, GetParam().speedsUp);
  w.engine().time().SetTimeScale(1.3f);  // set from elsewhere: no resume goes back to it
  run->PauseOn();
  EXPECT_EQ(TimeScale(w), 0.f);
  EXPECT_FALSE(run->hero().enabled);
  EXPECT_TRUE(run->pauseScreen().activeSelf());
  EXPECT_TRUE(w.engine().audio().paused());
  const Vec2 at = run->heroAt();
  const int32_t score = run->score();
  w.Frames(50);
  EXPECT_EQ(TimeScale(w), 0.f);
  EXPECT_EQ(run->heroAt(), at);
  EXPECT_EQ(run->score(), score);
  run->PauseOff();
  EXPECT_EQ(TimeScale(w), GetParam().speedsUp ? reached : 1.f);
  EXPECT_TRUE(run->hero().enabled);
  EXPECT_FALSE(run->pauseScreen().activeSelf());
  EXPECT_FALSE(w.engine().audio().paused());
}

TEST_P(RunControl, LosingFocusPausesARunningGameOnly) {
  TestWorld w;
  const std::unique_ptr<GameRun> run = Begin(w);
  w.engine().input().FocusLost();
  w.Frames(1);
  EXPECT_TRUE(run->pauseScreen().activeSelf());
  EXPECT_EQ(TimeScale(w), 0.f);
  EXPECT_FALSE(run->hero().enabled);
  // On the lose screen a lost focus changes nothing.
  run->PauseOff();
  run->Lose();
  w.engine().input().FocusLost();
  w.Frames(1);
  EXPECT_FALSE(run->pauseScreen().activeSelf());
}

TEST_P(RunControl, TheEndOfARunBanksItsCoinsOnceHoweverOftenItIsReported) {
  TestWorld w;
  w.store().SetInt("coins", 500);
  w.store().SetInt("CoinsEarned", 40);
  const std::unique_ptr<GameRun> run = Begin(w);
  run->coins() = 12;
  Sounds(w);
  for (int i = 0; i < 3; ++i) run->Lose();
  EXPECT_EQ(w.store().GetInt("coins"), 512);
  EXPECT_EQ(w.store().GetInt("CoinsEarned"), 52);
  EXPECT_EQ(TimeScale(w), 0.f);
  EXPECT_TRUE(run->loseScreen().activeSelf());
  EXPECT_EQ(run->hero().enabled, !GetParam().heroOffWhenOver);
  EXPECT_EQ(run->loseCoins().text, "12");
  EXPECT_EQ(Sounds(w), std::vector<std::string>{"lose_low"});
  w.Frames(20);
  EXPECT_EQ(TimeScale(w), 0.f);
}

TEST_P(RunControl, TheScoreChoosesTheLoseSoundAndIsOfferedAsTheRecord) {
  for (const LoseCase& c : GetParam().loses) {
    SCOPED_TRACE("score " + std::to_string(c.score) + ", record " + std::to_string(c.storedRecord));
    TestWorld w;
    w.store().SetInt(GetParam().recordKey, c.storedRecord);
    const std::unique_ptr<GameRun> run = Begin(w);
    Sounds(w);
    run->SetScore(c.score);
    run->Lose();
    EXPECT_EQ(Sounds(w), std::vector<std::string>{c.sound});
    EXPECT_EQ(w.store().GetInt(GetParam().recordKey), c.record);
    EXPECT_EQ(run->loseRecord().text, std::to_string(c.record));
    EXPECT_EQ(run->loseScore().text, std::to_string(c.shown));
    // A run without coins still writes both coin keys.
    EXPECT_TRUE(w.store().HasKey("coins"));
    EXPECT_TRUE(w.store().HasKey("CoinsEarned"));
  }
}

TEST_P(RunControl, TheFirstRunCreatesTheRecordWhereTheGameDoesAndAStoredOneIsKept) {
  for (const std::optional<int32_t> stored : {std::optional<int32_t>{}, std::optional<int32_t>{7}}) {
    SCOPED_TRACE(stored ? "stored" : "none stored");
    TestWorld w;
    if (stored) w.store().SetInt(GetParam().recordKey, *stored);
    const std::unique_ptr<GameRun> run = GetParam().game.make(w);
    w.Frames(1);
    const bool kept = stored || GetParam().seedsRecord;
    ASSERT_EQ(w.store().HasKey(GetParam().recordKey), kept);
    if (kept) {
      EXPECT_EQ(w.store().GetInt(GetParam().recordKey), stored.value_or(0));
    }
  }
}

TEST_P(RunControl, ARestartLoadsTheSceneAgainRunningAtScale1) { GetParam().expectRestart(); }

TEST_P(RunControl, EachCoinTouchedCountsOnceAndIsGone) {
  TestWorld w;
  const std::unique_ptr<GameRun> run = Begin(w);
  Sounds(w);
  for (int i = 0; i < 5; ++i) run->PlaceCoin(run->heroAt() + Vec2{0.1f * static_cast<float>(i - 2), 0.f});
  w.Frames(2);
  EXPECT_EQ(run->coins(), 5 * GetParam().coinValue);
  EXPECT_EQ(run->coinsLeft(), 0u);
  EXPECT_EQ(Sounds(w), std::vector<std::string>(5, "coin"));
  EXPECT_EQ(run->hudCoins().text, std::to_string(5 * GetParam().coinValue));
}

INSTANTIATE_TEST_SUITE_P(Games, RunControl, ::testing::Values(kRunnerRules, kFlyerRules, kArenaRules),
                         GameName());

// ---- the red flash of a hit -------------------------------------------------------------------

// The games whose hero can be hurt: the screen flashes red at a tenth and fades from the next frame.
struct HurtGame {
  Game game;
  int32_t heartsAfterTwoHits;  // the runner's hero cannot be hurt again while it blinks
};

void PrintTo(const HurtGame& h, std::ostream* os) { *os << h.game.name; }

class DamageFlash : public ::testing::TestWithParam<HurtGame> {};

TEST_P(DamageFlash, ShowsForOneFrameThenFadesAndTwoHitsInAFrameFlashOnce) {
  TestWorld w;
  const std::unique_ptr<GameRun> run = GetParam().game.make(w);
  w.Frames(10);
  Image* flash = run->damageFlash();
  ASSERT_NE(flash, nullptr);
  run->Hurt();
  run->Hurt();  // before the flash's update: one flash
  w.Frames(1);
  EXPECT_EQ(flash->color, (Color{1.f, 0.f, 0.f, 0.1f}));
  w.Frames(1);
  EXPECT_NEAR(flash->color.a, 0.1f * (1.f - 0.02f), 1e-6f);
  EXPECT_EQ(run->hearts(), GetParam().heartsAfterTwoHits);
}

INSTANTIATE_TEST_SUITE_P(Games, DamageFlash, ::testing::Values(HurtGame{kRunner, 2}, HurtGame{kArena, 1}),
                         GameName());

}  // namespace
}  // namespace meme::testing
