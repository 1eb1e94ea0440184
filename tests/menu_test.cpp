// The menu's rules on small rosters built in code: seeding, buying, drops, the card, the tap, the
// exchange, the counters and the reset.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <map>

#include "app/app.h"
#include "core/log.h"
#include "menu/box_manager.h"
#include "menu/collection_statistics.h"
#include "menu/menu_views.h"
#include "menu/open_box.h"
#include "menu/sound_effector.h"
#include "progress/keys.h"
#include "test_world.h"

namespace meme::testing {
namespace {

namespace keys = progress;

// A menu with a roster of the given category tags and every label and panel the controller uses.
class Menu {
 public:
  // Builds the smallest scene the controller can run in. The store belongs to the TestWorld and
  // outlives the scene, so a second Menu in the same world stands for the next start of the game.
  // Every field is assigned before AwakenAll, and nothing runs until Start.
  Menu(TestWorld& w, const std::vector<std::string>& tags) : w_(w) {
    Scene& s = w.NewScene();
    GameObject& root = s.CreateObject("Menu");
    manager = &root.AddComponent<BoxManager>();
    counters = &root.AddComponent<UpdatingCountersDroppedHeroes>();
    auto& sounds = root.AddComponent<SoundEffector>();
    sounds.audioSource = &root.AddComponent<AudioSource>();
    sounds.openBoxSound.name = "box_open";
    sounds.sound1.name = "buy";
    sounds.btnSoundOld.name = "btn_old";
    sounds.zeroMoney.name = "zero_money";
    manager->soundEffector = &sounds;
    manager->updatingDroppedHeroes = counters;
    counters->boxManager = manager;
    // The popup sits on the menu's canvas, whose refusal it sounds as it shows.
    GameObject& canvas = w_.scene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>().refusedSound.name = "refused";
    GameObject& popup = w_.scene().CreateObject("Popup", &canvas);
    // Hidden before the scene awakens, so a popup seen later was shown by the controller. It hangs
    // under the canvas because the canvas holds the sound for a refusal.
    popup.SetActive(false);
    manager->popupText = &popup;
    manager->panelOpenBox = &w_.Hidden("OpenBoxPanel");
    manager->panelOpenHero = &w_.Hidden("HeroCard");
    manager->panelUpdateList = &w_.Hidden("WhatsNew");
    manager->panelWelcome = &w_.Hidden("Welcome");
    manager->kristalText = &w_.Label("Crystals");
    manager->coinsText = &w_.Label("Coins");
    manager->numbersOpenHeroes = &w_.Label("HeroCount");
    manager->textDescription = &w_.Label("CardText");
    manager->textDescriptionOB = &w_.Label("BoxText");
    counters->textNumStatRegularHero = &w_.Label("Regular");
    counters->textNumStatCatHero = &w_.Label("Cat");
    // The picture starts with a name of its own, which lets tests tell "left alone" from "set to a
    // hero".
    manager->activeHeroIcon = &Picture("ActiveHero", "scene/picture");
    manager->objectIconBox = &Picture("BoxIcon", "");
    manager->objectIconHero = &Picture("CardIcon", "");
    // Every box costs 100, so the 150 crystals of a new player pay for exactly one and leave 50.
    for (int n = 0; n < kBoxCount; ++n) {
      manager->box.push_back(Sprite{"box/" + std::to_string(n)});
      manager->priceBox.push_back(100);
    }
    for (size_t i = 0; i < tags.size(); ++i) {
      GameObject& entry = s.CreateObject("Hero" + std::to_string(i));
      entry.tag = tags[i];
      Image& image = entry.AddComponent<Image>();
      image.sprite.name = "hero/" + std::to_string(i);
      // A dark picture and a disabled button are the locked look. The controller has to change
      // both, and Unlocked checks both.
      image.color = Color{0.1f, 0.1f, 0.2f, 1.f};
      entry.AddComponent<Button>().interactable = false;
      manager->generalListOfHeroes.push_back(&entry);
      // The index in the sprite's name and in the description lets a test match a revealed picture
      // to its text.
      manager->descriptions.push_back("описание " + std::to_string(i));
    }
    w.FillRequired(*counters);
    w.AwakenAll();
  }

  // The first frame starts the components. Tests use the gap between the constructor and this call
  // to fill the store or set fields such as `updateList`, which the start then reads.
  void Start() { w_.Frames(1); }
  bool Unlocked(int i) const {
    const GameObject& e = *manager->generalListOfHeroes[static_cast<size_t>(i)];
    return e.GetComponent<Image>()->color == Color::White() && e.GetComponent<Button>()->interactable;
  }
  bool PopupShown() const { return manager->popupText->activeSelf(); }

  // Borrowed pointers: the components belong to objects of the scene, and Menu frees neither of
  // them.
  BoxManager* manager;
  UpdatingCountersDroppedHeroes* counters;

