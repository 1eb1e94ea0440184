// The friends page. No online service stands behind it: the controller gathers the player's profile
// summary from the progress store, shows the identifier line with a copy button, answers "create a
// user" with the maintenance message, and each friend row can delete itself.
#pragma once

#include <string>
#include <vector>

#include "core/routine.h"
#include "ui/ui.h"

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
  static void Operations(OperationTable<FirebaseController>& ops);
  void Start() override;
  void OnLanguageChanged() override { ShowIdentifier(); }

  void CreateUser();
  void CopyUserID();
  // Bookkeeping for a removed row: a log line, the grid one row shorter, the row count stored.
  void RemoveFriend(int32_t numFriend);
  // The popup messages by number; any other number keeps the label's text.
  static std::string_view PopupMessage(int32_t value);

  static constexpr float kRowHeight = 110.f;
  static constexpr int32_t kServerMaintenance = 3;

  MEME_REQUIRED(Ref<BoxManager>, boxManager);
  MEME_REQUIRED(Ref<Text>, userIdentifier);
  MEME_REQUIRED(Ref<GameObject>, panelPopupText);
  MEME_REQUIRED(Ref<Text>, noUserInBase);
  MEME_REQUIRED(Ref<RectTransform>, friendPanelGrid);
  MEME_REQUIRED(std::vector<Ref<GameObject>>, friendPanelPrefabs);  // a row leaves the list as it goes
  MEME_REQUIRED(Ref<GameObject>, openPanelFriends);
  // Scene content that this code never touches, so the scene may leave it out: a friend's profile
  // card with its labels, and the row template.
  MEME_CONFIG(Ref<GameObject>, panelFriendProfile);
  MEME_CONFIG(Ref<Text>, nameText);
  MEME_CONFIG(Ref<Text>, heroesText);
  MEME_CONFIG(Ref<Text>, numOpenBoxText);
  MEME_CONFIG(Ref<Text>, crystalText);
  MEME_CONFIG(Ref<Text>, goldText);
  MEME_CONFIG(Ref<Text>, recordSpeedRunnerText);
  MEME_CONFIG(Ref<Text>, recordKorvoBirdText);
  MEME_CONFIG(Ref<Text>, recordKorvoShooterText);
  MEME_CONFIG(Ref<Text>, identifierText);
  MEME_CONFIG(Ref<InputField>, userNameText);
  MEME_CONFIG(Ref<GameObject>, friendPanel);
  // The profile summary gathered at start-up.
  MEME_STATE(std::string, Name);
  MEME_STATE(std::string, Heroes);
  MEME_STATE(int32_t, NumOpenBox) = 0;
  MEME_STATE(int32_t, Gold) = 0;
  MEME_STATE(int32_t, Crystals) = 0;
  MEME_STATE(int32_t, RecordSpeedRunner) = 0;
  MEME_STATE(int32_t, RecordKorvoBird) = 0;
  MEME_STATE(int32_t, RecordKorvoShooter) = 0;
  MEME_STATE(std::string, Identifier);

  FirebaseUser Summary() const;

 private:
  Routine OnPanelPopup(int32_t value);
  void ShowIdentifier();
};

class FriendPanel : public Component {
  MEME_COMPONENT(FriendPanel)
 public:
  static void Operations(OperationTable<FriendPanel>& ops);
  void Start() override;
  void RemoveFriend();

  MEME_STATE(Ref<FirebaseController>, firebaseController);  // found at start
  MEME_REQUIRED(Ref<Text>, nameFriend);
  MEME_REQUIRED(Ref<Button>, btnFriendProfile);
  MEME_REQUIRED(Ref<Button>, btnDeleteFriend);
};

}  // namespace meme
