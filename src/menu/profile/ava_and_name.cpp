#include "menu/profile/ava_and_name.h"

#include "engine/engine.h"
#include "menu/profile/player_identifier.h"
#include "menu/timed_popup.h"
#include "progress/currency.h"
#include "progress/keys.h"

namespace meme {

namespace keys = progress;


void AvaAndName::Operations(OperationTable<AvaAndName>& ops) {
  ops.Add("ChangeName", &AvaAndName::ChangeName);
  ops.Add("CopyUserID", &AvaAndName::CopyUserID);
}

void AvaAndName::Start() {
  Engine& engine = scene().engine();
  ProgressStore& store = engine.store();
  if (!store.HasKey(keys::kUserName)) store.SetString(keys::kUserName, std::string(kDefaultName));
  ShowName(store.GetString(keys::kUserName, ""));
  Identifier = PlayerIdentifier(engine.deviceId());
  if (userIdentifier) userIdentifier->text = Identifier;
  // Filled once: a record beaten later shows when the menu loads again.
  if (recordSpeedRunnerText) recordSpeedRunnerText->text = std::to_string(store.GetInt(keys::kRecordScore));
  if (recordKorvoBirdText) recordKorvoBirdText->text = std::to_string(store.GetInt(keys::kRecordScoreL2));
  if (recordKorvoShooterText) recordKorvoShooterText->text = std::to_string(store.GetInt(keys::kRecordScoreL3));
}

void AvaAndName::ShowName(const std::string& name) {
  for (Text* label : {textUserName.get(), textUserNameAva.get()}) {
    if (!label) continue;
    label->richText = false;  // a name is shown as typed, never read as markup
    label->text = ShownName(name);
  }
}

std::string AvaAndName::Typed() const { return inputFieldName ? inputFieldName->text() : std::string{}; }

bool AvaAndName::Unchanged(const std::string& typed) const {
  return typed == scene().engine().store().GetString(keys::kUserName, "");
}

void AvaAndName::Update() {
  const std::string typed = Typed();
  if (previewOf_ != typed) ShowWhatTheNameBecomes(typed);
}

void AvaAndName::ShowWhatTheNameBecomes(const std::string& typed) {
  previewOf_ = typed;
  const bool unchanged = Unchanged(typed);
  if (namePreview) {
    namePreview->richText = false;  // the name as typed, never markup
    namePreview->text = unchanged       ? "Это и есть твоё имя: менять нечего"
                        : typed.empty() ? "Станет: без имени"
                                        : "Станет: «" + typed + "»";
  }
  if (confirmLabel) confirmLabel->text = unchanged ? "Готово" : "Сменить";
  for (const Ref<GameObject>& price : confirmPrice)
    if (price) price->SetActive(!unchanged);
}

void AvaAndName::ChangeName() {
  ProgressStore& store = scene().engine().store();
  const std::string name = Typed();
  if (Unchanged(name)) {  // nothing to change, nothing to pay
    if (panelChangeName) panelChangeName->SetActive(false);
    return;
  }
  if (store.GetInt(keys::kKristal) < kNameChangePrice) {
    StartCoroutine(TimedPopup(popupText));
    return;
  }
  const ProgressStore::Action rename(store);
  ShowName(name);
  store.SetString(keys::kUserName, name);
  progress::TrySpend(store, keys::kKristal, kNameChangePrice);
  if (panelChangeName) panelChangeName->SetActive(false);
  previewOf_.reset();  // the name it is compared with changed
}

void AvaAndName::CopyUserID() { scene().engine().clipboard().SetText(Identifier); }

}  // namespace meme