 private:
  Image& Picture(const char* name, const char* sprite) {
    Image& i = w_.scene().CreateObject(name).AddComponent<Image>();
    i.sprite.name = sprite;
    return i;
  }
  TestWorld& w_;
};

std::vector<std::string> Roster(size_t size, const std::string& tag = "RegularHero") {
  return std::vector<std::string>(size, tag);
}

// The first half checks every kind of default on an empty store. The second puts other values in
// the store and starts again, to show that seeding fills gaps and does not reset progress.
TEST(MenuStart, AFirstStartSeedsTheDefaultsAndASecondChangesOnlyHeroZero) {
  TestWorld w;
  {
    Menu menu(w, Roster(149));
    menu.Start();
    ProgressStore& s = w.store();
    // Numbered keys are sampled at their ends: Hero0, Hero1 and Hero148 for a roster of 149,
    // promocode1 and promocode13 for the codes.
    const std::map<std::string, int32_t> expected = {
        {"kristal", 150},   {"coins", 500}, {"NumberOpenFighters", 1}, {"Hero0", 1},
        {"Hero1", 0},       {"Hero148", 0}, {"promocode1", 0},         {"promocode13", 0},
        {"recordScore", 0}, {"OpenBox", 0}, {"CoinsEarned", 0},        {"KristalsEarned", 0},
        {"AdsViewed", 0}};
    for (const auto& [key, value] : expected) {
      EXPECT_TRUE(s.HasKey(key)) << key;
      EXPECT_EQ(s.GetInt(key), value) << key;
    }
    // The active hero is left without a key until the player picks one, which is why the scene's
    // own picture is still shown below. Hero149 would be one past the roster.
    EXPECT_FALSE(s.HasKey("ActiveHero"));
    EXPECT_FALSE(s.HasKey("Hero149"));
    EXPECT_TRUE(s.HasKey("UpdateList")) << "a new player starts on this build's list";
    EXPECT_EQ(menu.manager->numbersOpenHeroes->text, "1 из 149\nгероев");
    EXPECT_EQ(menu.manager->kristalText->text, "150");
    EXPECT_TRUE(menu.Unlocked(0));
    EXPECT_FALSE(menu.Unlocked(1));
    EXPECT_EQ(menu.manager->activeHeroIcon->sprite.name, "scene/picture");
  }
  // Spent crystals, a locked hero 0 and an extra unlocked hero: only the second of these may be
  // changed by the next start.
  w.store().SetInt("kristal", 7);
  w.store().SetInt("Hero0", 0);
  w.store().SetInt("Hero5", 1);
  Menu again(w, Roster(149));
  again.Start();
  EXPECT_EQ(w.store().GetInt("kristal"), 7) << "earned values are never overwritten";
  EXPECT_EQ(w.store().GetInt("Hero0"), 1) << "hero 0 is forced back";
  EXPECT_TRUE(again.Unlocked(5));
  // Hero 5 is open now, yet the stored count stays at 1, since the start does not derive it from
  // the hero keys.
  EXPECT_EQ(w.store().GetInt("NumberOpenFighters"), 1) << "not recounted at start";
}

// Every connection the process opens from now on counts its commits into `commits`.
class CommitCounter {
 public:
  CommitCounter() {
    // Set before the registration, so a connection opened right after it already finds a place to
    // count.
    counted_ = &commits;
    // SQLite calls the registered function for each new connection but declares its type as taking
    // no arguments, hence the cast. Connections that are already open are not touched, so the
    // counter must exist before the database is opened.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(Watch));
  }
  ~CommitCounter() {
    // Cancelling stops new connections from being hooked, but one that is still open keeps its
    // hook and would count through a null pointer. Every connection opened during the counter's
    // life must therefore be closed before it goes.
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(Watch));
    counted_ = nullptr;
  }
  int commits = 0;

 private:
  // Runs while the connection is being opened. Any result other than SQLITE_OK would make the
  // opening itself fail.
  static int Watch(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, Count, nullptr);
    return SQLITE_OK;
  }
  static int Count(void*) {
    ++*counted_;
    return 0;  // the commit goes ahead
  }
  // Static because the callbacks are plain C functions with no object. It follows that only one
  // counter can be in use at a time.
  static inline int* counted_ = nullptr;
};

