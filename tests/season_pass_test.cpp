// The season passes on a roster built in code: the keys of a fresh store, the bars, lighting,
// claiming and paying each kind of award, the booster.
#include <gtest/gtest.h>

#include "menu/box_manager.h"
#include "menu/pass/season_pass.h"
#include "menu/sound_effector.h"
#include "progress/keys.h"
#include "test_world.h"

namespace meme::testing {
namespace {

// The highest hero index any test here touches is 148 (season 3's award 9), so a roster of 149,
// indices 0 to 148, just reaches it.
constexpr int kRoster = 149;

// Builds a menu by hand around one season's pass class, so the same checks can run on KorvoPass
// and its season 2 and 3 counterparts. It compiles for any Pass that has the fields wired below.
template <class Pass>
class PassMenu {
 public:
  // Award i opens at threshold * (i + 1): the default 100 gives 100, 200 and so on up to 2000 for
  // award 19. Values the pass should find at startup go into the store before this runs.
  explicit PassMenu(TestWorld& w, int32_t threshold = 100) : w_(w) {
    Scene& s = w.NewScene();
    GameObject& root = s.CreateObject("Menu");
    manager = &root.AddComponent<BoxManager>();
    sounds = &root.AddComponent<SoundEffector>();
    sounds->audioSource = &root.AddComponent<AudioSource>();
    sounds->openBoxSound.name = "box_open";
    manager->soundEffector = sounds;
    for (int i = 0; i < kRoster; ++i) {
      GameObject& entry = s.CreateObject("Hero" + std::to_string(i));
      entry.tag = "RegularHero";
      // Heroes start dark and not clickable, so HeroShownUnlocked can turn true only if the code
      // under test changes both the colour and the button.
      entry.AddComponent<Image>().color = Color{0.1f, 0.1f, 0.2f, 1.f};
      entry.AddComponent<Button>().interactable = false;
      manager->generalListOfHeroes.push_back(&entry);
      manager->descriptions.push_back("герой " + std::to_string(i));
    }
    pass = &root.AddComponent<Pass>();
    pass->boxManager = manager;
    pass->soundEffector = sounds;
    pass->popupText = &w.Hidden("PassPopup");
    pass->panelOpenAward = &w.Hidden("OpenAward");
    pass->textNumProgressBar = &w.Label("PassLabel");
    pass->textDescriptionAward = &w.Label("AwardText");
    pass->progressBar = &s.CreateObject("Bar").AddComponent<Image>();
    pass->progressBarBtn = &s.CreateObject("BarBtn").AddComponent<Image>();
    pass->imageOpenAward = &s.CreateObject("AwardImage").AddComponent<Image>();
    pass->openAwardAnim = &s.CreateObject("AwardAnim").AddComponent<Animator>();
    pass->textDescriptionAwardAnim = &s.CreateObject("TextAnim").AddComponent<Animator>();
    // The four lists run in parallel: index i is the same award in each, and the sprite name
    // "award/i" lets a test tell which picture was shown.
    for (int i = 0; i < kAwards; ++i) {
      GameObject& award = s.CreateObject("Award" + std::to_string(i));
      award.AddComponent<Image>().color = Color{0.3f, 0.3f, 0.3f, 1.f};
      award.AddComponent<Button>().interactable = false;
      pass->listOfAwards.push_back(&award);
      pass->listAwardOn.push_back(&w.Hidden("Claimed" + std::to_string(i)));
      pass->listSpriteAwards.push_back(Sprite{"award/" + std::to_string(i)});
      pass->recordsNum.push_back(threshold * (i + 1));
    }
    // These come last because the components must already exist and have their fields set before
    // they are awakened.
    w.FillAllRequired();
    w.AwakenAll();
  }

  // One frame is enough for the pass to create its keys and take over the record; the tests read
  // the store right after it.
  void Start() { w_.Frames(1); }
  // Lit needs both signs at once: an award that is white but not clickable, or clickable but still
  // grey, counts as unlit.
  bool Lit(int i) const {
    const GameObject& a = *pass->listOfAwards[static_cast<size_t>(i)];
    return a.GetComponent<Image>()->color == Color::White() && a.GetComponent<Button>()->interactable;
  }
  bool Claimed(int i) const { return pass->listAwardOn[static_cast<size_t>(i)]->activeSelf(); }
  bool HeroShownUnlocked(int i) const {
    const GameObject& e = *manager->generalListOfHeroes[static_cast<size_t>(i)];
    return e.GetComponent<Image>()->color == Color::White() && e.GetComponent<Button>()->interactable;
  }
  int32_t Int(const std::string& key) const { return w_.store().GetInt(key); }

