// Celebrates a beaten record on the lose screen: `banner` shows once the game's record in the store
// rises above what it was when the scene started (the run controller raises it when the run ends).
#pragma once

#include <string>

#include "ui/ui.h"

namespace meme {

class NewRecordBanner : public Component {
  MEME_COMPONENT(NewRecordBanner)
 public:
  void Start() override;
  void Update() override;

  MEME_CONFIG(std::string, recordKey);   // "recordScore", "recordScoreL2", "recordScoreL3"
  MEME_REQUIRED(Ref<GameObject>, banner);  // hidden in the scene

 private:
  int32_t recordAtStart_ = 0;
  bool shown_ = false;
};

}  // namespace meme
