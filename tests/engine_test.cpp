// The frame: fixed steps from the accumulator, the order of hooks, object lifetime and copies,
// searches, routines and delayed calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "test_world.h"
#include "case_names.h"
#include "store/store_notices.h"

namespace meme::testing {
namespace {

// Checks how a frame of the engine unfolds, first on a bare FrameClock and then on whole frames of
// a TestWorld. The clock cases feed BeginFrame with real seconds and count what TakeFixedStep
// hands out. Most later tests make a scene, attach components, advance with Frames and look at
// what happened. Probe components write lines such as "A.Update" into w.events, one log for the
// whole world, so a test clears it where only later frames should count.
struct StepCase {
  float scale;
  int frames;
  double frameSeconds;
  int expectedSteps;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of StepCase.
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << "scale " << c.scale << " " << c.frames << " frames of " << c.frameSeconds << " s";
}

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, ComeFromScaledGameTime) {
  const StepCase c = GetParam();
  FrameClock clock;
  clock.SetTimeScale(c.scale);
  int steps = 0;
  for (int i = 0; i < c.frames; ++i) {
    clock.BeginFrame(c.frameSeconds);
    while (clock.TakeFixedStep()) ++steps;
  }
  EXPECT_EQ(steps, c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Clock, FixedSteps,
                         ::testing::Values(StepCase{1.f, 60, 1.0 / 60, 50},   // one real second
                                           StepCase{1.5f, 60, 1.0 / 60, 75},  // faster game, more steps
                                           StepCase{0.f, 600, 1.0 / 60, 0},   // paused: none at all
                                           StepCase{1.f, 10, 0.5, 50}), ReadableCaseName());      // long frames count as 0.1 s

TEST(FrameClock, FrameGameTimeIsCappedRealTimeTimesScale) {
  FrameClock clock;
  clock.SetTimeScale(1.5f);
  clock.BeginFrame(0.01);
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.015f);
  // The cap comes before the scale: 2 s is cut to 0.1 s and then multiplied by 1.5. Capping after
  // scaling would give 0.1 here.
  clock.BeginFrame(2.0);
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.15f);
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.1f);
}

TEST(FrameClock, ScaleDroppedToZeroStopsTheRemainingStepsOfTheFrame) {
  FrameClock clock;
  clock.BeginFrame(0.1);  // five steps due
  ASSERT_TRUE(clock.TakeFixedStep());
  clock.SetTimeScale(0.f);
  EXPECT_FALSE(clock.TakeFixedStep());
  // The scale is restored without a new BeginFrame, so a step here could only come from the four
  // left over from the 0.1 s.
  clock.SetTimeScale(1.f);
  EXPECT_FALSE(clock.TakeFixedStep()) << "the steps of the paused moment are dropped, not replayed";
}

