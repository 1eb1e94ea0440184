// The crystal sources on a small menu built in code, with the UTC clock under the test's control:
// the gift and the two advert timers, adverts through a video and through the stub, promo codes.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sodium.h>

#include <atomic>
#include <fstream>
#include <random>
#include <set>
#include <thread>
#include <utility>

#include "engine/engine.h"
#include "engine/scene_loader.h"
#include "menu/rewards/ads_timer.h"
#include "menu/rewards/advertising_stub_timer.h"
#include "menu/rewards/gift_crystals.h"
#include "menu/rewards/promocodes.h"
#include "menu/rewards/rew_ad_controller.h"
#include "menu/sound_effector.h"
#include "progress/keys.h"
#include "services/secrets.h"
#include "test_world.h"

namespace meme::testing {
namespace {

namespace keys = progress;

// The colour tag opened at the end of this text is closed by the tail that a test appends after
// the two digits of the seconds, so a comparison covers the whole label.
constexpr const char* kWaitPanelStart = "Реклама ещё не загрузилась, пожалуйста подождите <color=#ffff00ff>";

// The reward components wired to their labels, buttons and panels, as the menu has them.
class Rewards {
 public:
  explicit Rewards(TestWorld& w) : w_(w) {
    Scene& s = w.NewScene();
    GameObject& root = s.CreateObject("Rewards");
    auto& sounds = root.AddComponent<SoundEffector>();
    sounds.audioSource = &root.AddComponent<AudioSource>();
    sounds.openBoxSound.name = "box_open";

    gift = &root.AddComponent<GiftCrystals>();
    gift->soundEffector = &sounds;
    gift->panelGiftKristals = &w.Hidden("GiftPanel");
    gift->panelGiftKristalsText = &w.Label("GiftText");
    gift->status = &w.Label("GiftStatus");
    gift->claimBtn = &s.CreateObject("GiftButton").AddComponent<Button>();

    ads = &root.AddComponent<AdsTimer>();
    ads->statusAds = &w.Label("AdsWait");
    ads->statusAdsLoadingPanel = &w.Label("LoadingText");

    stub = &root.AddComponent<AdvertisingStubTimer>();
    stub->statusAdsStub = &w.Label("StubStatus");
    stub->claimBtnAdsStub = &s.CreateObject("StubConfirm").AddComponent<Button>();
    stub->panelAdsStub = &w.Hidden("StubPanel");
    for (const char* name : {"AdA", "AdB", "AdC"}) stub->adType.push_back(&w.Hidden(name));
    stub->adsTimer = ads;

    video = &root.AddComponent<RewAdController>();
    video->adsTimer = ads;
    video->advertisingStubTimer = stub;
    video->panelLoadingAds = &w.Hidden("LoadingAds");
    for (const char* name : {"CountOne", "CountTwo"}) {
      Text& label = w.Label(name);
      label.text = "scene text";
      video->textNumAd.push_back(&label);
      stub->textNumAd.push_back(&label);
    }

    promo = &root.AddComponent<Promocodes>();
    promo->inputFieldPromocod = &s.CreateObject("CodeField").AddComponent<InputField>();
    promo->panelPopupText = &w.Hidden("Popup");
    promo->incorrectPromocode = &w.Label("PopupText");
    promo->incorrectPromocode->text = "Недостаточно средств";
    promo->confirmButton = &s.CreateObject("CodeConfirm").AddComponent<Button>();
    promo->confirmLabel = &w.Label("CodeConfirmLabel");
    promo->confirmLabel->text = "Активировать";

    w.FillAllRequired();
    w.AwakenAll();
    w.Frames(1);
  }

  // A frame hands over what is pending; then the UTC clock jumps on and a second of game time
  // passes, so every timer has refreshed once.
  void Later(long long seconds) {
    // This frame must come before the jump. A video that has just ended starts its pause when the
    // event is handed over; if the clock moved 31 s first, the pause would begin at the new time
    // and still be running at the end.
    w_.Frames(1);
    w_.clock().Advance(std::chrono::seconds(seconds));
    // A frame is 0.02 s of game time, so 50 frames make the second. They do not move the UTC
    // clock: Later(1) takes a countdown from 15:00 to 14:59, not to 14:58.
    w_.Frames(50);
  }
  // Looks among the top-level objects of the world's current scene. The object must exist and
  // carry a Text, as neither result is checked before use.
  std::string Label(const char* name) const {
    return w_.scene().FindPath(std::string("/") + name)->GetComponent<Text>()->text;
  }
  bool Shown(const char* name) const { return w_.scene().FindPath(std::string("/") + name)->activeSelf(); }
  // Counts the stub's pictures that are switched on: 1 of the 3 while the stub is open, 0 once it
  // is confirmed.
  int ShownPictures() const {
    int n = 0;
    for (const auto& p : stub->adType) n += p->activeSelf();
    return n;
  }

  // These point into the scene built by the constructor and own nothing, so they are of use only
  // until the world gets its next scene.
  GiftCrystals* gift;
  AdsTimer* ads;
  AdvertisingStubTimer* stub;
  RewAdController* video;
  Promocodes* promo;

