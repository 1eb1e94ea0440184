// The profile panel: the player's name (shown twice, changed for 50 crystals), the three records and
// the player's identifier, which can be copied.
#pragma once

#include <string>

#include "platform/ui.h"

namespace meme {

class AvaAndName : public Component {
  MEME_COMPONENT(AvaAndName)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<AvaAndName>& ops);
  void Start() override;

  void ChangeName();
  void CopyUserID();

  static constexpr int32_t kNameChangePrice = 50;
  static constexpr std::string_view kDefaultName = "КОРВЕР";

  Ref<Text> textUserName;
  Ref<Text> textUserNameAva;
  Ref<InputField> inputFieldName;
  Ref<GameObject> panelChangeName;
  Ref<Text> recordSpeedRunnerText;
  Ref<Text> recordKorvoBirdText;
  Ref<Text> recordKorvoShooterText;
  Ref<Text> userIdentifier;
  Ref<GameObject> popupText;
  std::string Identifier;

 private:
  void ShowName(const std::string& name);
};

}  // namespace meme