// A new player's menu seeds some 230 keys (the menu's, the three passes', the name): one commit, so
// the file takes them in one write to the journal, and a start cut short leaves none of them.
TEST(MenuStart, ANewStoreIsSeededInOneCommit) {
  // The process id keeps test runs side by side out of each other's folder, and clearing it first
  // makes sure that the store really is new.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("meme-seed-test-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  // Declared before the game and the reopened store, so it is destroyed after both have closed
  // their connections.
  CommitCounter counter;
  {
    AppOptions options;
    options.headless = true;
    options.dataDir = dir;
    Game game(options, MEME_ARCADE_EXE);
    ASSERT_TRUE(game.engine().LoadSceneNow("menu"));
    // Commits made while opening the store and loading the scene are subtracted, which leaves
    // those of the frames alone.
    const int beforeStart = counter.commits;
    // Sixty frames are one second of game time, long enough for seeding spread over several frames
    // to show up as more than one commit.
    for (int i = 0; i < 60; ++i) game.engine().Frame(1.0 / 60.0);
    EXPECT_EQ(counter.commits - beforeStart, 1);
  }
  // The game has closed by now, so these keys are read from the file and not from its memory. They
  // are sampled across the different groups of seeded keys.
  Log log(false);
  const auto store = ProgressStore::Open(dir / "progress.db", log);
  for (const char* key : {"promocode13", "kristal", "Hero148", "ProgressPass3", "Award319", "UserName"})
    EXPECT_TRUE(store->HasKey(key)) << key;
  std::filesystem::remove_all(dir);
}

// With three heroes the valid indices are 0 to 2, so 3 is the first one past the end. The
// out-of-range values are neither used nor clamped to a neighbour; 2 then shows that the last
// valid index works.
TEST(MenuStart, AnActiveHeroOutsideTheRosterKeepsTheScenesPicture) {
  TestWorld w;
  for (int32_t stored : {-1, 3, 1000}) {
    w.store().SetInt("ActiveHero", stored);
    Menu menu(w, Roster(3));
    menu.Start();
    EXPECT_EQ(menu.manager->activeHeroIcon->sprite.name, "scene/picture") << stored;
  }
  w.store().SetInt("ActiveHero", 2);
  Menu menu(w, Roster(3));
  menu.Start();
  EXPECT_EQ(menu.manager->activeHeroIcon->sprite.name, "hero/2");
}

// A new player's first start explains the game; the list of what is new goes only to a player whose
// store saw an older list, or a store from before the closed list was kept.
TEST(MenuStart, ANewPlayerIsWelcomedAndAnOldOneToldWhatIsNew) {
  struct Case {
    const char* store;
    std::map<std::string, int32_t> keys;
    bool welcome, news;
  };
  const Case cases[] = {
      {"empty", {}, true, false},
      {"an older list closed", {{"UpdateList", 1}, {"kristal", 40}}, false, true},
      {"played before the list was kept", {{"kristal", 40}, {"Hero3", 1}}, false, true},
      {"only a record from before the list", {{"recordScore", 12}}, false, true},
      {"only the first hero", {{"Hero0", 1}}, false, true},
      {"this list closed", {{"UpdateList", 2}, {"kristal", 40}}, false, false},
  };
  for (const Case& c : cases) {
    // A fresh world for each case, so no keys from the previous one remain.
    TestWorld w;
    for (const auto& [key, value] : c.keys) w.store().SetInt(key, value);
    Menu menu(w, Roster(3));
    // The number of this build's list. It is compared with the stored UpdateList: 1 is older and
    // brings the news, while 2 is the same list and shows nothing.
    menu.manager->updateList = 2;
    menu.Start();
    EXPECT_EQ(menu.manager->panelWelcome->activeSelf(), c.welcome) << c.store;
    EXPECT_EQ(menu.manager->panelUpdateList->activeSelf(), c.news) << c.store;
  }
}

// Four starts on one store: the welcome, the same build again, a build with a newer list, and that
// build once more after the list was closed.
TEST(MenuStart, AfterTheWelcomeOrTheClosedListTheNextStartShowsNeither) {
  TestWorld w;
  {
    Menu menu(w, Roster(3));
    menu.manager->updateList = 2;
    menu.Start();
    EXPECT_EQ(w.store().GetInt("UpdateList"), 2) << "nothing on this build's list is new to a new player";
  }
  {
    Menu menu(w, Roster(3));
    menu.manager->updateList = 2;
    menu.Start();
    EXPECT_FALSE(menu.manager->panelWelcome->activeSelf());
    EXPECT_FALSE(menu.manager->panelUpdateList->activeSelf());
  }
  {
    Menu menu(w, Roster(3));
    menu.manager->updateList = 3;  // a newer build
    menu.Start();
    EXPECT_FALSE(menu.manager->panelWelcome->activeSelf());
    EXPECT_TRUE(menu.manager->panelUpdateList->activeSelf());
    // Closing the panel is what records the list as seen: the store goes from 2 to 3, and the last
    // start below therefore stays quiet.
    menu.manager->CloseUpdatePanel();
    EXPECT_FALSE(menu.manager->panelUpdateList->activeSelf());
    EXPECT_EQ(w.store().GetInt("UpdateList"), 3);
  }
  Menu menu(w, Roster(3));
  menu.manager->updateList = 3;
  menu.Start();
  EXPECT_FALSE(menu.manager->panelWelcome->activeSelf());
  EXPECT_FALSE(menu.manager->panelUpdateList->activeSelf());
}

