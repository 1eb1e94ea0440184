/*
 * Asks the passes in turn each frame until one says yes.
 */
#include "menu/pass/pass_badge.h"

namespace meme {

void PassBadge::Update() {
  badge->SetActive(season1->HasClaimableAward() || season2->HasClaimableAward() || season3->HasClaimableAward());
}

}  // namespace meme
