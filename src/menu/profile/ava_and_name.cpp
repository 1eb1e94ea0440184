/*
 * Keeps the stored name, its two labels and the typed preview in step. Start makes sure a name is
 * stored and fills the labels; after that Update compares the input field with the text last
 * previewed and rebuilds the preview only when they differ. ChangeName uses the same Unchanged
 * test as the preview, so the price shown and the price charged follow one rule.
 */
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
  // The test is for the key, not for empty text, so a name stored as empty is not replaced by the
  // default.
  if (!store.HasKey(keys::kUserName)) store.SetString(keys::kUserName, engine.texts().Tr(kDefaultName));
  ShowName(store.GetString(keys::kUserName, ""));
  Identifier = PlayerIdentifier(engine.deviceId());
  userIdentifier->text = Identifier;
  // Filled once: a record beaten later shows when the menu loads again.
  recordSpeedRunnerText->text = std::to_string(store.GetInt(keys::kRecordScore));
  recordKorvoBirdText->text = std::to_string(store.GetInt(keys::kRecordScoreL2));
  recordKorvoShooterText->text = std::to_string(store.GetInt(keys::kRecordScoreL3));
}

void AvaAndName::ShowName(const std::string& name) {
  for (Text* label : {textUserName.get(), textUserNameAva.get()}) {
    label->richText = false;  // a name is shown as typed, never read as markup
    label->text = ShownName(name);
  }
}

std::string AvaAndName::Typed() const { return inputFieldName->text(); }

bool AvaAndName::Unchanged(const std::string& typed) const {
  return typed == scene().engine().store().GetString(keys::kUserName, "");
}

void AvaAndName::Update() {
  const std::string typed = Typed();
  // An empty optional differs from every string, even an empty one, so the first frame and each
  // reset force a rebuild.
  if (previewOf_ != typed) ShowWhatTheNameBecomes(typed);
}

void AvaAndName::ShowWhatTheNameBecomes(const std::string& typed) {
  previewOf_ = typed;
  const bool unchanged = Unchanged(typed);
  const Translations& texts = scene().engine().texts();
  namePreview->richText = false;  // the name as typed, never markup
  // Unchanged is tested first: an empty field over an empty stored name reads as nothing to
  // change, not as becoming nameless.
  namePreview->text = unchanged       ? texts.Tr("Это и есть твоё имя: менять нечего")
                      : typed.empty() ? texts.Tr("Станет: без имени")
                                      : texts.Tr("Станет: «{}»", typed);
  confirmLabel->text = std::string(unchanged ? N_("Готово") : N_("Сменить"));
  for (const Ref<GameObject>& price : confirmPrice) price->SetActive(!unchanged);
}

void AvaAndName::ChangeName() {
  ProgressStore& store = scene().engine().store();
  const std::string name = Typed();
  if (Unchanged(name)) {  // nothing to change, nothing to pay
    panelChangeName->SetActive(false);
    return;
  }
  const ProgressStore::Action rename(store);  // the price and the name land together
  // When the crystals do not suffice the panel stays open, and the new name is neither shown nor
  // stored.
  if (!progress::TrySpend(store, keys::kKristal, kNameChangePrice)) {
    StartCoroutine(TimedPopup(popupText));
    return;
  }
  ShowName(name);
  store.SetString(keys::kUserName, name);
  panelChangeName->SetActive(false);
  // Without the reset Update would find the same typed text and leave the preview offering a
  // change that has already been made.
  previewOf_.reset();  // the name it is compared with changed
}

void AvaAndName::CopyUserID() { scene().engine().clipboard().SetText(Identifier); }

}  // namespace meme