// A record on a hidden panel (the level chooser's cards) is right in the frame the panel opens.
TEST(StoreNumber, ShowsTheStoredNumberThroughItsFormatAsSoonAsItIsShown) {
  TestWorld w;
  w.NewScene();
  GameObject& panel = w.Hidden("Chooser");
  GameObject& card = w.scene().CreateObject("Record", &panel);
  Text& label = card.AddComponent<Text>();
  StoreNumber& record = card.AddComponent<StoreNumber>();
  record.key = "recordScoreL2";
  record.format = "Рекорд: {}";
  w.AwakenAll();
  w.Frames(1);
  w.store().SetInt("recordScoreL2", 42);
  // No frame runs between this and the check below, so the label has to be refreshed by the
  // activation itself. Waiting for the next frame would show the old record for a moment.
  panel.SetActive(true);
  EXPECT_EQ(label.text, "Рекорд: 42");
  w.store().SetInt("recordScoreL2", 43);
  w.Frames(1);
  EXPECT_EQ(label.text, "Рекорд: 43");
  // A missing key reads as 0 and still goes through the format.
  w.store().DeleteKey("recordScoreL2");
  w.Frames(1);
  EXPECT_EQ(label.text, "Рекорд: 0");
}

// The unclosed brace makes the format unusable. The player still sees the number, and the log gets
// one line about it.
TEST(StoreNumber, AFormatThatCannotBeUsedShowsTheNumberAlone) {
  TestWorld w;
  w.NewScene();
  GameObject& card = w.scene().CreateObject("Record");
  Text& label = card.AddComponent<Text>();
  StoreNumber& record = card.AddComponent<StoreNumber>();
  record.key = "recordScore";
  record.format = "Рекорд: {";
  w.store().SetInt("recordScore", 7);
  w.AwakenAll();
  w.Frames(1);
  EXPECT_EQ(label.text, "7");
  EXPECT_EQ(w.log.Lines().size(), 1u);
}

// Covers both sides of the price of 100: 99 is refused with nothing changed, and 100 is accepted
// and leaves 0.
TEST(Boxes, TheExactPriceIsEnoughAndOneCrystalShortBuysNothing) {
  TestWorld w;
  Menu menu(w, {"RegularHero", "RegularHero", "CatHero"});
  menu.Start();
  w.store().SetInt("kristal", 99);
  menu.manager->SetObjectOpenBox(0);
  EXPECT_TRUE(menu.PopupShown());
  EXPECT_EQ(w.store().GetInt("kristal"), 99);
  EXPECT_EQ(w.store().GetInt("OpenBox"), 0);
  EXPECT_FALSE(menu.manager->panelOpenBox->activeSelf());
  // TakePlayed hands over the sounds so far and empties the list, so the later check sees only the
  // purchase.
  EXPECT_EQ(w.engine().audio().TakePlayed(), std::vector<std::string>{"refused"}) << "the popup sounds the refusal";
  w.Frames(51);  // the popup goes after one second of game time
  EXPECT_FALSE(menu.PopupShown());

  w.store().SetInt("kristal", 100);
  menu.manager->SetObjectOpenBox(3);
  EXPECT_EQ(w.store().GetInt("kristal"), 0);
  EXPECT_EQ(w.store().GetInt("OpenBox"), 1);
  EXPECT_EQ(w.store().GetInt("KristalsEarned"), 0) << "a spend never touches the lifetime counter";
  EXPECT_TRUE(menu.manager->panelOpenBox->activeSelf());
  EXPECT_EQ(menu.manager->objectIconBox->sprite.name, "box/3");
  EXPECT_EQ(w.engine().audio().TakePlayed(), std::vector<std::string>{"buy"});
}

// Box 3 draws from the cats, and the one cat here is hero 0, which leaves no candidate. The others
// are outside the range 0 to 8: -1 just below it, 9 just above and 1000 far off. The crystals must
// be untouched, as the player would otherwise pay for nothing.
TEST(Boxes, ABoxThatCannotDropAHeroIsRefusedBeforeCharging) {
  TestWorld w;
  Menu menu(w, {"CatHero", "RegularHero"});  // the only cat is hero 0, who never drops
  menu.Start();
  for (int32_t box : {3, -1, 9, 1000}) {
    w.store().SetInt("kristal", 500);
    menu.manager->SetObjectOpenBox(box);
    EXPECT_EQ(w.store().GetInt("kristal"), 500) << box;
    EXPECT_TRUE(menu.PopupShown()) << box;
    EXPECT_FALSE(menu.manager->panelOpenBox->activeSelf()) << box;
  }
}