TEST(Lifecycle, StartRunsBeforeTheFirstFixedUpdateAndUpdate) {
  TestWorld w;
  w.NewScene();
  w.AddProbe(w.Spawn("A"));
  w.Frames(1);
  EXPECT_EQ(w.events, (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update"}));
}

TEST(Lifecycle, ObjectsMadeDuringAFrameStartBeforeTheirFirstUpdate) {
  TestWorld w;
  w.NewScene();
  Probe& spawner = w.AddProbe(w.Spawn("Spawner"));
  int made = 0;
  spawner.onUpdate = [&](Probe&) {
    if (made++ == 0) w.AddProbe(w.Spawn("Late"));
  };
  spawner.onStart = [&](Probe&) { w.AddProbe(w.Spawn("Early")); };
  w.Frames(2);
  // Early is made in Start: it starts in the same frame, before any Update.
  // Late is made in Update: it starts in the next frame, before that frame's fixed step.
  const std::vector<std::string> expected = {
      "Spawner.Start",  "Early.Start",  "Spawner.FixedUpdate", "Early.FixedUpdate", "Spawner.Update",
      "Early.Update",   "Late.Start",   "Spawner.FixedUpdate", "Early.FixedUpdate", "Late.FixedUpdate",
      "Spawner.Update", "Early.Update", "Late.Update"};
  // Hooks go in rounds: the Starts, then the FixedUpdates, then the Updates, with the objects in
  // scene order inside each round. The first six entries are frame one, the other seven frame two.
  EXPECT_EQ(w.events, expected);
}

TEST(Lifecycle, ADestroyedObjectFinishesItsFrameAndItsRefsThenReadNull) {
  TestWorld w;
  w.NewScene();
  GameObject& victim = w.Spawn("Victim");
  w.AddProbe(victim);
  Probe& killer = w.AddProbe(w.Spawn("Killer"));
  Ref<GameObject> ref = &victim;
  w.Frames(1);
  w.events.clear();
  // Killer updates again in the last frame. By then the captured ref reads null, and the check
  // keeps Destroy from being called through it a second time.
  killer.onUpdate = [&](Probe&) {
    if (ref) w.scene().Destroy(*ref);
  };
  GameObject& after = w.Spawn("After");  // updates after Killer in scene order
  w.AddProbe(after);
  w.Frames(1);
  EXPECT_EQ(Count(w.events, "Victim.Update"), 1) << "destroyed during the frame, it still finishes it";
  EXPECT_EQ(Count(w.events, "Victim.Destroy"), 1);
  EXPECT_FALSE(ref) << "gone at the end of the frame";
  w.events.clear();
  w.Frames(1);
  EXPECT_EQ(Count(w.events, "Victim.Update"), 0);
}

// A component a program makes in code only, never registered for scene files (a benchmark's).
class MadeInCode : public Component {
  MEME_COMPONENT(MadeInCode)
 public:
  int made = 0;
};

TEST(Instantiate, CopiesAComponentTypeThatWasNeverRegistered) {
  TestWorld w;
  Scene& s = w.NewScene();
  GameObject& original = s.CreateObject("Bullet", nullptr, true);
  // A value other than the default 0 tells a real copy from a freshly constructed component.
  original.AddComponent<MadeInCode>().made = 3;
  GameObject& copy = s.Instantiate(original, {1.f, 0.f}, 0.f);
  ASSERT_NE(copy.GetComponent<MadeInCode>(), nullptr);
  EXPECT_EQ(copy.GetComponent<MadeInCode>()->made, 3);
}

// References are remapped by where they point: one into the copied tree must lead to its
// counterpart in the copy, one to anything else keeps its target. Without the remap a copied enemy
// would refer to the gun of its template.
TEST(Instantiate, CopiesChildrenAndComponentsAndRemapsInnerReferences) {
  TestWorld w;
  Scene& s = w.NewScene();
  GameObject& outside = w.Spawn("Outside");
  Probe& outsideProbe = w.AddProbe(outside);
  GameObject& original = s.CreateObject("Enemy", nullptr, true);
  original.tag = "Enemy";
  GameObject& gun = s.CreateObject("Gun", &original);
  gun.SetLocalPosition({1.f, 0.f});
  Probe& body = original.AddComponent<Probe>();
  Probe& gunProbe = gun.AddComponent<Probe>();
  body.buddy = &gunProbe;          // inside the template: follows the copy
  body.child = &gun;               // inside the template: follows the copy
  gunProbe.buddy = &outsideProbe;  // outside: stays
  gunProbe.total = 7;

  // Gun's local (1, 0) becomes (0, 1) under the turn of 90 degrees, and added to (5, 2) that puts
  // the copied gun at (5, 3). The tolerance below absorbs the rounding of the rotation.
  GameObject& copy = s.Instantiate(original, {5.f, 2.f}, 90.f);
  ASSERT_EQ(copy.children().size(), 1u);
  GameObject& copyGun = *copy.children()[0];
  Probe* copyBody = copy.GetComponent<Probe>();
  Probe* copyGunProbe = copyGun.GetComponent<Probe>();
  ASSERT_NE(copyBody, nullptr);
  ASSERT_NE(copyGunProbe, nullptr);
  EXPECT_EQ(copyBody->buddy.get(), copyGunProbe);
  EXPECT_EQ(copyBody->child.get(), &copyGun);
  EXPECT_EQ(copyGunProbe->buddy.get(), &outsideProbe);
  EXPECT_EQ(copyGunProbe->total, 7);
  EXPECT_EQ(copy.tag, "Enemy");
  EXPECT_FALSE(copy.isTemplate());
  EXPECT_NEAR(copyGun.position().x, 5.f, 1e-5f);  // (1, 0) turned by 90 degrees
  EXPECT_NEAR(copyGun.position().y, 3.f, 1e-5f);
  EXPECT_EQ(body.buddy.get(), &gunProbe) << "the original is untouched";
  w.Frames(1);
  EXPECT_FALSE(original.GetComponent<Probe>()->started()) << "templates never run";
  EXPECT_TRUE(copyBody->started());
}

// Three objects carry the tag, but the inactive one and the template don't count, so Shown is
// found although Hidden was made first.
TEST(Search, FindsTheOneComponentOfATypeAndActiveObjectsByTag) {
  TestWorld w;
  Scene& s = w.NewScene();
  GameObject& hidden = w.Spawn("Hidden");
  hidden.tag = "Player";
  hidden.SetActive(false);
  GameObject& shown = w.Spawn("Shown");
  shown.tag = "Player";
  w.AddProbe(shown);
  GameObject& t = s.CreateObject("Template", nullptr, true);
  t.tag = "Player";
  EXPECT_EQ(s.FindWithTag("Player"), &shown);
  EXPECT_EQ(s.FindWithTag("player"), nullptr) << "tags are case-sensitive";
  EXPECT_EQ(s.CountWithTag("Player"), 1u);
  EXPECT_EQ(s.FindObjectOfType<Probe>(), shown.GetComponent<Probe>());
  EXPECT_EQ(s.FindPath("/Shown"), &shown);
  // Paths tell two kinds of roots apart: "/" leads to a scene object, "~" to a template.
  EXPECT_EQ(s.FindPath("~Template"), &t);
}

// The note after each co_await shows the frame in which the routine was resumed. The routine holds
// a reference to the probe and not a copy, so the probe has to outlive it; seconds is copied into
// the coroutine's own state.
Routine WaitAndNote(Probe& p, float seconds) {
  p.Note("begin");
  co_await WaitForSeconds{seconds};
  p.Note("after wait");
  co_await NextFrame{};
  p.Note("next frame");
}

TEST(Routines, WaitInGameTimeAndStandStillAtScaleZero) {
  TestWorld w;
  w.NewScene();
  Probe& p = w.AddProbe(w.Spawn("R"));
  w.Frames(1);
  w.events.clear();
  p.StartCoroutine(WaitAndNote(p, 0.1f));
  EXPECT_EQ(w.events, std::vector<std::string>{"R.begin"}) << "the first leg runs at once";
  w.engine().time().SetTimeScale(0.f);
  w.Frames(100);
  EXPECT_EQ(Count(w.events, "R.after wait"), 0) << "no game time passes while the scale is 0";
  w.engine().time().SetTimeScale(1.f);
  // A default frame counts as 0.02 s here: four make 0.08 s, short of the 0.1 s wait, and the
  // fifth reaches it.
  w.Frames(4);
  EXPECT_EQ(Count(w.events, "R.after wait"), 0);
  w.Frames(1);
  EXPECT_EQ(Count(w.events, "R.after wait"), 1);
  EXPECT_EQ(Count(w.events, "R.next frame"), 0);
  w.engine().time().SetTimeScale(0.f);
  w.Frames(1);
  EXPECT_EQ(Count(w.events, "R.next frame"), 1) << "a one-frame wait ignores the time scale";
}

TEST(Routines, StopAndEndWithTheirObject) {
  TestWorld w;
  w.NewScene();
  Probe& a = w.AddProbe(w.Spawn("A"));
  Probe& b = w.AddProbe(w.Spawn("B"));
  w.Frames(1);
  w.events.clear();
  const RoutineId id = a.StartCoroutine(WaitAndNote(a, 0.06f));
  b.StartCoroutine(WaitAndNote(b, 0.06f));
  a.StopCoroutine(id);
  w.scene().Destroy(b.gameObject());
  // Both waits of 0.06 s would be over well within five frames, so missing notes mean that the
  // routines ended. The count of active routines shows that they are also removed and not just
  // silent.
  w.Frames(5);
  EXPECT_EQ(Count(w.events, "A.after wait"), 0);
  EXPECT_EQ(Count(w.events, "B.after wait"), 0);
  EXPECT_EQ(w.scene().routines().active(), 0u);
}

TEST(Routines, DelayedCallsRunOnceAfterTheirGameTime) {
  TestWorld w;
  w.NewScene();
  Probe& p = w.AddProbe(w.Spawn("P"));
  w.Frames(1);
  int calls = 0;
  p.Invoke([&] { ++calls; }, 0.05f);
  // Two frames make 0.04 s, short of the 0.05 s delay; the third passes it at 0.06 s. The ten
  // frames after that would reveal a call that repeats.
  w.Frames(2);
  EXPECT_EQ(calls, 0);
  w.Frames(1);
  EXPECT_EQ(calls, 1);
  w.Frames(10);
  EXPECT_EQ(calls, 1);
}

TEST(Bindings, CallPublicOperationsWithTheirArgument) {
  TestWorld w;
  w.NewScene();
  Probe& p = w.AddProbe(w.Spawn("P"));
  const Operation* add = p.type().FindOperation("Add");
  ASSERT_NE(add, nullptr);
  EXPECT_TRUE(add->takesInt);
  Binding b{&p, add, 5};
  b.Invoke();
  b.Invoke();
  EXPECT_EQ(std::get<int32_t>(p.type().FindOperation("Total")->call(p, 0)), 10);
}

}  // namespace
}  // namespace meme::testing

