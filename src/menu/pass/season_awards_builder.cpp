/*
 * Copies one card template into twenty award cards and gives the pass on the same object its lists
 * of buttons, claimed marks and pictures. Awake finds which of the three pass types is there;
 * Build, one template for all of them, fills and wires the cards. This has to happen before the
 * pass's Start, which goes by the number of buttons when it seeds the award keys.
 */
#include "menu/pass/season_awards_builder.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "menu/pass/season_pass.h"
#include "menu/template_copies.h"

namespace meme {

void SeasonAwardsBuilder::Awake() {
  GameObject& self = gameObject();
  if (auto* pass = self.GetComponent<KorvoPass>()) return Build(*pass);
  if (auto* pass = self.GetComponent<KorvoPassSeason2>()) return Build(*pass);
  if (auto* pass = self.GetComponent<KorvoPassSeason3>()) return Build(*pass);
  scene().engine().log().Line("SeasonAwardsBuilder: no season pass on " + scene().PathOf(self));
}

template <class Pass>
void SeasonAwardsBuilder::Build(Pass& pass) {
  Engine& engine = scene().engine();
  if (!IsTemplateFor(*awardCard, *awardCards) || !IsInside(awardButton->gameObject(), *awardCard)) {
    engine.log().Line("SeasonAwardsBuilder: the award card must be a template holding its button");
    return;
  }
  const Operation* claim = pass.type().FindOperation("OnBtnClickAward");
  const Operation* tellLocked = pass.type().FindOperation("TellLocked");
  AwardCaption* caption = awardCaption.get();
  const Operation* tell = caption->type().FindOperation("ShowAward");
  // The three lists grow in step, one entry a card even when a part is null, so index i means
  // award i in each of them. Clearing first drops entries set beforehand, which would shift the
  // numbers.
  pass.listOfAwards.clear();
  pass.listAwardOn.clear();
  pass.listSpriteAwards.clear();
  for (int i = 0; i < kAwards; ++i) {
    GameObject& card =
        CopyIntoGrid(scene(), *awardCard, *awardCards, "Award" + std::to_string(i), i, columns, firstCell, cellStep);
    Button* button = Counterpart(awardButton, *awardCard, card);
    Sprite picture = coinsPicture;
    std::string amount = fmt::format("+{}", kAwardCoins);
    if (KindOfAward(i) == AwardKind::Crystals) {
      picture = crystalsPicture;
      amount = fmt::format("+{}", kAwardCrystals);
    } else if (KindOfAward(i) == AwardKind::Hero) {
      // Award 9 has slot 1, so the second season shows "hero/144" on it.
      picture = Sprite{"hero/" + std::to_string(Pass::kSeason.heroes[static_cast<size_t>(HeroAwardSlot(i))])};
      amount = N_("Герой");
    }
    if (auto* image = button ? button->gameObject().GetComponent<Image>() : nullptr) image->sprite = picture;
    if (button) {
      button->onClick.push_back(Binding{&pass, claim, i});
      if (tell) button->onClick.push_back(Binding{caption, tell, i});
      button->onRefused.push_back(Binding{&pass, tellLocked, i});
    }
    if (auto* label = Counterpart(awardAmount, *awardCard, card)) label->text = amount;
    if (auto* label = Counterpart(awardPoints, *awardCard, card)) {
      const size_t n = static_cast<size_t>(i);
      // A card with no threshold in the pass's list shows no points.
      label->text = n < pass.recordsNum.size() ? std::to_string(pass.recordsNum[n]) : "";
    }
    pass.listOfAwards.push_back(button ? &button->gameObject() : nullptr);
    pass.listAwardOn.push_back(Counterpart(*awardClaimed, *awardCard, card));
    pass.listSpriteAwards.push_back(picture);
  }
}

}  // namespace meme