TEST(Boxes, DropsComeEvenlyFromTheCategoryAndNeverHeroZero) {
  TestWorld w;
  std::vector<std::string> tags(10, "RegularHero");
  // Heroes 0, 5 and 9 are the cats. Hero 0 cannot drop, so only 5 and 9 may turn up.
  tags[0] = tags[5] = tags[9] = "CatHero";
  Menu menu(w, tags);
  menu.Start();
  std::map<int, int> drops;
  for (int n = 0; n < 1000; ++n) {
    // The box number is set directly, which skips the purchase, so a thousand openings need no
    // crystals.
    menu.manager->numBox = 3;
    menu.manager->OpenBox();
    for (int i = 0; i < 10; ++i)
      if (menu.manager->objectIconBox->sprite.name == "hero/" + std::to_string(i)) ++drops[i];
    // OpenBox has two halves: the first call reveals a hero, and the next closes the panel.
    // Without this call every second round would close and not draw.
    menu.manager->OpenBox();  // closes the panel
  }
  // Each of the two should come about 500 times with a standard deviation near 16, so a bound of
  // 400 leaves ample room for chance. The sum shows that no round went without a drop.
  EXPECT_EQ(drops.size(), 2u);
  EXPECT_GT(drops[5], 400);
  EXPECT_GT(drops[9], 400);
  EXPECT_EQ(drops[5] + drops[9], 1000);
  // Hero 0 is open from the start and both cats have dropped, which makes 3. Repeated drops of the
  // same hero add nothing.
  EXPECT_EQ(w.store().GetInt("NumberOpenFighters"), 3);
  EXPECT_EQ(menu.counters->textNumStatCatHero->text, "3/3") << "hero 0 counts in its category";
}

// Twenty heroes can drop, as hero 0 is left out, so 1000 draws give each a share of 50. The limits
// are half of that, 25, and twice it, 100.
TEST(Boxes, ABigCategorySpreadsWithinHalfAndTwiceItsShare) {
  TestWorld w;
  Menu menu(w, Roster(21));
  menu.Start();
  std::map<std::string, int> drops;
  for (int n = 0; n < 1000; ++n) {
    menu.manager->numBox = 0;
    // Clearing the flag makes each call a reveal, without the closing call in between.
    menu.manager->keyPress = false;
    menu.manager->OpenBox();
    ++drops[menu.manager->objectIconBox->sprite.name];
  }
  EXPECT_EQ(drops.count("hero/0"), 0u);
  EXPECT_EQ(drops.size(), 20u);
  for (const auto& [hero, count] : drops) {
    EXPECT_GE(count, 25) << hero;  // a share is 50
    EXPECT_LE(count, 100) << hero;
  }
}

// Follows the box object through its calls: SetObject starts the opening, BMOpenBox reveals the
// hero through the manager, and a second SetObject closes the panel.
TEST(Boxes, TheOpenBoxCycleRevealsOnceThenCloses) {
  TestWorld w;
  Menu menu(w, {"RegularHero", "RegularHero", "RegularHero"});
  GameObject& boxObject = w.scene().CreateObject("Box");
  Animator& anim = boxObject.AddComponent<Animator>();
  OpenBox& box = boxObject.AddComponent<OpenBox>();
  box.boxManager = menu.manager;
  w.FillRequired(box);
  // The Menu awakened its scene before this object existed, so the box has to be awakened on its
  // own once its fields are set.
  w.scene().Awaken(boxObject);
  menu.Start();
  menu.manager->SetObjectOpenBox(0);
  // Drops the sound of the purchase, so the list at the end holds the sounds of the cycle alone.
  w.engine().audio().TakePlayed();
  box.SetObject();
  EXPECT_EQ(anim.GetInteger("State"), 1);
  EXPECT_FALSE(box.keyPress);
  box.BMOpenBox();
  EXPECT_EQ(anim.GetInteger("State"), 2);
  EXPECT_TRUE(menu.manager->keyPress);
  const std::string revealed = menu.manager->objectIconBox->sprite.name;
  // The sprite is named "hero/N", and cutting its first five characters leaves the index N that
  // the description must carry.
  EXPECT_EQ(menu.manager->textDescriptionOB->text, "описание " + revealed.substr(5));
  box.SetObject();
  EXPECT_FALSE(menu.manager->panelOpenBox->activeSelf());
  EXPECT_EQ(menu.manager->objectIconBox->sprite.name, revealed) << "closing draws nothing new";
  EXPECT_EQ(w.engine().audio().TakePlayed(), (std::vector<std::string>{"box_open", "btn_old"}));
}

