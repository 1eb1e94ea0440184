// The friends page. No online service stands behind it: the controller gathers the player's profile
// summary from the progress store, shows the identifier line with a copy button, answers "create a
// user" with the maintenance message, and each friend row can delete itself.
#pragma once

#include <string>
#include <vector>

#include "platform/routine.h"
#include "platform/ui.h"

namespace meme {

class BoxManager;

// What a player's profile consists of.
struct FirebaseUser {
  FirebaseUser(std::string name, std::string heroes, int32_t numOpenBox, int32_t gold, int32_t crystals,
               int32_t recordSpeedRunner, int32_t recordKorvoBird, int32_t recordKorvoShooter,
               std::string identifier);
  std::string name;
  std::string heroes;  // "unlocked/roster size"
  int32_t numOpenBox;
  int32_t gold;      // coins earned over the game's life
  int32_t crystals;  // crystals earned over the game's life
  int32_t recordSpeedRunner;
  int32_t recordKorvoBird;
  int32_t recordKorvoShooter;
  std::string identifier;
};

class FirebaseController : public Component {
  MEME_COMPONENT(FirebaseController)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<FirebaseController>& ops);
  void Start() override;

  void CreateUser();
  void CopyUserID();
  // Bookkeeping for a removed row: a log line, the grid one row shorter, the row count stored.
  void RemoveFriend(int32_t numFriend);
  // The popup messages by number; any other number keeps the label's text.
  static std::string_view PopupMessage(int32_t value);

  static constexpr float kRowHeight = 110.f;
  static constexpr int32_t kServerMaintenance = 3;

  Ref<BoxManager> boxManager;
  Ref<Text> userIdentifier;
  Ref<GameObject> panelPopupText;
  Ref<Text> noUserInBase;
  Ref<RectTransform> friendPanelGrid;
  std::vector<Ref<GameObject>> friendPanelPrefabs;
  // Scene content that the page shows without this code: the profile card and the row template.
  Ref<GameObject> panelFriendProfile;
  Ref<GameObject> openPanelFriends;
  Ref<Text> nameText, heroesText, numOpenBoxText, crystalText, goldText;
  Ref<Text> recordSpeedRunnerText, recordKorvoBirdText, recordKorvoShooterText, identifierText;
  Ref<InputField> userNameText;
  Ref<GameObject> friendPanel;
  // The profile summary gathered at start-up.
  std::string Name;
  std::string Heroes;
  int32_t NumOpenBox = 0;
  int32_t Gold = 0;
  int32_t Crystals = 0;
  int32_t RecordSpeedRunner = 0;
  int32_t RecordKorvoBird = 0;
  int32_t RecordKorvoShooter = 0;
  std::string Identifier;

  FirebaseUser Summary() const;

 private:
  Routine OnPanelPopup(int32_t value);
};

class FriendPanel : public Component {
  MEME_COMPONENT(FriendPanel)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<FriendPanel>& ops);
  void Start() override;
  void RemoveFriend();

  Ref<FirebaseController> firebaseController;
  Ref<Text> nameFriend;
  Ref<Button> btnFriendProfile;
  Ref<Button> btnDeleteFriend;
};

}  // namespace meme
