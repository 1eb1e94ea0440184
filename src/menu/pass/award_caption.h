// Says on the award panel what an award of the season pass is: `caption` reads the amount of coins
// or crystals through its format ("+{} монет") or the hero's line, `note` (under it) where the coins
// or crystals went, and `heroDescription` (which the pass fills) shows for a hero only. The award
// buttons call ShowAward with their number after the pass has paid it.
#pragma once

#include <string>

#include "ui/ui.h"

namespace meme {

class AwardCaption : public Component {
  MEME_COMPONENT(AwardCaption)
 public:
  static void Operations(OperationTable<AwardCaption>& ops);
  void ShowAward(int32_t award);
  void OnLanguageChanged() override;

  MEME_REQUIRED(Ref<Text>, caption);
  MEME_REQUIRED(Ref<Text>, note);
  MEME_REQUIRED(Ref<GameObject>, heroDescription);
  MEME_CONFIG(std::string, coinsCaption) = "+{}";
  MEME_CONFIG(std::string, crystalsCaption) = "+{}";
  MEME_CONFIG(std::string, heroCaption);
  MEME_CONFIG(std::string, coinsNote);
  MEME_CONFIG(std::string, crystalsNote);

 private:
  int32_t shown_ = -1;
};

}  // namespace meme