// The purchase writes the box's number to PendingBox along with the charge, and the reveal removes
// it. A game closed in between can then offer the same box again without a second payment.
TEST(Boxes, ABoxPaidForButNotOpenedWaitsAtTheNextStart) {
  TestWorld w;
  {
    Menu menu(w, {"RegularHero", "CatHero", "CatHero"});
    menu.Start();
    menu.manager->SetObjectOpenBox(3);  // the game closes before the reveal
  }
  EXPECT_EQ(w.store().GetInt("kristal"), 50);
  EXPECT_EQ(w.store().GetInt("PendingBox"), 3);
  Menu again(w, {"RegularHero", "CatHero", "CatHero"});
  again.Start();
  EXPECT_TRUE(again.manager->panelOpenBox->activeSelf());
  EXPECT_EQ(again.manager->objectIconBox->sprite.name, "box/3");
  EXPECT_EQ(w.store().GetInt("kristal"), 50) << "nothing is charged again";
  again.manager->OpenBox();
  // Exactly one of the two cats must have been unlocked, whichever was drawn.
  EXPECT_EQ(w.store().GetInt("Hero1") + w.store().GetInt("Hero2"), 1);
  EXPECT_FALSE(w.store().HasKey("PendingBox"));
  // The counter belongs to the purchase, so reopening the waiting box does not raise it.
  EXPECT_EQ(w.store().GetInt("OpenBox"), 1);
}

// Hero 1 is the only cat that can drop, so the draw is certain to repeat a hero the player already
// has.
TEST(Boxes, ADuplicateSpendsThePriceAndChangesNoCount) {
  TestWorld w;
  Menu menu(w, {"RegularHero", "CatHero"});
  menu.Start();
  w.store().SetInt("Hero1", 1);
  // The hero was unlocked behind the controller's back, so the count is brought to 2 first. If the
  // duplicate were counted, it would read 3.
  menu.manager->UpdatedStatisticsOfUnlockedHeroes();
  menu.manager->SetObjectOpenBox(3);
  menu.manager->OpenBox();
  EXPECT_EQ(w.store().GetInt("kristal"), 50);
  EXPECT_EQ(w.store().GetInt("NumberOpenFighters"), 2);
  EXPECT_EQ(menu.manager->objectIconBox->sprite.name, "hero/1");
}

TEST(HeroCard, OpensTheHeroAndMakesItActive) {
  TestWorld w;
  Menu menu(w, Roster(4));
  menu.Start();
  // No card has been opened yet, so the choice falls on index 0 and not on an undefined one.
  menu.manager->HeroChoice();
  EXPECT_EQ(w.store().GetInt("ActiveHero"), 0) << "before any card, hero 0";
  menu.manager->OpenHero(2);
  EXPECT_TRUE(menu.manager->panelOpenHero->activeSelf());
  EXPECT_EQ(menu.manager->objectIconHero->sprite.name, "hero/2");
  EXPECT_EQ(menu.manager->textDescription->text, "описание 2");
  menu.manager->HeroChoice();
  EXPECT_EQ(w.store().GetInt("ActiveHero"), 2);
  EXPECT_EQ(menu.manager->activeHeroIcon->sprite.name, "hero/2");
  EXPECT_TRUE(menu.manager->panelOpenHero->activeSelf()) << "the card stays open";
}

// The roster has 150 heroes but the table only 149 texts, so index 149 is a real hero without a
// description. It and the negative index must both give an empty text and not read outside the
// table.
TEST(Descriptions, AreBuiltPerCallAndEmptyPastTheTable) {
  TestWorld w;
  Menu menu(w, Roster(150));
  menu.manager->descriptions.resize(149);
  menu.Start();
  EXPECT_EQ(menu.manager->CharacterDescriptionList(149), "");
  // One call fills a slot for each hero of the roster, including the one without a text.
  EXPECT_EQ(menu.manager->textDescriptionHero.size(), 150u);
  EXPECT_EQ(menu.manager->CharacterDescriptionList(148), "описание 148");
  EXPECT_EQ(menu.manager->CharacterDescriptionList(-3), "");
}

// The gain is measured around each tap, so a payment of two coins would be caught at once and not
// be hidden in the total. CoinsEarned starts at 0 and so must end equal to the sum of the gains.
TEST(Taps, PayAtMostOneCoinAndKeepTheLifetimeCounterInStep) {
  TestWorld w;
  Menu menu(w, Roster(2));
  GameObject& heroPicture = w.scene().CreateObject("Hero");
  menu.manager->AnimActiveHero = &heroPicture.AddComponent<Animator>();
  w.scene().Awaken(heroPicture);
  menu.Start();
  int paid = 0;
  for (int n = 0; n < 1200; ++n) {
    const int32_t before = w.store().GetInt("coins");
    menu.manager->BtnActiveHero();
    const int32_t gained = w.store().GetInt("coins") - before;
    ASSERT_GE(gained, 0);
    ASSERT_LE(gained, 1);
    paid += gained;
    const int32_t state = menu.manager->AnimActiveHero->GetInteger("StateActiveHero");
    ASSERT_GE(state, 1);
    ASSERT_LE(state, 4);
  }
  EXPECT_EQ(w.store().GetInt("CoinsEarned"), paid);
  // One in twelve of 1200 taps is about 100 coins with a standard deviation near 10, so limits of
  // 50 and 150 stay far from ordinary chance.
  EXPECT_GT(paid, 50) << "about one tap in twelve";
  EXPECT_LT(paid, 150);
}

