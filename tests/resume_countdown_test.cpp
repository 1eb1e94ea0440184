// The pause screen's 3-2-1 before a run goes on, and the player's settings it reads.
#include <gtest/gtest.h>

#include "flow/player_settings.h"
#include "flow/resume_countdown.h"
#include "progress/keys.h"
#include "runner_fixture.h"

namespace meme::testing {
namespace {

// The runner of the fixture with the countdown on its pause screen, bound to the controller.
struct CountedRunner {
  // Builds the pause screen by hand before the run starts: the window begins active and the number
  // hidden, the state each count must return to.
  explicit CountedRunner(TestWorld& w) : run(w) {
    Scene& s = w.scene();
    window = &s.CreateObject("Window", run.main->PauseScreen.get());
    number = &s.CreateObject("Number", run.main->PauseScreen.get()).AddComponent<Text>();
    number->gameObject().SetActive(false);
    countdown = &run.main->PauseScreen->AddComponent<ResumeCountdown>();
    countdown->window = window;
    countdown->number = number;
    countdown->tickSound.name = "tick";
    // The countdown reaches the run through this list, so the end of a count calls Main's PauseOff
    // by its operation name.
    countdown->onResume.push_back({run.main, ComponentTypeOf<Main>().FindOperation("PauseOff")});
    run.Start();
  }
  Runner run;
  GameObject* window;
  Text* number;
  ResumeCountdown* countdown;
};

// Sixty of these frames make one second, so the tests state real time as frame counts.
constexpr double kFrame = 1.0 / 60.0;

TEST(ResumeCountdown, CountsThreeSecondsOfRealTimeThenResumesAtTheScaleReached) {
  TestWorld w;
  CountedRunner c(w);
  // Read before the pause, because the scale is 0 while paused. Being above 1, it also tells a
  // true resume from a reset to normal speed.
  const float reached = c.run.timeScale();
  ASSERT_GT(reached, 1.f);
  c.run.main->PauseOn();
  c.countdown->Resume();
  EXPECT_FALSE(c.window->activeSelf());
  EXPECT_TRUE(c.number->gameObject().activeSelf());
  const int32_t shownAt[] = {3, 3, 2, 1};  // before the first frame, then after each second
  EXPECT_EQ(c.countdown->shown(), shownAt[0]);
  w.Frames(1, kFrame);
  EXPECT_EQ(c.number->text, "3");
  for (int second = 1; second < 3; ++second) {
    w.Frames(60, kFrame);
    // The index skips the two leading 3s: after 61 frames the text is 2, after 121 frames it is 1.
    EXPECT_EQ(c.number->text, std::to_string(shownAt[second + 1])) << second;
    EXPECT_EQ(c.run.timeScale(), 0.f) << "the run stands still during the count";
  }
  c.countdown->Resume();  // a second press during the count changes nothing
  // 1 + 120 + 58 makes 179 frames, one short of the 180 in three seconds. Had the second press
  // restarted the count, the check one frame later would fail.
  w.Frames(58, kFrame);
  EXPECT_EQ(c.run.timeScale(), 0.f);
  w.Frames(1, kFrame);  // three seconds since the press
  EXPECT_EQ(c.run.timeScale(), reached);
  EXPECT_FALSE(c.run.main->PauseScreen->activeSelf());
  EXPECT_TRUE(c.window->activeSelf()) << "the window is back for the next pause";
  EXPECT_FALSE(c.number->gameObject().activeSelf());
  EXPECT_FALSE(w.engine().audio().paused());
  const std::vector<std::string> heard = w.engine().audio().TakePlayed();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "tick"), 3) << "each number ticks once";
}

TEST(ResumeCountdown, OffInTheSettingsItResumesAtOnce) {
  TestWorld w;
  CountedRunner c(w);
  const float reached = c.run.timeScale();
  // Stored after the run has started, so the setting must be read afresh and not kept from the
  // start.
  w.engine().store().SetInt(progress::kResumeCountdown, 0);
  c.run.main->PauseOn();
  c.countdown->Resume();
  // No frame runs between the press and this check, so the resume has to happen inside the call.
  EXPECT_EQ(c.run.timeScale(), reached);
  EXPECT_FALSE(c.run.main->PauseScreen->activeSelf());
}

TEST(ResumeCountdown, ALostFocusOrAScreenClosedMeanwhileEndsTheCountWithoutResuming) {
  TestWorld w;
  CountedRunner c(w);
  c.run.main->PauseOn();
  c.countdown->Resume();
  w.Frames(30, kFrame);
  w.engine().input().FocusLost();
  w.Frames(1, kFrame);
  EXPECT_FALSE(c.countdown->counting());
  EXPECT_TRUE(c.window->activeSelf());
  // Four seconds outlast a whole count, so one that had survived the lost focus would have resumed
  // by now.
  w.Frames(240, kFrame);
  EXPECT_EQ(c.run.timeScale(), 0.f) << "still paused, waiting for the player";

  c.countdown->Resume();
  w.Frames(30, kFrame);
  // The time scale is 0 here, so the speed to compare with comes from accelerationTime.
  const float reached = c.run.main->accelerationTime;
  c.run.main->PauseOff();  // Escape resumes at once
  w.Frames(240, kFrame);
  EXPECT_FALSE(c.countdown->counting());
  EXPECT_TRUE(c.window->activeSelf());
  // At least, not equal: the run has gone on for 240 frames and may have sped up.
  EXPECT_GE(c.run.timeScale(), reached);
}

TEST(PlayerSettings, DefaultsForMissingTextOrOutOfRangeValues) {
  TestWorld w;
  ProgressStore& store = w.engine().store();
  const PlayerSettings defaults = PlayerSettings::Read(store);
  EXPECT_EQ(defaults.soundVolume, 100);
  EXPECT_EQ(defaults.musicVolume, 60);
  EXPECT_FALSE(defaults.mute);
  EXPECT_TRUE(defaults.resumeCountdown);
  store.SetInt(progress::kVolumeSound, 250);
  // Out of range means the default, not the nearest limit: -10 reads as 60, not 0.
  store.SetInt(progress::kVolumeMusic, -10);
  store.SetString(progress::kMute, "yes");
  store.SetInt(progress::kResumeCountdown, 7);
  const PlayerSettings odd = PlayerSettings::Read(store);
  EXPECT_EQ(odd.soundVolume, 100);
  EXPECT_EQ(odd.musicVolume, 60);
  EXPECT_FALSE(odd.mute);
  EXPECT_TRUE(odd.resumeCountdown);
  // The second argument counts steps of ten, and the result stays within 0 to 100: 10 with -2
  // steps would be -10 and gives 0.
  EXPECT_EQ(PlayerSettings::Stepped(100, 1), 100);
  EXPECT_EQ(PlayerSettings::Stepped(10, -2), 0);
  EXPECT_EQ(PlayerSettings::Stepped(60, -1), 50);
}

TEST(PlayerSettings, AppliedToTheSoundAtOnce) {
  TestWorld w;
  Engine& engine = w.engine();
  PlayerSettings s;
  s.soundVolume = 30;
  s.musicVolume = 0;
  s.mute = true;
  // Applying takes just the engine, so the values must be in its store first.
  s.Write(engine.store());
  ApplyPlayerSettings(engine);
  // Percent becomes a fraction, 30 to 0.3, and mute travels as its own flag beside the volumes.
  EXPECT_EQ(engine.audio().mix(), (AudioMix{0.3f, 0.f, true}));
}

}  // namespace
}  // namespace meme::testing
