/*
 * Copies the player's totals, records and identifier from the store into the controller's state at
 * start; Summary packs that snapshot into a FirebaseUser without reading the store again.
 * CreateUser makes no request and only plays a fixed popup message. A friend row looks up the
 * controller at start, and on removal moves the later rows up, leaves the controller's list and
 * destroys its own object. The list has to be in the order of the rows on screen, because the
 * closing of the gap follows list order.
 */
#include "menu/profile/friends.h"

#include <algorithm>

#include "engine/engine.h"
#include "menu/box_manager.h"
#include "menu/profile/player_identifier.h"
#include "menu/timed_popup.h"
#include "progress/keys.h"

namespace meme {

namespace keys = progress;

FirebaseUser::FirebaseUser(std::string name_, std::string heroes_, int32_t numOpenBox_, int32_t gold_,
                           int32_t crystals_, int32_t recordSpeedRunner_, int32_t recordKorvoBird_,
                           int32_t recordKorvoShooter_, std::string identifier_)
    : name(std::move(name_)),
      heroes(std::move(heroes_)),
      numOpenBox(numOpenBox_),
      gold(gold_),
      crystals(crystals_),
      recordSpeedRunner(recordSpeedRunner_),
      recordKorvoBird(recordKorvoBird_),
      recordKorvoShooter(recordKorvoShooter_),
      identifier(std::move(identifier_)) {}

void FirebaseController::Operations(OperationTable<FirebaseController>& ops) {
  ops.Add("CreateUser", &FirebaseController::CreateUser);
  ops.Add("CopyUserID", &FirebaseController::CopyUserID);
}

void FirebaseController::Start() {
  Engine& engine = scene().engine();
  const ProgressStore& store = engine.store();
  Name = store.GetString(keys::kUserName, "");
  // With 3 open fighters and a roster of 12 this is "3/12". It is a snapshot: a fighter opened
  // later does not change it until Start runs again.
  Heroes = std::to_string(store.GetInt(keys::kNumberOpenFighters)) + "/" +
           std::to_string(boxManager->rosterSize());
  NumOpenBox = store.GetInt(keys::kOpenBox);
  Gold = store.GetInt(keys::kCoinsEarned);
  Crystals = store.GetInt(keys::kKristalsEarned);
  RecordSpeedRunner = store.GetInt(keys::kRecordScore);
  RecordKorvoBird = store.GetInt(keys::kRecordScoreL2);
  RecordKorvoShooter = store.GetInt(keys::kRecordScoreL3);
  Identifier = PlayerIdentifier(engine.deviceId());
  ShowIdentifier();
}

// Also run on a language change, because the words around the identifier are translated while
// Identifier itself stays the same.
void FirebaseController::ShowIdentifier() {
  userIdentifier->text = scene().engine().texts().Tr("Мой ID: {}", Identifier);
}

FirebaseUser FirebaseController::Summary() const {
  return FirebaseUser(Name, Heroes, NumOpenBox, Gold, Crystals, RecordSpeedRunner, RecordKorvoBird,
                      RecordKorvoShooter, Identifier);
}

void FirebaseController::CreateUser() { StartCoroutine(OnPanelPopup(kServerMaintenance)); }

void FirebaseController::CopyUserID() { scene().engine().clipboard().SetText(Identifier); }

std::string_view FirebaseController::PopupMessage(int32_t value) {
  switch (value) {
    case 1: return N_("Такой пользователь не существует");
    case 2: return N_("Пожалуйста проверьте подключение к интернету и попробуйте снова");
    case 3: return N_("Ведутся технические работы на сервере");
    // The empty view means "no message of its own"; OnPanelPopup tests for it.
    default: return {};
  }
}

Routine FirebaseController::OnPanelPopup(int32_t value) {
  const std::string_view message = PopupMessage(value);
  // A number without a message, such as 7, passes the label's present text back in, so one
  // TimedPopup call serves both cases.
  const std::string shown = message.empty() ? noUserInBase->text : std::string(message);
  return TimedPopup(panelPopupText, noUserInBase, shown);
}

void FirebaseController::RemoveFriend(int32_t numFriend) {
  Engine& engine = scene().engine();
  // Takes the list as it stands and removes no row itself: called after a row has left a list of
  // 5, it stores 4.
  const auto rows = static_cast<int32_t>(friendPanelPrefabs.size());
  engine.log().Line("Удалён: " + std::to_string(numFriend));
  engine.log().Line(std::to_string(rows));
  friendPanelGrid->sizeDelta.y -= kRowHeight;
  engine.store().SetInt(keys::kNumOfFriends, rows);
}


namespace {

// The rows stand where the scene puts them, with no layout of the grid behind them: the rows after
// a deleted one move up, each to where the one before it stood, and the page has no gap.
void CloseUp(const std::vector<Ref<GameObject>>& rows, size_t gone) {
  const RectTransform* place = rows[gone]->GetComponent<RectTransform>();
  if (!place) return;
  // The vacated place, handed down the list. Each swap moves a row into it and picks up that row's
  // old place for the next one: with rows at 0, -110 and -220 and the first gone, the second ends
  // at 0 and the third at -110.
  Vec2 free = place->anchoredPosition;
  // A row without a RectTransform is stepped over, and the free place goes to the row after it.
  for (size_t i = gone + 1; i < rows.size(); ++i)
    if (RectTransform* row = rows[i]->GetComponent<RectTransform>()) std::swap(free, row->anchoredPosition);
}

}  // namespace

void FriendPanel::Operations(OperationTable<FriendPanel>& ops) { ops.Add("RemoveFriend", &FriendPanel::RemoveFriend); }

void FriendPanel::Start() { firebaseController = scene().FindObjectOfType<FirebaseController>(); }

void FriendPanel::RemoveFriend() {
  if (FirebaseController* controller = firebaseController.get()) {
    auto& rows = controller->friendPanelPrefabs;
    // The row is found by the identity of its game object, so its index need not be stored and
    // stays right after other rows have gone.
    const auto own = std::find_if(rows.begin(), rows.end(),
                                  [&](const Ref<GameObject>& row) { return row.get() == &gameObject(); });
    if (own != rows.end()) {
      // Has to come before the erase: it reads the position of the deleted row through its entry
      // in the list.
      CloseUp(rows, static_cast<size_t>(own - rows.begin()));
      rows.erase(own);
    }
  }
  // Comes last, once the list has dropped its reference. It also runs when there is no controller
  // or the row is not in the list, so the row disappears either way.
  scene().Destroy(gameObject());
}

}  // namespace meme
