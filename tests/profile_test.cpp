// The profile panel and the friends page: the name and its price, the identifier in its three
// places, the maintenance popup and the friend rows; the menu's name labels drawn with the longest
// name.
#include <gtest/gtest.h>

#include "menu/box_manager.h"
#include "menu/profile/ava_and_name.h"
#include "menu/profile/friends.h"
#include "menu/profile/player_identifier.h"
#include "render/renderer.h"
#include "software_canvas.h"
#include "test_world.h"
#include "case_names.h"

namespace meme::testing {
namespace {

// Builds the smallest menu that the profile panel and the friends page can run in: one root object
// carries the BoxManager, the AvaAndName and the FirebaseController, wired by hand to labels,
// popups and rows. The pointers belong to the scene, so they are good only while the TestWorld
// lives. A test prepares the store first where the page should start from it, then builds the
// page, calls Start and works through the public pointers.
class ProfilePage {
 public:
  explicit ProfilePage(TestWorld& w, int friends = 3) : w_(w) {
    Scene& s = w.NewScene();
    GameObject& root = s.CreateObject("Menu");
    manager = &root.AddComponent<BoxManager>();
    // Four hero entries, which give the total in the "3/4" of the friends summary.
    for (int i = 0; i < 4; ++i) {
      GameObject& entry = s.CreateObject("Hero" + std::to_string(i));
      entry.AddComponent<Image>();
      entry.AddComponent<Button>();
      manager->generalListOfHeroes.push_back(&entry);
    }
    profile = &root.AddComponent<AvaAndName>();
    profile->textUserName = &w.Label("Name");
    profile->textUserNameAva = &w.Label("AvaName");
    profile->inputFieldName = &s.CreateObject("NameField").AddComponent<InputField>();
    profile->inputFieldName->characterLimit = 24;
    profile->panelChangeName = &s.CreateObject("NamePanel");
    profile->recordSpeedRunnerText = &w.Label("Runner");
    profile->recordKorvoBirdText = &w.Label("Flyer");
    profile->recordKorvoShooterText = &w.Label("Shooter");
    profile->userIdentifier = &w.Label("Id");
    profile->popupText = &w.Hidden("Popup");

    controller = &root.AddComponent<FirebaseController>();
    controller->boxManager = manager;
    controller->userIdentifier = &w.Label("FriendsId");
    controller->panelPopupText = &w.Hidden("FriendsPopup");
    controller->noUserInBase = &w.Label("FriendsPopupText");
    // The popup's normal wording. The maintenance message replaces it for a while, and the test
    // checks that it returns.
    controller->noUserInBase->text = "Недостаточно средств";
    controller->friendPanelGrid = &s.CreateObject("Grid").AddComponent<RectTransform>();
    // The grid has 110 of height for each row while the rows stand 106 apart, so the tests can
    // tell a change of the grid from a move of a row.
    controller->friendPanelGrid->sizeDelta = {600.f, 110.f * static_cast<float>(friends)};
    for (int i = 0; i < friends; ++i) {
      GameObject& row = s.CreateObject("Friend" + std::to_string(i));
      row.AddComponent<RectTransform>().anchoredPosition = {0.f, 106.f * static_cast<float>(i)};
      row.AddComponent<FriendPanel>();
      controller->friendPanelPrefabs.push_back(&row);
    }
    // Comes after all the wiring and before AwakenAll, so the components wake with their
    // references in place.
    w.FillAllRequired();
    w.AwakenAll();
  }
  // Runs one frame so the components can start; the tests call it before they read labels or the
  // store.
  void Start() { w_.Frames(1); }

  BoxManager* manager;
  AvaAndName* profile;
  FirebaseController* controller;

