// The full-screen promotion of the local advertising service: while the service shows a "video",
// `panel` is shown with one of `pictures` (a different one each show) and the seconds left on
// `countdown`; the panel's close button calls Close, which ends the show unfinished. Sits on an
// object that stays active, since it shows and hides the panel.
#pragma once

#include <vector>

#include "ui/ui.h"

namespace meme {

class AdvertScreen : public Component {
  MEME_COMPONENT(AdvertScreen)
 public:
  static void Operations(OperationTable<AdvertScreen>& ops);
  void Update() override;

  void Close();

  MEME_REQUIRED(Ref<GameObject>, panel);
  MEME_REQUIRED(std::vector<Ref<GameObject>>, pictures);
  MEME_REQUIRED(Ref<Text>, countdown);
};

}  // namespace meme