// A new player's 500 coins cover exactly one exchange: the crystals go from 150 to 200, and only
// the gained side enters a lifetime counter. The second attempt finds no coins and must change
// nothing.
TEST(Exchange, FiveHundredCoinsBuyFiftyCrystals) {
  TestWorld w;
  Menu menu(w, Roster(2));
  menu.Start();
  menu.manager->CoinsForCrystals();
  EXPECT_EQ(w.store().GetInt("coins"), 0);
  EXPECT_EQ(w.store().GetInt("kristal"), 200);
  EXPECT_EQ(w.store().GetInt("KristalsEarned"), 50);
  EXPECT_EQ(w.store().GetInt("CoinsEarned"), 0);
  w.engine().audio().TakePlayed();
  menu.manager->CoinsForCrystals();
  EXPECT_TRUE(menu.PopupShown());
  EXPECT_EQ(w.store().GetInt("kristal"), 200);
  EXPECT_EQ(w.engine().audio().TakePlayed(), std::vector<std::string>{"refused"});
}

TEST(Reset, ClearsEverythingAndTheNextStartSeedsAgain) {
  TestWorld w;
  {
    Menu menu(w, Roster(3));
    menu.Start();
    w.store().SetInt("kristal", 999);
    // Brings 999 onto the label before the keys go, so the check after the reset has a figure to
    // recognise.
    w.Frames(1);
    menu.manager->DelAllKeys();
    EXPECT_FALSE(w.store().HasKey("kristal"));
    // The running menu does not seed again: the crystals' label keeps its old figure while the
    // hero count is worked out anew and falls to 0. The defaults return with the next start below.
    w.Frames(1);
    EXPECT_EQ(menu.manager->kristalText->text, "999") << "the figure last shown stays";
    EXPECT_EQ(menu.manager->numbersOpenHeroes->text, "0 из 3\nгероев");
  }
  Menu menu(w, Roster(3));
  menu.Start();
  EXPECT_EQ(w.store().GetInt("kristal"), 150);
}

// Each figure reads unlocked/all. Only hero 0 is open, and it is a regular hero, so its category
// shows 1 of 3 and the cats 0 of 1.
TEST(Counters, ShowUnlockedOfAllPerCategory) {
  TestWorld w;
  Menu menu(w, {"RegularHero", "RegularHero", "CatHero", "RegularHero"});
  menu.Start();
  EXPECT_EQ(menu.counters->textNumStatRegularHero->text, "1/3");
  EXPECT_EQ(menu.counters->textNumStatCatHero->text, "0/1");
}

TEST(ManagedRandom, DrawsIndicesByWeight) {
  TestWorld w;
  w.NewScene();
  ManagedRandom& r = w.Spawn("R").AddComponent<ManagedRandom>();
  w.Frames(1);
  std::map<std::string, int> drawn;
  for (int n = 0; n < 3000; ++n) r.ManagRand();
  // Each draw writes its index to the log as a line, so counting equal lines gives the
  // distribution.
  for (const std::string& line : w.log.TakeLines()) ++drawn[line];
  EXPECT_EQ(r.sum, 30);
  // Of the sum of 30 the three indices are expected to hold 5, 10 and 15, which over 3000 draws
  // makes 500, 1000 and 1500. The tolerances are more than four standard deviations wide.
  EXPECT_NEAR(drawn["0"], 500, 100);
  EXPECT_NEAR(drawn["1"], 1000, 120);
  EXPECT_NEAR(drawn["2"], 1500, 120);
}

}  // namespace
}  // namespace meme::testing