 private:
  TestWorld& w_;
};

TEST(PlayerIdentifier, IsTheLastTwentyCharactersOrAllOfAShorterOne) {
  const std::string forty = "0123456789abcdefghijABCDEFGHIJ0123456789";
  EXPECT_EQ(PlayerIdentifier(forty), "ABCDEFGHIJ0123456789");
  // Exactly twenty characters, then fewer, then none: taking "the last twenty" from a shorter text
  // must not reach back before its start.
  EXPECT_EQ(PlayerIdentifier(forty.substr(0, 20)), forty.substr(0, 20));
  EXPECT_EQ(PlayerIdentifier("abc"), "abc");
  EXPECT_EQ(PlayerIdentifier(""), "");
}

TEST(Profile, AFreshStoreIsCalledKorverAndShowsTheRecords) {
  TestWorld w;
  // Three different values, so a record shown under the wrong game would be noticed.
  w.store().SetInt("recordScore", 12);
  w.store().SetInt("recordScoreL2", 7);
  w.store().SetInt("recordScoreL3", 30);
  ProfilePage page(w);
  page.Start();
  // The default name is also written to the store, not just shown on the labels.
  EXPECT_EQ(w.store().GetString("UserName"), "КОРВЕР");
  EXPECT_EQ(page.profile->textUserName->text, "КОРВЕР");
  EXPECT_EQ(page.profile->textUserNameAva->text, "КОРВЕР");
  EXPECT_EQ(page.profile->recordSpeedRunnerText->text, "12");
  EXPECT_EQ(page.profile->recordKorvoBirdText->text, "7");
  EXPECT_EQ(page.profile->recordKorvoShooterText->text, "30");
}

TEST(Profile, TheIdentifierIsTheSameOnTheProfileTheFriendsPageAndTheClipboard) {
  TestWorld w;
  ProfilePage page(w);
  page.Start();
  const std::string id = PlayerIdentifier(w.engine().deviceId());
  EXPECT_EQ(page.profile->userIdentifier->text, id);
  // The friends page puts a caption before the identifier, but copying from it must give the bare
  // identifier, as the check after CopyUserID requires.
  EXPECT_EQ(page.controller->userIdentifier->text, "Мой ID: " + id);
  page.profile->CopyUserID();
  EXPECT_EQ(w.engine().clipboard().GetText(), id);
  // Emptied so that the second copy cannot pass on what the first one left behind.
  w.engine().clipboard().SetText("");
  page.controller->CopyUserID();
  EXPECT_EQ(w.engine().clipboard().GetText(), id);
}

// A new name costs fifty crystals, the empty one too; the name it already has costs nothing.
TEST(Profile, ANameCostsFiftyCrystalsEvenWhenEmptyAndTheSameNameNothing) {
  struct Case {
    int32_t crystals;
    std::string typed;
    bool renamed;
    int32_t crystalsAfter;
    bool refused;
  };
  // Fifty is exactly enough and leaves 0, while 49 is one short and changes nothing. The last case
  // types the default name with no crystals at all: nothing is charged, so nothing is refused.
  for (const Case& c : {Case{50, "Вася", true, 0, false}, Case{50, "", true, 0, false},
                        Case{49, "Вася", false, 49, true}, Case{0, "КОРВЕР", false, 0, false}}) {
    TestWorld w;
    ProfilePage page(w);
    page.Start();
    w.store().SetInt("kristal", c.crystals);
    page.profile->inputFieldName->SetText(c.typed);
    page.profile->ChangeName();
    w.Frames(1);
    const std::string expected = c.renamed ? c.typed : "КОРВЕР";
    EXPECT_EQ(w.store().GetString("UserName"), expected) << c.crystals << " '" << c.typed << "'";
    EXPECT_EQ(page.profile->textUserName->text, expected);
    EXPECT_EQ(page.profile->textUserNameAva->text, expected);
    EXPECT_EQ(w.store().GetInt("kristal"), c.crystalsAfter);
    EXPECT_EQ(page.profile->panelChangeName->activeSelf(), c.refused) << "the panel closes unless refused";
    EXPECT_EQ(page.profile->popupText->activeSelf(), c.refused);
    // Spending must leave the lifetime counter of earned crystals alone.
    EXPECT_EQ(w.store().GetInt("KristalsEarned"), 0);
  }
}

TEST(Profile, ANameIsShownLiterallyNeverAsMarkup) {
  TestWorld w;
  w.store().SetString("UserName", "Я\nты\x01");  // a stored name with control characters
  ProfilePage page(w);
  page.Start();
  // Each control character becomes U+FFFD, the bytes EF BF BD in UTF-8: one for the line break and
  // one for the 0x01 at the end.
  EXPECT_EQ(page.profile->textUserName->text, "Я\xEF\xBF\xBDты\xEF\xBF\xBD");
  w.store().SetInt("kristal", 100);
  page.profile->inputFieldName->SetText("<color=#ff0000>Я</color>");
  page.profile->ChangeName();
  // The tags are kept in both the text and the store; what keeps them from being read as markup is
  // that rich text is off on both labels.
  EXPECT_FALSE(page.profile->textUserName->richText);
  EXPECT_FALSE(page.profile->textUserNameAva->richText);
  EXPECT_EQ(page.profile->textUserName->text, "<color=#ff0000>Я</color>");
  EXPECT_EQ(w.store().GetString("UserName"), "<color=#ff0000>Я</color>");
}

TEST(Friends, TheSummaryUsesTheLifetimeCounters) {
  TestWorld w;
  w.store().SetString("UserName", "Петя");
  w.store().SetInt("NumberOpenFighters", 3);
  w.store().SetInt("OpenBox", 5);
  w.store().SetInt("CoinsEarned", 900);
  w.store().SetInt("KristalsEarned", 70);
  // One coin in hand against 900 earned: a summary that read the current balance would show 1.
  w.store().SetInt("coins", 1);
  ProfilePage page(w);
  page.Start();
  const FirebaseUser user = page.controller->Summary();
  EXPECT_EQ(user.name, "Петя");
  EXPECT_EQ(user.heroes, "3/4");
  EXPECT_EQ(user.numOpenBox, 5);
  EXPECT_EQ(user.gold, 900);
  EXPECT_EQ(user.crystals, 70);
}

TEST(Friends, CreatingAUserShowsTheMaintenanceMessageForASecond) {
  TestWorld w;
  ProfilePage page(w);
  page.Start();
  page.controller->CreateUser();
  w.Frames(1);
  EXPECT_TRUE(page.controller->panelPopupText->activeSelf());
  EXPECT_EQ(page.controller->noUserInBase->text, "Ведутся технические работы на сервере");
  // At 50 frames a second this is 1.1 seconds, just past the second for which the message stays.
  w.Frames(55);
  EXPECT_FALSE(page.controller->panelPopupText->activeSelf());
  EXPECT_EQ(page.controller->noUserInBase->text, "Недостаточно средств");
  // Nothing about friends may be stored, since no friend was added.
  EXPECT_FALSE(w.store().HasKey("NumOfFriends"));
}

TEST(Friends, ARowDeletesItselfAndLeavesTheOthers) {
  TestWorld w;
  ProfilePage page(w);
  page.Start();
  // Taken from the list before the removal, because the list closes up and index 1 then means
  // another row.
  GameObject* middle = page.controller->friendPanelPrefabs[1].get();
  middle->GetComponent<FriendPanel>()->RemoveFriend();
  w.Frames(1);
  ASSERT_EQ(page.controller->friendPanelPrefabs.size(), 2u);
  EXPECT_EQ(page.controller->friendPanelPrefabs[0]->name(), "Friend0");
  EXPECT_EQ(page.controller->friendPanelPrefabs[1]->name(), "Friend2");
  EXPECT_EQ(w.scene().FindPath("/Friend1"), nullptr);
  // Three rows of 110. A row deleting itself leaves the height alone; the controller's
  // RemoveFriend is what shortens it.
  EXPECT_FLOAT_EQ(page.controller->friendPanelGrid->sizeDelta.y, 330.f) << "this path keeps the grid";
  EXPECT_FALSE(w.store().HasKey("NumOfFriends"));
}

TEST(Friends, TheRowsAfterADeletedOneMoveUpAndLeaveNoGap) {
  TestWorld w;
  ProfilePage page(w, 4);
  page.Start();
  std::vector<GameObject*> rows;
  // Keeps the rows under their first indices while the controller's list shrinks. A deleted row's
  // pointer dangles after the next frame, so at() is not called for it again.
  for (const Ref<GameObject>& row : page.controller->friendPanelPrefabs) rows.push_back(row.get());
  const auto at = [&](int i) { return rows[i]->GetComponent<RectTransform>()->anchoredPosition.y; };
  rows[1]->GetComponent<FriendPanel>()->RemoveFriend();
  w.Frames(1);
  EXPECT_FLOAT_EQ(at(0), 0.f);
  // The rows began at 0, 106, 212 and 318. With the second gone, the third moves from 212 to 106
  // and the fourth from 318 to 212.
  EXPECT_FLOAT_EQ(at(2), 106.f) << "where the deleted row stood";
  EXPECT_FLOAT_EQ(at(3), 212.f);
  rows[3]->GetComponent<FriendPanel>()->RemoveFriend();
  w.Frames(1);
  EXPECT_FLOAT_EQ(at(0), 0.f);
  EXPECT_FLOAT_EQ(at(2), 106.f) << "the last row leaves no row to move";
}

TEST(Friends, TheRemovalBookkeepingShortensTheGridAndStoresTheCount) {
  TestWorld w;
  ProfilePage page(w);
  page.Start();
  // Throws away the lines logged while the page started, so the next check sees only those of
  // RemoveFriend.
  w.log.TakeLines();
  page.controller->RemoveFriend(2);
  EXPECT_EQ(w.log.TakeLines(), (std::vector<std::string>{"Удалён: 2", "3"}));
  // One row's share goes: 330 - 110 = 220, with the width untouched.
  EXPECT_FLOAT_EQ(page.controller->friendPanelGrid->sizeDelta.y, 220.f);
  EXPECT_FLOAT_EQ(page.controller->friendPanelGrid->sizeDelta.x, 600.f);
  EXPECT_EQ(w.store().GetInt("NumOfFriends"), 3);
}

// A label of the menu that shows a name, the panels that bring it on screen and the input field that
// fills it, if any (the others are set as the profile sets them).
struct NameLabel {
  const char* path;
  std::vector<const char*> panels;
  const char* field;
};

void PrintTo(const NameLabel& l, std::ostream* os) { *os << l.path; }

class NameLabels : public ::testing::TestWithParam<NameLabel> {};

// Repeats a string and not a char, because the letters used here take two bytes each in UTF-8.
std::string Times(int n, const std::string& letter) {
  std::string text;
  for (int i = 0; i < n; ++i) text += letter;
  return text;
}

// Drawn with the longest name the field takes in the widest letters, the label's box holds all of
// it: every pixel outside the box is as drawn with a one-letter name, the text is shrunk and cut
// with "…" where it must be, and a name of usual length keeps the label's own size.
TEST_P(NameLabels, TheLongestNameStaysInsideTheLabelAndAUsualOneKeepsItsSize) {
  const NameLabel& l = GetParam();
  TestWorld w{true};  // the game's scenes
  std::string error;
  ASSERT_TRUE(w.engine().LoadSceneNow("menu", &error)) << error;
  w.Frames(1);
  // Switched off so that this panel takes no part in the pictures compared below.
  w.scene().FindPath("/Canvas/WhatsNew")->SetActive(false);
  for (const char* panel : l.panels) w.scene().FindPath(panel)->SetActive(true);
  w.Frames(2);
  Text* label = w.scene().FindPath(l.path)->GetComponent<Text>();
  InputField* field = l.field ? w.scene().FindPath(l.field)->GetComponent<InputField>() : nullptr;
  // The limit is read from the scene's own name field, also for labels without a field, so the
  // test follows if the limit changes.
  const int longest = w.scene()
                          .FindPath("/Canvas/ProfilePanel/Window/NamePanel/Window/Field")
                          ->GetComponent<InputField>()
                          ->characterLimit;
  // Without a field the name goes through ShownName, as the profile does it. With one it is typed
  // into the field, which fills the label itself.
  const auto show = [&](const std::string& name) {
    if (!field) {
      label->text = ShownName(name);
      return;
    }
    field->SetText(name);
    field->Focus();  // with the caret after it
  };
  // In design units, not window pixels, which is why each pixel centre goes through WindowToDesign
  // before it is compared with the box.
  const Rect box = label->gameObject().GetComponent<RectTransform>()->rect();
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{844, 390}}) {
    DrawnCanvas drawn(w, width, height);
    SoftwareCanvas& output = drawn.output;
    Renderer& renderer = drawn.renderer;
    const auto draw = [&](const std::string& name) {
      show(name);
      for (int frame = 0; frame < 4; ++frame) renderer.Draw(w.scene());  // every picture made
      return output.Pixels();
    };
    // The reference picture: everything but the name is the same in both, so a pixel that differs
    // outside the box can only be text that spilled over.
    const std::vector<uint32_t> shortName = draw("Я");
    for (const std::string letter : {"Ж", "Щ"}) {
      const std::string name = Times(longest, letter);
      const std::vector<uint32_t> longName = draw(name);
      int outside = 0;
      // The index i runs on through both loops, matching pixels stored row by row from the top.
      for (int y = 0, i = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, ++i)
          outside +=
              longName[i] != shortName[i] && !box.Contains(renderer.WindowToDesign({x + 0.5f, y + 0.5f}));
      EXPECT_EQ(outside, 0) << l.path << " at " << width << "x" << height << " with " << name;
      const Renderer::ShownText shown = renderer.Shown(*label, {box.w, box.h});
      // At least three letters must stand before the "…", so a label that shrank to almost nothing
      // does not count as properly cut.
      const bool cut = shown.text.ends_with("…") && shown.text.starts_with(Times(3, letter));
      EXPECT_TRUE(shown.text == label->text || cut)
          << l.path << " at " << width << "x" << height << " shows " << shown.text;
      EXPECT_GE(shown.fontSize, label->minFontSize) << l.path;
      // A minimum above zero is required; otherwise the check before it would hold for text of no
      // size.
      EXPECT_GT(label->minFontSize, 0.f) << l.path;
    }
    show("КОРВЕР");
    const Renderer::ShownText usual = renderer.Shown(*label, {box.w, box.h});
    EXPECT_EQ(usual.text, label->text) << l.path << " at " << width << "x" << height;
    // Equal to the label's own size, so the fitting must leave a name that has room alone.
    EXPECT_EQ(usual.fontSize, label->fontSize) << l.path << " at " << width << "x" << height;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Menu, NameLabels,
    ::testing::Values(
        NameLabel{"/Canvas/PlayerBadge/Name", {}, nullptr},
        NameLabel{"/Canvas/ProfilePanel/Window/Name", {"/Canvas/ProfilePanel"}, nullptr},
        NameLabel{"/Canvas/ProfilePanel/Window/NamePanel/Window/Field/Text",
                  {"/Canvas/ProfilePanel", "/Canvas/ProfilePanel/Window/NamePanel"},
                  "/Canvas/ProfilePanel/Window/NamePanel/Window/Field"},
        NameLabel{"/Canvas/FriendsPanel/Window/Grid/Friend1/Name", {"/Canvas/FriendsPanel"}, nullptr}),
    ReadableCaseName());

}  // namespace
}  // namespace meme::testing
