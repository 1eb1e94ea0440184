// The profile panel: the player's name (shown twice, changed for 50 crystals), the three records and
// the player's identifier, which can be copied.
#pragma once

#include <string>

#include "platform/ui.h"

namespace meme {

class AvaAndName : public Component {
  MEME_COMPONENT(AvaAndName)
 public:
  static void Operations(OperationTable<AvaAndName>& ops);
  void Start() override;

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
  MEME_STATE(std::string, Identifier);

 private:
  void ShowName(const std::string& name);
};

}  // namespace meme
