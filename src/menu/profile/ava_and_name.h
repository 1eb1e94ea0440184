// The profile panel: the player's name (shown twice, changed for 50 crystals), the three records and
// the player's identifier, which can be copied. While a new name is typed the name panel says what
// the name becomes and whether it costs: a name left as it is costs nothing, and the confirm button
// only closes the panel then.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/i18n.h"
#include "ui/ui.h"

namespace meme {

class AvaAndName : public Component {
  MEME_COMPONENT(AvaAndName)
 public:
  static void Operations(OperationTable<AvaAndName>& ops);
  void Start() override;
  void Update() override;
  void OnLanguageChanged() override { previewOf_.reset(); }  // the preview is made again

  void ChangeName();
  void CopyUserID();

  static constexpr int32_t kNameChangePrice = 50;
  // Stored in the language shown at the first start: a name, never translated after.
  static constexpr std::string_view kDefaultName = N_("КОРВЕР");

  MEME_REQUIRED(Ref<Text>, textUserName);
  MEME_REQUIRED(Ref<Text>, textUserNameAva);
  MEME_REQUIRED(Ref<InputField>, inputFieldName);
  MEME_REQUIRED(Ref<GameObject>, panelChangeName);
  MEME_REQUIRED(Ref<Text>, recordSpeedRunnerText);
  MEME_REQUIRED(Ref<Text>, recordKorvoBirdText);
  MEME_REQUIRED(Ref<Text>, recordKorvoShooterText);
  MEME_REQUIRED(Ref<Text>, userIdentifier);
  MEME_REQUIRED(Ref<GameObject>, popupText);
  MEME_REQUIRED(Ref<Text>, namePreview);                      // what the name becomes
  MEME_REQUIRED(Ref<Text>, confirmLabel);                     // the confirm button's word
  MEME_REQUIRED(std::vector<Ref<GameObject>>, confirmPrice);  // the price on it, shown when it costs
  MEME_STATE(std::string, Identifier);

 private:
  void ShowName(const std::string& name);
  std::string Typed() const;
  bool Unchanged(const std::string& typed) const;
  void ShowWhatTheNameBecomes(const std::string& typed);

  std::optional<std::string> previewOf_;  // the text the preview was last made for
};

}  // namespace meme