  BoxManager* manager;
  SoundEffector* sounds;
  Pass* pass;

 private:
  // Held by reference, so the TestWorld has to be declared before the menu and outlive it.
  TestWorld& w_;
};

template <class Pass>
void ExpectFreshKeys(const std::string& progressKey, const std::string& prefix) {
  // Each call gets its own world, so keys made by one season cannot satisfy the checks of another.
  TestWorld w;
  PassMenu<Pass> menu(w);
  menu.Start();
  EXPECT_TRUE(w.store().HasKey(progressKey));
  EXPECT_EQ(w.store().GetInt(progressKey), 0);
  EXPECT_FALSE(w.store().HasKey(prefix + "0")) << "award 0's key is never created";
  for (int i = 1; i < kAwards; ++i) {
    EXPECT_TRUE(w.store().HasKey(prefix + std::to_string(i))) << prefix << i;
    EXPECT_EQ(w.store().GetInt(prefix + std::to_string(i)), 0);
  }
}

TEST(SeasonPass, AFreshStoreGetsProgressAndClaimKeysOneToNineteen) {
  ExpectFreshKeys<KorvoPass>("ProgressPass", "Award");
  ExpectFreshKeys<KorvoPassSeason2>("ProgressPass2", "Award2");
  ExpectFreshKeys<KorvoPassSeason3>("ProgressPass3", "Award3");
}

TEST(SeasonPass, AwardKindsFollowTheTable) {
  const std::string kinds = [] {
    std::string s;
    // The enum's numeric value picks the letter: 0 is C for coins, 1 is r for crystals, 2 is H for
    // a hero. Reordering the enum changes the string even if the awards stay the same.
    for (int i = 0; i < kAwards; ++i) s += "CrH"[static_cast<int>(KindOfAward(i))];
    return s;
  }();
  EXPECT_EQ(kinds, "CrCrHCrCrHCrCrCrCrCH");
}

TEST(SeasonPass, ARecordAboveTheBarFillsItAndTheLabelStopsAtAThousand) {
  TestWorld w;
  w.store().SetInt("recordScore", 1234);
  PassMenu<KorvoPass> menu(w);
  menu.Start();
  EXPECT_EQ(menu.Int("ProgressPass"), 1234);
  EXPECT_FLOAT_EQ(menu.pass->progressBar->fillAmount(), 1.f);
  EXPECT_FLOAT_EQ(menu.pass->progressBarBtn->fillAmount(), 1.f);
  EXPECT_EQ(menu.pass->textNumProgressBar->text, "1000/1000");
  // The store is changed behind the pass's back. After one more frame the label and bar follow the
  // new value, and the record of 1234 is not copied over it again.
  w.store().SetInt("ProgressPass", 350);
  w.Frames(1);
  EXPECT_EQ(menu.pass->textNumProgressBar->text, "350/1000");
  EXPECT_FLOAT_EQ(menu.pass->progressBar->fillAmount(), 0.35f);
}

TEST(SeasonPass, AwardsLightOnlyWhenUpdateUiPassRunsAndNeverDim) {
  TestWorld w;
  // Enough crystals for the booster, which takes 50 and adds 20 progress. That meets the first
  // threshold of 20 exactly and leaves the second, 40, out of reach.
  w.store().SetInt("kristal", 500);
  PassMenu<KorvoPass> menu(w, 20);  // thresholds 20, 40, 60 …
  menu.Start();
  menu.pass->BoosterPass();
  EXPECT_EQ(menu.Int("ProgressPass"), 20);
  EXPECT_FALSE(menu.Lit(0)) << "bought progress waits for the next UpdateUiPass";
  menu.pass->UpdateUiPass();
  EXPECT_TRUE(menu.Lit(0));
  EXPECT_FALSE(menu.Lit(1));
  w.store().SetInt("ProgressPass", 0);
  menu.pass->UpdateUiPass();
  EXPECT_TRUE(menu.Lit(0)) << "nothing is dimmed once lit";
}

TEST(SeasonPass, AThresholdOfZeroIsLitAtProgressZero) {
  TestWorld w;
  // With a threshold of 0 every award's limit is 0 * (i + 1) = 0, so progress 0 already reaches
  // all of them; the first and last are checked.
  PassMenu<KorvoPassSeason3> menu(w, 0);
  menu.Start();
  menu.pass->UpdateUiPass();
  EXPECT_TRUE(menu.Lit(0));
  EXPECT_TRUE(menu.Lit(19));
}

TEST(SeasonPass, ClaimingPaysOnceAndKeepsTheKeyOfItsSeason) {
  TestWorld w;
  PassMenu<KorvoPassSeason2> menu(w);
  menu.Start();
  // Empties the list of played sounds, so the comparison below sees only what the claim itself
  // plays.
  w.engine().audio().TakePlayed();
  menu.pass->OnBtnClickAward(0);
  EXPECT_EQ(menu.Int("Award20"), 1) << "season 2's award 0 is \"Award2\" + \"0\"";
  EXPECT_EQ(menu.Int("coins"), 500 + 200);
  EXPECT_EQ(menu.Int("CoinsEarned"), 200);
  EXPECT_TRUE(menu.Claimed(0));
  EXPECT_TRUE(menu.pass->panelOpenAward->activeSelf());
  EXPECT_EQ(menu.pass->imageOpenAward->sprite.name, "award/0");
  EXPECT_EQ(w.engine().audio().TakePlayed(), std::vector<std::string>{"box_open"});

  // The panel is closed by hand first; otherwise a second claim that wrongly reopened it would go
  // unnoticed.
  menu.pass->panelOpenAward->SetActive(false);
  menu.pass->OnBtnClickAward(0);
  EXPECT_EQ(menu.Int("coins"), 500 + 200) << "a claimed award pays nothing again";
  EXPECT_FALSE(menu.pass->panelOpenAward->activeSelf());
  EXPECT_TRUE(w.engine().audio().TakePlayed().empty());

  menu.pass->OnBtnClickAward(1);
  EXPECT_EQ(menu.Int("kristal"), 150 + 50);
  EXPECT_EQ(menu.Int("KristalsEarned"), 50);
}

TEST(SeasonPass, AHeroAwardUnlocksItsHeroAndACoinAwardAfterItResetsOnlyTheOpenState) {
  TestWorld w;
  PassMenu<KorvoPass> menu(w);
  menu.Start();
  menu.pass->OnBtnClickAward(4);
  EXPECT_EQ(menu.Int("Hero42"), 1);
  EXPECT_TRUE(menu.HeroShownUnlocked(42));
  EXPECT_EQ(menu.pass->textDescriptionAward->text, "герой 42");
  // The hero count is refreshed by the claim itself; no separate recount is called here.
  EXPECT_EQ(menu.Int("NumberOpenFighters"), 1 + 1);  // hero 0 and hero 42
  EXPECT_EQ(menu.pass->openAwardAnim->GetInteger("StateOpenAward"), 1);
  EXPECT_EQ(menu.pass->textDescriptionAwardAnim->GetInteger("StateTextAward"), 1);
  // Award 5 pays coins. The panel animator's state returns to 0 while the text animator keeps the
  // 1 left by the hero award.
  menu.pass->OnBtnClickAward(5);
  EXPECT_EQ(menu.pass->openAwardAnim->GetInteger("StateOpenAward"), 0);
  EXPECT_EQ(menu.pass->textDescriptionAwardAnim->GetInteger("StateTextAward"), 1);
}

TEST(SeasonPass, TheHeroesOfEachSeasonComeAtAwardsFourNineAndNineteen) {
  TestWorld w;
  PassMenu<KorvoPassSeason2> second(w);
  second.Start();
  second.pass->OnBtnClickAward(19);
  EXPECT_EQ(second.Int("Hero146"), 1);
  // The neighbouring hero must stay locked, which catches an award mapped one index off.
  EXPECT_EQ(second.Int("Hero145"), 0);
  TestWorld w3;
  PassMenu<KorvoPassSeason3> third(w3);
  third.Start();
  third.pass->OnBtnClickAward(9);
  // Award 12 is a coin award, claimed here for its two-digit key.
  third.pass->OnBtnClickAward(12);
  EXPECT_EQ(third.Int("Hero148"), 1);
  EXPECT_EQ(third.Int("Award312"), 1) << "season 3's award 12 is \"Award3\" + \"12\"";
}

TEST(SeasonPass, AHeroAlreadyOwnedStillShowsItsDescriptionAndCountsOnce) {
  TestWorld w;
  w.store().SetInt("Hero43", 1);
  PassMenu<KorvoPass> menu(w);
  menu.Start();
  // Recounts before the claim, giving 2 for heroes 0 and 43, so the same 2 afterwards shows that
  // claiming an owned hero adds nothing.
  menu.manager->UpdatedStatisticsOfUnlockedHeroes();
  EXPECT_EQ(menu.Int("NumberOpenFighters"), 2);
  menu.pass->OnBtnClickAward(9);
  EXPECT_EQ(menu.pass->textDescriptionAward->text, "герой 43");
  EXPECT_EQ(menu.Int("Hero43"), 1);
  EXPECT_EQ(menu.Int("NumberOpenFighters"), 2);
}

TEST(SeasonPass, AnAwardNumberOutsideThePassWritesNothing) {
  TestWorld w;
  PassMenu<KorvoPass> menu(w);
  menu.Start();
  // Covers one below the range, the first number past the last award (19), and a distant one. A
  // stray write for 20 would land on "Award20", which is also season 2's key for award 0.
  for (const int32_t n : {-1, 20, 1000}) {
    menu.pass->OnBtnClickAward(n);
    EXPECT_FALSE(w.store().HasKey("Award" + std::to_string(n))) << n;
  }
  EXPECT_FALSE(menu.pass->panelOpenAward->activeSelf());
  EXPECT_EQ(menu.Int("coins"), 500);
}

TEST(SeasonPass, TheBoosterNeedsFiftyCrystals) {
  TestWorld w;
  PassMenu<KorvoPass> menu(w);
  menu.Start();
  // One crystal short of the price: the balance and progress must both stay as they were.
  w.store().SetInt("kristal", 49);
  menu.pass->BoosterPass();
  EXPECT_EQ(menu.Int("kristal"), 49);
  EXPECT_EQ(menu.Int("ProgressPass"), 0);
  w.Frames(1);
  EXPECT_TRUE(menu.pass->popupText->activeSelf());
  w.Frames(60);
  EXPECT_FALSE(menu.pass->popupText->activeSelf()) << "the popup goes after a second";
  // Exactly the price is accepted and leaves 0. Spending does not touch KristalsEarned, which
  // counts only income.
  w.store().SetInt("kristal", 50);
  menu.pass->BoosterPass();
  EXPECT_EQ(menu.Int("kristal"), 0);
  EXPECT_EQ(menu.Int("ProgressPass"), 20);
  EXPECT_EQ(menu.Int("KristalsEarned"), 0);
}

// The award panel of the game's menu says what each kind of award is, and a hero's description
// shows for a hero only, not over a coin award that follows it.
TEST(SeasonPass, TheAwardPanelSaysWhatWasWon) {
  TestWorld w{true};  // the game's scenes
  // Set before the scene loads, because the pass takes the record into its progress at startup.
  // 1000 is meant to light the awards claimed below, whose buttons must accept a click.
  w.store().SetInt("recordScore", 1000);
  std::string error;
  ASSERT_TRUE(w.engine().LoadSceneNow("menu", &error)) << error;
  w.Frames(1);
  w.scene().FindPath("/Canvas/PassPanel")->SetActive(true);
  w.scene().FindObjectOfType<KorvoPass>()->UpdateUiPass();
  // Goes through the real button rather than OnBtnClickAward, so the award must be lit first. The
  // panel is hidden beforehand so that each case sees it opened by its own click. A failed ASSERT
  // leaves only this lambda, not the test.
  const auto claim = [&](int award) {
    w.scene().FindPath("/Canvas/AwardPanel")->SetActive(false);
    ASSERT_TRUE(w.scene()
                    .FindPath("/Canvas/PassPanel/Window/Season1/Awards/Award" + std::to_string(award) + "/Award")
                    ->GetComponent<Button>()
                    ->Click());
    w.Frames(1);
  };
  const auto text = [&](const char* part) {
    return w.scene().FindPath(std::string("/Canvas/AwardPanel/Window/") + part)->GetComponent<Text>()->text;
  };
  // Uses activeInHierarchy, so a part counts as shown only when the award panel around it is open
  // too.
  const auto shown = [&](const char* part) {
    return w.scene().FindPath(std::string("/Canvas/AwardPanel/Window/") + part)->activeInHierarchy();
  };
  struct Case {
    int award;
    const char* caption;  // a part of it
    bool hero;
  };
  // The order matters: the hero comes between coins and crystals, so the last case proves that the
  // hero's description is gone again.
  for (const Case& c : {Case{0, "+200</color> монет", false}, Case{4, "Новый герой!", true},
                        Case{1, "+50</color> кристаллов", false}}) {
    claim(c.award);
    EXPECT_NE(text("Caption").find(c.caption), std::string::npos) << c.award << ": " << text("Caption");
    EXPECT_EQ(shown("Description"), c.hero) << c.award;
    EXPECT_EQ(shown("Note"), !c.hero) << c.award;
    if (c.hero) {
      EXPECT_EQ(text("Description"), w.scene().FindObjectOfType<BoxManager>()->CharacterDescriptionList(42));
    }
  }
  // Reads the note left by the last case, award 1, which pays crystals.
  EXPECT_EQ(text("Note"), "Кристаллы уже на твоём счёте");
}

}  // namespace
}  // namespace meme::testing
