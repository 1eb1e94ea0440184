/*
 * Turns an award number into the texts of the award panel: the kind of the award picks the
 * caption, the note and whether the hero description shows. ShowAward remembers the number, so a
 * change of language goes through the same path again and rebuilds the amounts in the new
 * language.
 */
#include "menu/pass/award_caption.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "menu/pass/season_pass.h"

namespace meme {

namespace {

// A format that fmt refuses shows the amount alone rather than stopping the game.
std::string Amount(const Translations& texts, const std::string& format, int32_t amount) {
  try {
    (void)fmt::format(fmt::runtime(format), amount);
  } catch (const fmt::format_error&) {
    return "+" + std::to_string(amount);
  }
  return texts.Tr(format, amount);
}

}  // namespace

void AwardCaption::Operations(OperationTable<AwardCaption>& ops) {
  ops.Add("ShowAward", &AwardCaption::ShowAward);
}

void AwardCaption::OnLanguageChanged() {
  // The number is -1 until an award has been shown, and then there is nothing to write anew.
  if (shown_ >= 0) ShowAward(shown_);
}

void AwardCaption::ShowAward(int32_t award) {
  shown_ = award;
  const Translations& texts = scene().engine().texts();
  const AwardKind kind = KindOfAward(award);
  const bool hero = kind == AwardKind::Hero;
  if (hero)
    caption->text = heroCaption;
  else if (kind == AwardKind::Coins)
    caption->text = Amount(texts, coinsCaption, kAwardCoins);
  else
    caption->text = Amount(texts, crystalsCaption, kAwardCrystals);
  note->text = kind == AwardKind::Coins ? coinsNote : crystalsNote;
  note->gameObject().SetActive(!hero);
  heroDescription->SetActive(hero);
}

}  // namespace meme