namespace meme::testing {
namespace {

// Notices show one at a time, each long enough to read, fading in and out, in real time; each is
// echoed when it comes.
TEST(Notices, ShowOneAfterTheOtherForTheirTimeInRealTime) {
  TestWorld w;
  w.NewScene();
  std::vector<std::string> echoed;
  Notices& notices = w.engine().notices();
  // Set before the posts, because the echo comes with Post itself, before any frame has run and
  // before "second" is on show.
  notices.SetEcho([&](const std::string& text) { echoed.push_back(text); });
  notices.Post("first");
  notices.Post("second");
  EXPECT_EQ(echoed, (std::vector<std::string>{"first", "second"}));
  w.engine().time().SetTimeScale(0.f);  // the game standing still does not hold them up
  w.Frames(1, 0.1);
  ASSERT_TRUE(notices.current());
  EXPECT_EQ(notices.current()->text, "first");
  EXPECT_LT(notices.current()->alpha, 1.f) << "fading in";
  w.Frames(5, 0.1);
  EXPECT_EQ(notices.current()->alpha, 1.f);
  // The count is rounded down. Six frames have passed already, so frames - 5 more make frames + 1
  // in all, one past the time of "first". A time of 3 s, say, would give 30 and a total of 31
  // frames.
  const int frames = static_cast<int>(Notices::SecondsFor("first") / 0.1);
  w.Frames(frames - 5, 0.1);
  ASSERT_TRUE(notices.current());
  EXPECT_EQ(notices.current()->text, "second");
  w.Frames(frames + 1, 0.1);
  EXPECT_FALSE(notices.current());
}

// Every notice of the store is worded for the player, with where a copy is kept and why saving fails.
TEST(Notices, TheStoresAreWordedForThePlayer) {
  using Kind = ProgressStore::Notice::Kind;
  const Translations russian;
  // The kinds are listed by hand; a new one is covered only once it is added here.
  for (const Kind kind : {Kind::kSetAside, Kind::kJournalDamaged, Kind::kNotSaved, Kind::kSavingFails,
                          Kind::kSavingWorks}) {
    EXPECT_FALSE(Describe({kind, "/data/progress.db", "/data/progress.db.damaged-1"}, russian).empty());
  }
  EXPECT_NE(Describe({Kind::kSetAside, "/d/p.db", "/d/p.db.damaged-1"}, russian).find("/d/p.db.damaged-1"),
            std::string::npos);
  // The cause arrives as the database's English text and must come out in the player's language.
  EXPECT_NE(Describe({Kind::kSavingFails, "/d/p.db", "database or disk is full"}, russian).find("нет места"),
            std::string::npos);
}

}  // namespace
}  // namespace meme::testing