 private:
  TestWorld& w_;
};

// ---- Claim timers ----------------------------------------------------------------------------

TEST(ClaimTimers, AFirstRunMayClaimEverything) {
  TestWorld w;
  Rewards r(w);
  // With an empty store there is no earlier claim to wait for. The advert label shows a single
  // blank when nothing is pending, while the gift and the stub show their button texts.
  EXPECT_TRUE(r.gift->claimBtn->interactable);
  EXPECT_EQ(r.Label("GiftStatus"), "Подарок");
  EXPECT_TRUE(r.ads->adsActive);
  EXPECT_EQ(r.Label("AdsWait"), " ");
  EXPECT_EQ(r.Label("StubStatus"), "OK");
  EXPECT_TRUE(r.stub->claimBtnAdsStub->interactable);
}

TEST(ClaimTimers, TheGiftPaysFiveToFifteenOnceEveryQuarterHour) {
  TestWorld w;
  Rewards r(w);
  std::set<int32_t> seen;
  // If the 11 amounts are equally likely, the chance that 150 draws miss one of them is about 11 *
  // (10/11)^150, or 7 in a million, so the check on the set below hardly ever fails by bad luck.
  for (int claim = 0; claim < 150; ++claim) {
    const int32_t before = w.store().GetInt(keys::kKristal),
                  earnedBefore = w.store().GetInt(keys::kKristalsEarned);
    // The amount is random, so it is measured as the change in the balance and then compared with
    // the change in the earned total and with the label.
    r.gift->ClaimReward();
    const int32_t gift = w.store().GetInt(keys::kKristal) - before;
    ASSERT_GE(gift, 5);
    ASSERT_LE(gift, 15);
    ASSERT_EQ(w.store().GetInt(keys::kKristalsEarned) - earnedBefore, gift);
    ASSERT_EQ(r.Label("GiftText"), "Кристаллы\n+" + std::to_string(gift));
    seen.insert(gift);
    r.gift->ClaimReward();  // a second press before the cool-down pays nothing
    ASSERT_EQ(w.store().GetInt(keys::kKristal) - before, gift);
    // Exactly 900 s is enough: the gift opens again when the time left reaches zero, not one
    // second later.
    r.Later(15 * 60);
  }
  EXPECT_EQ(seen.size(), 11u);  // every amount from 5 to 15 comes up
  EXPECT_TRUE(r.Shown("GiftPanel"));
  EXPECT_NE(w.log.Lines().end(),
            std::find(w.log.Lines().begin(), w.log.Lines().end(), "Подарочные кристаллы получены"));
}

TEST(ClaimTimers, AfterAGiftTheButtonCountsDownMinutesAndSeconds) {
  TestWorld w;
  Rewards r(w);
  r.gift->ClaimReward();
  // Comparing the whole list also proves that the claim played one sound and no other.
  EXPECT_EQ(w.engine().audio().TakePlayed(), std::vector<std::string>{"box_open"});
  // The clock has not been moved yet, so this is the world's starting instant, in the text form
  // that a later start must be able to read back.
  EXPECT_EQ(w.store().GetString(keys::kLastClaimedTime), "2026-01-01 00:00:00");
  // The engine's clock keeps whole seconds, so a claim falls on a whole second: 15:00 at once.
  EXPECT_EQ(r.Label("GiftStatus"), "15:00");
  EXPECT_FALSE(r.gift->claimBtn->interactable);
  r.Later(1);
  EXPECT_EQ(r.Label("GiftStatus"), "14:59");
  r.Later(1);
  EXPECT_EQ(r.Label("GiftStatus"), "14:58");
  // 1 + 1 + 897 = 899 seconds have now passed out of 900, which leaves one.
  r.Later(14 * 60 + 57);
  EXPECT_EQ(r.Label("GiftStatus"), "00:01");
  // At 900 s nothing is left and the button text returns at once, so 00:00 is not seen in a normal
  // wait.
  r.Later(1);
  EXPECT_EQ(r.Label("GiftStatus"), "Подарок");
  EXPECT_TRUE(r.gift->claimBtn->interactable);
}

// The wait is measured from the stored claim time, so moving the clock back lengthens it by the
// same amount: 900 + 3600 = 4500 s, which the forward steps then use up exactly.
TEST(ClaimTimers, AClockSetBackAnHourKeepsTheGiftLockedAnHourAndAQuarter) {
  TestWorld w;
  Rewards r(w);
  r.gift->ClaimReward();
  struct Step {
    long long clockMove;
    const char* label;
  };
  // The seconds left after each step are 4500, 3601, 3600, 3599, 1 and 0. At 3600 the label reads
  // 00:00 although a full hour remains, because it shows minutes and seconds alone; the next
  // second wraps it to 59:59.
  const Step steps[] = {{-3600, "15:00"},  // 1:15:00 left, the hour is not shown
                        {15 * 60 - 1, "00:01"},  {1, "00:00"},  {1, "59:59"},
                        {59 * 60 + 58, "00:01"}, {1, "Подарок"}};
  for (const Step& s : steps) {
    r.Later(s.clockMove);
    EXPECT_EQ(r.Label("GiftStatus"), s.label) << "after moving the clock " << s.clockMove << " s";
  }
}

TEST(ClaimTimers, ARestartInTheMiddleOfTheWaitGoesOnWhereItStood) {
  TestWorld w;
  {
    // The inner block ends the first menu's wrapper, while the world outside keeps the store and
    // the clock for the second.
    Rewards before(w);
    before.gift->ClaimReward();
    before.ads->ClaimAds();
  }
  // The clock is moved directly, with no frames run, so the 10:00 below has to come from the
  // stored claim time: 15 minutes less 5.
  w.clock().Advance(std::chrono::minutes(5));
  Rewards after(w);
  EXPECT_EQ(after.Label("GiftStatus"), "10:00");
  EXPECT_FALSE(after.gift->claimBtn->interactable);
  EXPECT_TRUE(after.ads->adsActive);  // the 30 s pause is long over
}

TEST(ClaimTimers, AStoredTimeThatCannotBeReadCountsAsNeverClaimed) {
  // The last three look like dates but break the form a claim writes: another field order, a month
  // 13, and a T and Z in place of the plain blank.
  for (const char* stored :
       {"", "garbage", "24.12.2026 11:00:00", "2026-13-01 00:00:00", "2026-01-01T00:00:00Z"}) {
    // A fresh world for each text keeps the claim at the end of one round out of the next.
    TestWorld w;
    w.store().SetString(keys::kLastClaimedTime, stored);
    w.store().SetString(keys::kLastClaimedTimeAds, stored);
    Rewards r(w);
    EXPECT_EQ(r.Label("GiftStatus"), "Подарок") << stored;
    EXPECT_TRUE(r.ads->adsActive) << stored;
    r.gift->ClaimReward();
    EXPECT_EQ(r.Label("GiftStatus"), "15:00") << "a claim writes a readable time over " << stored;
  }
}

TEST(ClaimTimers, TheAdvertPauseCountsSecondsOnBothLabels) {
  TestWorld w;
  Rewards r(w);
  // Starts the pause directly, without showing an advert, so the countdown is tested on its own.
  r.ads->ClaimAds();
  EXPECT_FALSE(r.ads->adsActive);
  EXPECT_EQ(r.Label("AdsWait"), "Подождите 30 сек.");
  EXPECT_EQ(r.Label("LoadingText"), std::string(kWaitPanelStart) + "30</color> сек.\nи попробуйте снова!");
  r.Later(21);
  // 30 - 21 = 9, padded to two digits.
  EXPECT_EQ(r.Label("AdsWait"), "Подождите 09 сек.");
  // 0.008333334 hours is a hair over 30 seconds: at 30 whole seconds the pause still runs.
  r.Later(9);
  EXPECT_EQ(r.Label("AdsWait"), "Подождите 00 сек.");
  EXPECT_FALSE(r.ads->adsActive);
  r.Later(1);
  EXPECT_EQ(r.Label("AdsWait"), " ");
  EXPECT_TRUE(r.ads->adsActive);
  // The two labels end differently: the waiting label is blanked, while the panel text keeps its
  // last count of 00.
  EXPECT_EQ(r.Label("LoadingText"), std::string(kWaitPanelStart) + "00</color> сек.\nи попробуйте снова!");
}

// A claim inside a second is stamped at that second's start; the clock keeps its fractions, so a
// wait ends when its cool-down has passed since the stamp (not a whole second later), and the
// label counts every second on its way there.
TEST(ClaimTimers, AWaitEndsWithinTheSecondAfterItsCoolDownAndCountsEachSecond) {
  struct Case {
    const char* timer;
    const char* label;
    double coolDown;  // seconds after the stamp
    std::string (*shown)(int secondsLeft);
  };
  const Case cases[] = {
      {"advert pause", "AdsWait", 30.0, [](int s) { return fmt::format("Подождите {:02} сек.", s); }},
      {"stub", "StubStatus", 15.0, [](int s) { return fmt::format("{:02}", s); }},
  };
  for (const Case& c : cases) {
    TestWorld w;
    Rewards r(w);
    w.clock().Advance(std::chrono::milliseconds(600));
    const bool pause = std::string_view(c.timer) == "advert pause";
    if (pause)
      r.ads->ClaimAds();
    else
      r.stub->StartAdsStubTimer(0);
    const auto open = [&] { return pause ? r.ads->adsActive : r.stub->canClaimAdsStub; };
    std::vector<std::string> labels{r.Label(c.label)};
    double after = 0.0;  // seconds since the claim
    while (!open() && after < 40.0) {
      w.clock().Advance(std::chrono::microseconds(16'667));
      w.Frames(1, 1.0 / 60);
      after += 1.0 / 60;
      if (!open() && r.Label(c.label) != labels.back()) labels.push_back(r.Label(c.label));
    }
    EXPECT_GT(after, c.coolDown - 0.6) << c.timer;
    EXPECT_LT(after, c.coolDown - 0.6 + 0.05) << c.timer << " ends with its cool-down since the stamp";
    std::vector<std::string> counted;
    for (int left = static_cast<int>(c.coolDown) - 1; left >= 0; --left) counted.push_back(c.shown(left));
    EXPECT_EQ(labels, counted) << c.timer;
  }
}

// ---- Adverts ---------------------------------------------------------------------------------

// A local advertising service stepped by the frames, made the engine's before the menu starts.
struct AdvertWorld {
  // The two times are in seconds: 3 to load a video and 5 to play one. The service is handed over
  // here, before any Rewards is built, so the video controller finds it when it starts.
  AdvertWorld() : service(LocalAdvertising::Clock::Stepped, {3.0, 5.0}, w.log) {
    w.engine().SetAdvertising(&service);
  }
  // Members are destroyed in reverse order, the service before the world. Dropping the scene here
  // lets the video controller go while the service it listens to still exists.
  ~AdvertWorld() { w.engine().SetScene(nullptr); }
  // Must stay declared before the service, whose constructor is given this world's log.
  TestWorld w;
  LocalAdvertising service;
};

// One view through the stub: open, 16 s later confirm.
void ViewThroughStub(Rewards& r, int32_t type) {
  // Needs a moment when no video is loaded and no pause runs; otherwise the press leads elsewhere
  // and the stub stays shut. A failed ASSERT leaves this helper but not the test that called it.
  r.video->ShowRewardedAd(type);
  ASSERT_TRUE(r.Shown("StubPanel"));
  // One second more than the nominal 15, because at 15 whole seconds the button is still locked.
  r.Later(16);
  r.stub->ClaimAdsStub();
  r.Later(31);  // the pause between adverts
}

// One view through a video, watched to the end.
void ViewThroughVideo(Rewards& r, LocalAdvertising& service, int32_t type) {
  // Makes a video available at once, so the test does not have to step through the loading time.
  service.MakeReady();
  r.video->ShowRewardedAd(type);
  ASSERT_TRUE(service.showing());
  // Ends the video, but the listener hears of it in the first frame of the Later call that
  // follows. The view is counted and the pause begun there, before the 31 s pass.
  service.FinishShowing();
  r.Later(31);
}

TEST(Adverts, WithoutAVideoTheStubOpensAndUnlocksAfterFifteenSeconds) {
  TestWorld w;
  Rewards r(w);
  r.video->ShowRewardedAd(0);
  EXPECT_TRUE(r.Shown("StubPanel"));
  // One of the three pictures is chosen; the test does not care which.
  EXPECT_EQ(r.ShownPictures(), 1);
  EXPECT_EQ(r.Label("StubStatus"), "15");
  EXPECT_FALSE(r.stub->claimBtnAdsStub->interactable);
  r.stub->ClaimAdsStub();  // too early: ignored
  EXPECT_EQ(w.store().GetInt(keys::kAdsViewed), 0);
  r.Later(15);
  EXPECT_EQ(r.Label("StubStatus"), "00");  // 0.004166667 hours is a hair over 15 seconds
  r.Later(1);
  EXPECT_EQ(r.Label("StubStatus"), "OK");
  const int32_t before = w.store().GetInt(keys::kKristal);
  r.stub->ClaimAdsStub();
  EXPECT_EQ(w.store().GetInt(keys::kKristal), before + 50);
  EXPECT_EQ(w.store().GetInt(keys::kAdsViewed), 1);
  EXPECT_FALSE(r.Shown("StubPanel"));
  EXPECT_EQ(r.ShownPictures(), 0);
  // Confirming the stub starts the shared pause, so the next press opens the waiting panel instead
  // of a second stub.
  EXPECT_FALSE(r.ads->adsActive);  // the pause started
  r.video->ShowRewardedAd(0);
  EXPECT_TRUE(r.Shown("LoadingAds"));
  EXPECT_FALSE(r.Shown("StubPanel"));
}

TEST(Adverts, BothPathsCountOnTheSameStoredNumber) {
  AdvertWorld a;
  Rewards r(a.w);
  const int32_t start = a.w.store().GetInt(keys::kKristal);
  // Leaves a stored count of 1, which the video below continues. If each path kept its own count,
  // neither would reach 2 and nothing would be paid.
  ViewThroughStub(r, 1);
  EXPECT_EQ(r.Label("CountOne"), "1/2");
  ViewThroughVideo(r, a.service, 1);
  // Type 1 pays 150 on the second view and nothing on the first.
  EXPECT_EQ(a.w.store().GetInt(keys::kKristal), start + 150);
  EXPECT_EQ(a.w.store().GetInt(keys::kNumViewOne), 0);
  EXPECT_EQ(r.Label("CountOne"), "0/2");
  EXPECT_EQ(a.w.store().GetInt(keys::kAdsViewed), 2);
}

TEST(Adverts, TypeTwoPaysFourHundredOnTheFourthView) {
  AdvertWorld a;
  Rewards r(a.w);
  const int32_t start = a.w.store().GetInt(keys::kKristal);
  for (const char* label : {"1/4", "2/4", "3/4"}) {
    ViewThroughVideo(r, a.service, 2);
    EXPECT_EQ(r.Label("CountTwo"), label);
    EXPECT_EQ(a.w.store().GetInt(keys::kKristal), start);
  }
  // The third video ended about a second of game time ago and a new one needs 3 s to load, so this
  // press finds none and gets the stub. The long jumps of the UTC clock do not speed up loading.
  ViewThroughStub(r, 2);
  EXPECT_EQ(r.Label("CountTwo"), "0/4");
  EXPECT_EQ(a.w.store().GetInt(keys::kKristal), start + 400);
  EXPECT_EQ(a.w.store().GetInt(keys::kKristalsEarned), 400);
  EXPECT_EQ(a.w.store().GetInt(keys::kAdsViewed), 4);
  EXPECT_EQ(r.Label("CountOne"), "scene text");  // type 1 was never viewed
}

TEST(Adverts, StoredCountsShowAtStartAndOddOnesAreMended) {
  struct Case {
    int32_t storedOne;
    const char* shown;  // the count the next view goes on from
    int32_t paid;
    int32_t countAfter;
  };
  // 1 of 2 pays; a count at or above 2 (an older rule, a damaged save) pays and starts again; a
  // negative one counts as 0.
  for (const Case c : {Case{0, "0/2", 0, 1}, Case{1, "1/2", 150, 0}, Case{2, "1/2", 150, 0},
                       Case{7, "1/2", 150, 0}, Case{-5, "0/2", 0, 1}, Case{INT32_MAX, "1/2", 150, 0}}) {
    AdvertWorld a;
    a.w.store().SetInt(keys::kNumViewOne, c.storedOne);
    Rewards r(a.w);
    EXPECT_EQ(r.Label("CountOne"), c.shown) << c.storedOne;
    const int32_t before = a.w.store().GetInt(keys::kKristal);
    ViewThroughVideo(r, a.service, 1);
    EXPECT_EQ(a.w.store().GetInt(keys::kKristal) - before, c.paid) << c.storedOne;
    EXPECT_EQ(a.w.store().GetInt(keys::kNumViewOne), c.countAfter) << c.storedOne;
  }
}

TEST(Adverts, AVideoClosedEarlyPaysNothingButStartsThePause) {
  AdvertWorld a;
  Rewards r(a.w);
  a.service.MakeReady();
  r.video->ShowRewardedAd(0);
  // The event that the video has opened is handed over in this frame, and the log line follows
  // from it.
  a.w.Frames(1);
  EXPECT_EQ(a.w.log.TakeLines().back(), "Реклама просматривается");
  a.service.Close();
  a.w.Frames(1);
  EXPECT_EQ(a.w.store().GetInt(keys::kAdsViewed), 0);
  // The pause depends on the video having closed, not on its having been watched to the end.
  EXPECT_FALSE(r.ads->adsActive);
  // A failure to show starts no pause; the stub serves the next press.
  r.Later(31);
  a.service.Fail();
  a.w.Frames(1);
  EXPECT_TRUE(r.ads->adsActive);
  r.video->ShowRewardedAd(1);
  EXPECT_TRUE(r.Shown("StubPanel"));
}

TEST(Adverts, TheLocalServiceLoadsAgainAFewSecondsAfterEachShow) {
  AdvertWorld a;
  Rewards r(a.w);
  EXPECT_FALSE(a.service.IsLoaded(kRewardedVideo));
  // With the frame already run by the constructor this is 3.22 s, just over the 3 s that loading
  // takes.
  a.w.Frames(160);  // 3.2 s
  EXPECT_TRUE(a.service.IsLoaded(kRewardedVideo));
  EXPECT_EQ(a.w.log.TakeLines().back(), "Реклама загружена");
  r.video->ShowRewardedAd(0);
  EXPECT_FALSE(a.service.IsLoaded(kRewardedVideo));
  // 5.2 s of game time, enough for the whole 5 s without any call to end it. The view counted
  // below shows that the end was reported as finished.
  a.w.Frames(260);  // the 5 s promotion ends by itself, finished
  EXPECT_FALSE(a.service.showing());
  EXPECT_EQ(a.w.store().GetInt(keys::kAdsViewed), 1);
  // Loading starts afresh once the show is over, so another 3.2 s is enough for the next video.
  a.w.Frames(160);
  EXPECT_TRUE(a.service.IsLoaded(kRewardedVideo));
  a.service.MakeNone();
  // 10 s would cover three loads, so the service has stopped loading and is not just late.
  a.w.Frames(500);
  EXPECT_FALSE(a.service.IsLoaded(kRewardedVideo));
}

// Records each event with the thread it was handed over on.
class ThreadProbe final : public RewardedVideoListener, public InitializationListener {
 public:
  void OnInitializationFinished(const std::vector<std::string>&) override { Note("init"); }
  void OnRewardedVideoLoaded(bool) override { Note("loaded"); }
  void OnRewardedVideoFailedToLoad() override { Note("failedToLoad"); }
  void OnRewardedVideoShown() override { Note("shown"); }
  void OnRewardedVideoShowFailed() override { Note("showFailed"); }
  void OnRewardedVideoClosed(bool finished) override { Note(finished ? "closed:finished" : "closed"); }
  void OnRewardedVideoFinished(double amount, const std::string& currency) override {
    reward = {amount, currency};
    Note("finished");
  }
  void OnRewardedVideoExpired() override { Note("expired"); }
  void OnRewardedVideoClicked() override { Note("clicked"); }
  void Note(const std::string& e) {
    events.push_back(e);
    threads.push_back(std::this_thread::get_id());
  }
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;
  std::pair<double, std::string> reward;
};

// Hands events over until `done` holds; a worker that never delivers fails instead of hanging.
template <class Done>
bool DeliverUntil(AdvertisingService& service, Done done) {
  // Up to 5000 rounds of at least 1 ms give a worker 5 s or more. The condition is tested before
  // each Update, so if it already holds, nothing is handed over.
  for (int i = 0; i < 5000 && !done(); ++i) {
    service.Update(0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// The settings choose the service, and name the currency its finished shows report.
TEST(Adverts, TheSettingsChooseTheService) {
  Log log(false), shows(false);
  auto local = MakeAdvertisingService("local", LocalAdvertising::Clock::Stepped, shows, {1.0, "gems"});
  auto* service = dynamic_cast<LocalAdvertising*>(local.get());
  ASSERT_NE(service, nullptr);
  ThreadProbe probe;
  service->SetRewardedVideoListener(&probe);
  service->Initialize("254af04a3cd2f66a9a5294b0e78ad71bb23f56d7ff38858e", kRewardedVideo, &probe);
  service->MakeReady();
  service->Show(kRewardedVideo);
  service->FinishShowing();
  service->Update(0.0);
  EXPECT_EQ(probe.reward, (std::pair<double, std::string>{1.0, "gems"}));
  for (const char* name : {"none", "", "applovin"}) {
    auto none = MakeAdvertisingService(name, LocalAdvertising::Clock::Stepped, log);
    EXPECT_NE(dynamic_cast<NoAdvertising*>(none.get()), nullptr) << name;
    none->Initialize("254af04a3cd2f66a9a5294b0e78ad71bb23f56d7ff38858e", kRewardedVideo, nullptr);
    none->Update(100.0);
    EXPECT_FALSE(none->IsLoaded(kRewardedVideo)) << name;
  }
  EXPECT_EQ(log.Lines().size(), 1u);  // the unknown name is reported
}

TEST(Adverts, EventsOfTheWorkerThreadArriveOnTheMainThreadWhenHandedOver) {
  Log log(false);
  ThreadProbe probe;
  LocalAdvertising service(LocalAdvertising::Clock::Threaded, {0.01, 0.02}, log);
  service.SetRewardedVideoListener(&probe);
  service.Initialize("254af04a3cd2f66a9a5294b0e78ad71bb23f56d7ff38858e", kRewardedVideo, &probe);
  // The worker loads a video on its own, but nothing reaches the listener until Update.
  ASSERT_TRUE(DeliverUntil(service, [&] { return service.IsLoaded(kRewardedVideo); }));
  ASSERT_TRUE(DeliverUntil(service, [&] { return probe.events.size() >= 2; }));
  service.Show(kRewardedVideo);
  ASSERT_TRUE(DeliverUntil(service, [&] { return probe.events.size() >= 5; }));
  EXPECT_EQ(probe.events,
            (std::vector<std::string>{"init", "loaded", "shown", "finished", "closed:finished"}));
  for (std::thread::id id : probe.threads) EXPECT_EQ(id, std::this_thread::get_id());
  service.Forget(static_cast<RewardedVideoListener*>(&probe));
  ASSERT_TRUE(DeliverUntil(service, [&] { return service.IsLoaded(kRewardedVideo); }));
  service.Update(0.0);
  EXPECT_EQ(probe.events.size(), 5u);  // a forgotten listener hears nothing more
}

TEST(Adverts, EventsAfterTheMenuIsGoneReachNobody) {
  AdvertWorld a;
  {
    Rewards r(a.w);
    a.service.MakeReady();
    r.video->ShowRewardedAd(0);
  }
  // The new scene replaces the one that holds the video controller. The service lives on in the
  // AdvertWorld and has to cope with a listener that is gone.
  a.w.NewScene();  // the menu ends while its video plays
  a.service.FinishShowing();
  // 8 s of frames show that the service goes on to load its next video, although the last view was
  // credited to nobody.
  a.w.Frames(400);
  EXPECT_TRUE(a.service.IsLoaded(kRewardedVideo));
  EXPECT_EQ(a.w.store().GetInt(keys::kAdsViewed), 0);
}

TEST(Adverts, WithNoServiceTheStubServesEveryTime) {
  TestWorld w;  // the engine's default: no advertising network
  Rewards r(w);
  // 12 s, far longer than the local service needs to load, and still no video turns up.
  w.Frames(600);
  r.video->ShowRewardedAd(2);
  EXPECT_TRUE(r.Shown("StubPanel"));
  EXPECT_EQ(r.stub->adsStubTypeNumber, 2);
}

TEST(Adverts, TheApplicationKeyIsFortyEightLowercaseHexDigits) {
  EXPECT_TRUE(IsAdvertAppKey("254af04a3cd2f66a9a5294b0e78ad71bb23f56d7ff38858e"));
  EXPECT_FALSE(IsAdvertAppKey("254AF04A3CD2F66A9A5294B0E78AD71BB23F56D7FF38858E"));
  EXPECT_FALSE(IsAdvertAppKey("254af04a3cd2f66a9a5294b0e78ad71bb23f56d7ff38858"));
  EXPECT_FALSE(IsAdvertAppKey("254af04a3cd2f66a9a5294b0e78ad71bb23f56d7ff38858g"));
}

// ---- Promo codes -----------------------------------------------------------------------------

// The test settings' codes, slots 1 to 13: odin, dva, kotik, chetyre, pyat, shest, sem, vosem, pelmen,
// desyat, odinnadtsat, dvenadtsat, trinadtsat; of one salt and a small cost, so that checks are quick.
// `meme-arcade --settings FILE --hash-code CODE` makes another entry of the file's list.
const std::filesystem::path kCodeSettings =
    std::filesystem::path(MEME_TEST_FIXTURES) / "settings" / "promo_codes.json";

std::vector<std::string> FixtureEntries() {
  std::string error;
  return Settings::Read(kCodeSettings, error).GetList(Settings::kPromoCodes);
}

// Frames until the code being checked has its answer.
void Settle(TestWorld& w, Rewards& r) {
  for (int i = 0; i < 1000 && r.promo->checking(); ++i) {
    w.Frames(1);
    if (r.promo->checking()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void Enter(TestWorld& w, Rewards& r, const std::string& code) {
  r.promo->inputFieldPromocod->SetText(code);
  r.promo->PromoCodeActivation();
  Settle(w, r);
}

TEST(PromoCodes, ACodePaysOnceAndThePopupRefusesItAfter) {
  TestWorld w(false, kCodeSettings);
  Rewards r(w);
  const int32_t start = w.store().GetInt(keys::kKristal);
  Enter(w, r, "kotik");
  EXPECT_EQ(w.store().GetInt(keys::kKristal), start + 200);
  EXPECT_EQ(w.store().GetInt(keys::kKristalsEarned), 200);
  EXPECT_EQ(w.store().GetInt(keys::PromoCodeKey(3)), 1);
  EXPECT_TRUE(r.Shown("Popup")) << "it says what it paid";
  EXPECT_EQ(r.Label("PopupText"), "Промокод принят: +200 кристаллов");
  EXPECT_EQ(r.promo->inputFieldPromocod->text(), "kotik");  // the field keeps its text
  w.Frames(51);
  Enter(w, r, "kotik");
  EXPECT_EQ(w.store().GetInt(keys::kKristal), start + 200);
  EXPECT_TRUE(r.Shown("Popup"));
  EXPECT_EQ(r.Label("PopupText"), "Такой промокод не существует или был использован ранее");
  w.Frames(51);
  EXPECT_FALSE(r.Shown("Popup"));
  EXPECT_EQ(r.Label("PopupText"), "Недостаточно средств");
  Enter(w, r, "pelmen");
  EXPECT_EQ(w.store().GetInt(keys::kKristal), start + 500);
  EXPECT_EQ(w.store().GetInt(keys::kKristalsEarned), 500);
  EXPECT_EQ(w.store().GetInt(keys::PromoCodeKey(9)), 1);
}

TEST(PromoCodes, OnlyTheExactTextCounts) {
  TestWorld w(false, kCodeSettings);
  Rewards r(w);
  for (const std::string& typed :
       std::vector<std::string>{"KOTIK", "Kotik", "kotik ", " kotik", "koti", "", FixtureEntries()[2]}) {
    Enter(w, r, typed);
    EXPECT_TRUE(r.Shown("Popup")) << '"' << typed << '"';
    EXPECT_EQ(w.store().GetInt(keys::kKristalsEarned), 0) << '"' << typed << '"';
    w.Frames(51);
  }
  for (int slot = 1; slot <= 13; ++slot) EXPECT_EQ(w.store().GetInt(keys::PromoCodeKey(slot)), 0);
}

// A search that answers when the test lets it: the derivation elsewhere, at the moment of choosing.
class HeldSecretSearch final : public SecretSearch {
 public:
  void Answer() {
    for (auto& [list, text, answer] : held_) answer->Give(list.Find(text));
    held_.clear();
  }

 protected:
  void Start(const SecretList& list, std::string text, std::shared_ptr<SecretAnswer> answer) override {
    held_.push_back({list, std::move(text), std::move(answer)});
  }

 private:
  struct Held {
    SecretList list;
    std::string text;
    std::shared_ptr<SecretAnswer> answer;
  };
  std::vector<Held> held_;
};

// While a code is checked off the main thread, the confirm button says so and takes no press; the
// result comes in a later frame, and the button is back.
TEST(PromoCodes, TheConfirmButtonIsBusyWhileACodeIsChecked) {
  TestWorld w(false, kCodeSettings);
  HeldSecretSearch elsewhere;
  w.engine().SetSecretSearch(&elsewhere);
  Rewards r(w);
  Button& confirm = *r.promo->confirmButton;
  for (const char* typed : {"nekod", "pelmen"}) {
    r.promo->inputFieldPromocod->SetText(typed);
    r.promo->PromoCodeActivation();
    w.Frames(3);
    EXPECT_TRUE(r.promo->checking());
    EXPECT_FALSE(confirm.interactable);
    EXPECT_EQ(r.promo->confirmLabel->text, "Проверяем…");
    EXPECT_FALSE(confirm.Click());   // a second press is visibly refused
    r.promo->PromoCodeActivation();  // and one that gets through starts no second check
    EXPECT_EQ(w.store().GetInt(keys::kKristalsEarned), 0);  // nothing changes during the check
    EXPECT_FALSE(r.Shown("Popup")) << typed;
    elsewhere.Answer();
    w.Frames(1);
    EXPECT_FALSE(r.promo->checking()) << typed;
    EXPECT_TRUE(r.Shown("Popup")) << typed;  // the refusal, or what the code paid
    EXPECT_TRUE(confirm.interactable) << typed;
    EXPECT_EQ(r.promo->confirmLabel->text, "Активировать") << typed;
    w.Frames(51);
  }
  EXPECT_EQ(w.store().GetInt(keys::kKristalsEarned), 300);
  EXPECT_EQ(w.store().GetInt(keys::PromoCodeKey(9)), 1);
}

// A window's search derives on a thread of its own and answers as the main thread's search would.
TEST(PromoCodes, AThreadedSearchAnswersLikeTheImmediateOne) {
  std::string error;
  const SecretList codes = Settings::Read(kCodeSettings, error).promoCodes();
  ThreadedSecretSearch threaded;
  ImmediateSecretSearch immediate;
  for (const char* typed : {"pelmen", "nekod", "kotik"}) {
    const auto answer = threaded.Find(codes, typed);
    for (int i = 0; i < 2000 && !answer->ready(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(answer->ready()) << typed;
    EXPECT_EQ(answer->index(), immediate.Find(codes, typed)->index()) << typed;
  }
  EXPECT_EQ(immediate.Find(codes, "pelmen")->index(), 8u);
  EXPECT_TRUE(threaded.Find(SecretList{}, "pelmen")->ready()) << "an empty list holds nothing to derive for";
}

// Each entry is a standard Argon2id string of the list's salt and cost, so that any Argon2 tool
// verifies it; a typed code costs one derivation against all of them.
TEST(PromoCodes, AnEntryIsAStandardArgon2idStringOfTheListsSaltAndCost) {
  std::string error;
  const SecretList codes = Settings::Read(kCodeSettings, error).promoCodes();
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(codes.size(), 13u);
  EXPECT_EQ(codes.Find("kotik"), 2u);
  EXPECT_EQ(codes.Find("trinadtsat"), 12u);
  EXPECT_EQ(codes.Find("kotik "), std::nullopt);
  const std::string entry = codes.EntryOf(*codes.Derive("pelmen"));
  EXPECT_EQ(entry, FixtureEntries()[8]);
  EXPECT_EQ(crypto_pwhash_str_verify(entry.c_str(), "pelmen", 6), 0);
  const SecretList fresh = SecretList::New();
  EXPECT_EQ(fresh.cost(), SecretList::kNewCost);
  EXPECT_NE(fresh.salt(), SecretList::New().salt());
}

// A list the loader refuses leaves the build without promo codes, and the message says why.
TEST(PromoCodes, TheSettingsRefuseWhatIsNoPromoCodeList) {
  using Entries = std::vector<std::string>;
  const Entries good = FixtureEntries();
  ASSERT_EQ(good.size(), 13u);
  const auto replaced = [&good](size_t index, const std::string& from, const std::string& to) {
    Entries entries = good;
    entries[index].replace(entries[index].find(from), from.size(), to);
    return entries;
  };
  const auto everyEntry = [&good](const std::string& from, const std::string& to) {
    Entries entries = good;
    for (std::string& e : entries) e.replace(e.find(from), from.size(), to);
    return entries;
  };
  const auto json = [](const Entries& entries) {  // the entries' alphabet needs no escapes
    std::string list;
    for (const std::string& e : entries) list += (list.empty() ? "[\"" : "\", \"") + e;
    return list + "\"]";
  };
  const std::string salt = good[0].substr(good[0].rfind('$') - 22, 22);
  Entries longer = good;
  longer.push_back(good[0]);
  struct Case {
    const char* what;
    std::string list;
    const char* message;
  };
  const Case cases[] = {
      {"twelve", json(Entries(good.begin(), good.end() - 1)), "holds 12 entries instead of 13"},
      {"fourteen", json(longer), "holds 14 entries instead of 13"},
      {"not a hash", json(replaced(3, good[3], "not a hash")), "entry 4 is not of the form"},
      {"Argon2i", json(replaced(3, "argon2id", "argon2i")), "entry 4 is not of the form"},
      {"four lanes", json(replaced(3, "p=1", "p=4")), "entry 4 is not of the form"},
      {"padded", json(replaced(3, good[3], good[3] + "=")), "entry 4 is not of the form"},
      {"short hash", json(replaced(3, good[3], good[3].substr(0, good[3].size() - 4))), "entry 4 is not"},
      {"leading zero", json(replaced(3, "m=1024", "m=01024")), "entry 4 is not of the form"},
      {"another salt", json(replaced(5, salt, "AAAAAAAAAAAAAAAAAAAAAA")), "entry 6 has a salt or cost other"},
      {"another cost", json(replaced(5, "m=1024", "m=2048")), "entry 6 has a salt or cost other"},
      {"a repeated code", json(replaced(6, good[6], good[1])), "entry 2 and entry 7 hold the same text"},
      {"gigabytes", json(everyEntry("m=1024", "m=4194304")), "asks for m=4194304,t=1"},
      {"many passes", json(everyEntry("t=1", "t=1000")), "asks for m=1024,t=1000"},
      {"no passes", json(everyEntry("t=1", "t=0")), "asks for m=1024,t=0"},
      {"not texts", "[1, 2, 3]", "holds something other than texts"},
      {"not a list", "\"kotik\"", "is not a list"},
  };
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("meme-codes-" + std::to_string(std::random_device{}()) + ".json");
  for (const Case& c : cases) {
    std::ofstream(file) << R"({"startScene": "menu", "promoCodes": )" << c.list << "}";
    std::string error;
    const Settings settings = Settings::Read(file, error);
    EXPECT_TRUE(settings.promoCodes().empty()) << c.what;
    EXPECT_NE(error.find("\"promoCodes\" "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(settings.Get("startScene"), "menu") << c.what;  // the rest of the settings stand
  }
  // An empty list, like an absent one, is a build without promo codes; the build's own list loads.
  std::ofstream(file) << R"({"promoCodes": []})";
  std::string error;
  EXPECT_TRUE(Settings::Read(file, error).promoCodes().empty());
  EXPECT_EQ(error, "");
  std::filesystem::remove(file);
  const Settings build = Settings::Read(AssetPaths::Locate(MEME_SOURCE_ASSETS).settingsFile, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(build.promoCodes().size(), 13u);
}

TEST(PromoCodes, TheSettingsKeepListsInOrderAndRefuseOtherLists) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("meme-lists-" + std::to_string(std::random_device{}()) + ".json");
  std::ofstream(file) << R"({"addresses": ["a", "b", "c"], "mixed": ["a", 1], "startScene": "menu"})";
  std::string error;
  const Settings settings = Settings::Read(file, error);
  std::filesystem::remove(file);
  EXPECT_EQ(settings.GetList("addresses"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(settings.GetList("mixed").empty());
  EXPECT_NE(error.find("mixed"), std::string::npos) << error;
  EXPECT_EQ(settings.Get("startScene"), "menu");
}

}  // namespace
}  // namespace meme::testing
