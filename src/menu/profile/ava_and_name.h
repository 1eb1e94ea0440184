// The profile panel: the player's name (shown twice, changed for 50 crystals), the three records and
// the player's identifier, which can be copied. While a new name is typed the name panel says what
// the name becomes and whether it costs: a name left as it is costs nothing, and the confirm button
// only closes the panel then.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/ui.h"

namespace meme {

class AvaAndName : public Component {
  MEME_COMPONENT(AvaAndName)
 public:
  static void Operations(OperationTable<AvaAndName>& ops);
  void Start() override;
  void Update() override;

  void ChangeName();
  void CopyUserID();

  static constexpr int32_t kNameChangePrice = 50;
  static constexpr std::string_view kDefaultName = "КОРВЕР";

  MEME_CONFIG(Ref<Text>, textUserName);
  MEME_CONFIG(Ref<Text>, textUserNameAva);
  MEME_CONFIG(Ref<InputField>, inputFieldName);
  MEME_CONFIG(Ref<GameObject>, panelChangeName);
  MEME_CONFIG(Ref<Text>, recordSpeedRunnerText);
  MEME_CONFIG(Ref<Text>, recordKorvoBirdText);
  MEME_CONFIG(Ref<Text>, recordKorvoShooterText);
  MEME_CONFIG(Ref<Text>, userIdentifier);
  MEME_CONFIG(Ref<GameObject>, popupText);
  MEME_CONFIG(Ref<Text>, namePreview);                      // what the name becomes
  MEME_CONFIG(Ref<Text>, confirmLabel);                     // the confirm button's word
  MEME_CONFIG(std::vector<Ref<GameObject>>, confirmPrice);  // the price on it, shown when it costs
  MEME_STATE(std::string, Identifier);

 private:
  void ShowName(const std::string& name);
  std::string Typed() const;
  bool Unchanged(const std::string& typed) const;
  void ShowWhatTheNameBecomes(const std::string& typed);

  std::optional<std::string> previewOf_;  // the text the preview was last made for
};

}  // namespace meme
