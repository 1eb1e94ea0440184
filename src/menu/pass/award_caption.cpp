#include "menu/pass/award_caption.h"

#include <fmt/format.h>

#include "menu/pass/season_pass.h"

namespace meme {

namespace {

// A format that fmt refuses shows the amount alone rather than stopping the game.
std::string Amount(const std::string& format, int32_t amount) {
  try {
    return fmt::format(fmt::runtime(format), amount);
  } catch (const fmt::format_error&) {
    return "+" + std::to_string(amount);
  }
}

}  // namespace

void AwardCaption::Operations(OperationTable<AwardCaption>& ops) {
  ops.Add("ShowAward", &AwardCaption::ShowAward);
}

void AwardCaption::ShowAward(int32_t award) {
  const AwardKind kind = KindOfAward(award);
  const bool hero = kind == AwardKind::Hero;
  if (hero)
    caption->text = heroCaption;
  else if (kind == AwardKind::Coins)
    caption->text = Amount(coinsCaption, kAwardCoins);
  else
    caption->text = Amount(crystalsCaption, kAwardCrystals);
  note->text = kind == AwardKind::Coins ? coinsNote : crystalsNote;
  note->gameObject().SetActive(!hero);
  heroDescription->SetActive(hero);
}

}  // namespace meme
