// The dot on the menu's pass button: shown while any of the three passes has an award that is
// reached and not yet claimed, so the player knows there is something to take.
#pragma once

#include "menu/pass/season_pass.h"

namespace meme {

class PassBadge : public Component {
  MEME_COMPONENT(PassBadge)
 public:
  void Update() override;

  MEME_REQUIRED(Ref<KorvoPass>, season1);
  MEME_REQUIRED(Ref<KorvoPassSeason2>, season2);
  MEME_REQUIRED(Ref<KorvoPassSeason3>, season3);
  MEME_REQUIRED(Ref<GameObject>, badge);
};

}  // namespace meme