namespace meme::testing {
namespace {

// The rarity of every hero index, as the descriptions must show it.
std::string RarityLine(int i) {
  // Both ends of a range are included, so {42, 42} names a single hero.
  auto in = [i](std::initializer_list<std::pair<int, int>> ranges) {
    for (auto [a, b] : ranges)
      if (i >= a && i <= b) return true;
    return false;
  };
  if (in({{0, 19},
          {42, 42},
          {45, 45},
          {48, 48},
          {50, 50},
          {52, 52},
          {56, 56},
          {60, 76},
          {95, 98},
          {106, 106},
          {108, 108},
          {110, 110},
          {113, 113},
          {118, 118},
          {120, 120},
          {122, 126},
          {130, 131},
          {139, 143},
          {145, 145}}))
    return "<color=#4169E1>Обычный</color>";
  if (in({{36, 41},
          {44, 44},
          {47, 47},
          {94, 94},
          {103, 105},
          {112, 112},
          {114, 116},
          {132, 132},
          {134, 134},
          {136, 136},
          {146, 147}}))
    return "<color=#ffff00ff>Легендарный</color>";
  // Whatever neither list names is epic: 20 to 35, for example, or 43, which lies between a common
  // and a legendary hero. A hero added to the roster is expected to be epic until its index is put
  // in a list above.
  return "<color=#ff00ffff>Эпический</color>";
}

std::vector<std::string> Lines(const std::string& text) {
  // Starts with one empty line, so a text has one line more than it has line breaks. A stray break
  // at the end therefore shows up as an extra empty line.
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '\n')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

TEST(MenuScene, DescriptionsFollowTheFormatForEveryHero) {
  TestWorld w(true);
  std::string error;
  ASSERT_TRUE(w.engine().LoadSceneNow("menu", &error)) << error;
  w.Frames(1);
  BoxManager& manager = *w.scene().FindObjectOfType<BoxManager>();
  ASSERT_EQ(manager.rosterSize(), 149);
  for (int i = 0; i < 149; ++i) {
    const std::vector<std::string> lines = Lines(manager.CharacterDescriptionList(i));
    // The lines are the name, the rarity and, for most heroes, a quoted joke.
    const bool noJoke = i == 3 || i == 4 || i == 18 || i == 20 || i == 21;
    // ASSERT and not EXPECT, because the checks below index into the lines and must not run when
    // one is missing.
    ASSERT_EQ(lines.size(), noJoke ? 2u : 3u) << i;
    EXPECT_EQ(lines[1], RarityLine(i)) << i;
    const bool white = i >= 42 && i <= 44;
    // Heroes 42 to 44 have their whole name in a white colour tag. The next check makes sure that
    // the other names hold no tag at all.
    EXPECT_EQ(lines[0].starts_with("<color=#ffffffff>") && lines[0].ends_with("</color>"), white) << i;
    EXPECT_EQ(lines[0].find('<') == std::string::npos, !white) << i;
    if (!noJoke) {
      EXPECT_TRUE(lines[2].starts_with("<size=10>\"") && lines[2].ends_with("\"</size>")) << i;
      // Just the opening and closing quotes: a quote inside the joke would make a third.
      EXPECT_EQ(std::count(lines[2].begin(), lines[2].end(), '"'), 2) << i;
    }
  }
  // Without a joke the text ends with the closing tag of the rarity, with no break or blank after
  // it.
  EXPECT_EQ(manager.CharacterDescriptionList(3).back(), '>');
  EXPECT_EQ(manager.CharacterDescriptionList(149), "");
}

TEST(MenuScene, TheLinksOpenTheAddressesOfTheSettings) {
  TestWorld w(true);
  std::string error;
  ASSERT_TRUE(w.engine().LoadSceneNow("menu", &error)) << error;
  w.Frames(1);
  BoxManager& manager = *w.scene().FindObjectOfType<BoxManager>();
  manager.BtnOpenSiteCommunity();
  manager.BtnOpenSiteQuillot();
  // The order matters too: the community's address was opened first and the other app's second.
  EXPECT_EQ(w.browser.opened,
            (std::vector<std::string>{w.engine().Setting("communityUrl"), w.engine().Setting("otherAppUrl")}));
  // The comparison above holds for whatever the settings contain, so this adds that the first is a
  // web address.
  EXPECT_TRUE(w.browser.opened.front().starts_with("https://"));
}

TEST(MenuScene, EveryCategoryHasAHeroToDropAndTheBoxesGoFromCheapToDear) {
  TestWorld w(true);
  std::string error;
  ASSERT_TRUE(w.engine().LoadSceneNow("menu", &error)) << error;
  w.Frames(1);
  BoxManager& manager = *w.scene().FindObjectOfType<BoxManager>();
  for (int box = 0; box < kBoxCount; ++box)
    EXPECT_FALSE(manager.Candidates(box).empty()) << kCategoryTags[box];
  // Makes sure that the list is neither empty nor short before the lines below dereference and
  // index it.
  ASSERT_EQ(manager.priceBox.size(), 9u);
  // Box 0 must be the cheapest and box 2 the dearest. The check covers these two ends and not the
  // order of the boxes between them.
  EXPECT_EQ(*std::min_element(manager.priceBox.begin(), manager.priceBox.end()), manager.priceBox[0]);
  EXPECT_EQ(*std::max_element(manager.priceBox.begin(), manager.priceBox.end()), manager.priceBox[2]);
  EXPECT_EQ(w.log.Lines(), std::vector<std::string>{}) << "the menu loads without a complaint";
}

}  // namespace
}  // namespace meme::testing
