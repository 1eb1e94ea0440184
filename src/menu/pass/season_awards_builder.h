// Lays out the twenty awards of the season pass on its own object, from one card template, when the
// scene comes to life (before the pass's start-up reads its lists). Card i is named "Award" + i; its
// award button shows what it pays (coins, crystals or the hero's portrait), is wired to
// `OnBtnClickAward(i)` and then to the award panel's `awardCaption` (which says what was won), and
// the card tells the points the award needs (the pass's `recordsNum`).
//
// The thresholds follow each game's score scale, so the first awards come in a first good run and
// the last need a strong player or boosts:
// - runner: its record is the score ÷ 10, about 5 a second of running; a first run of 20-30 s earns
//   the first few awards, 1000 means a run of several minutes at full speed;
// - flyer: the record counts obstacles passed, one every 1.5-2 s; 2-5 come at once, 150 takes
//   minutes of clean flying;
// - arena: the record counts kills; a first minute brings 10-20, 300 is a long, strong run.
#pragma once

#include <string>

#include "menu/pass/award_caption.h"
#include "ui/ui.h"

namespace meme {

class SeasonAwardsBuilder : public Component {
  MEME_COMPONENT(SeasonAwardsBuilder)
 public:
  void Awake() override;

  // The card template and, inside it, the parts each copy fills.
  MEME_REQUIRED(Ref<GameObject>, awardCard);
  MEME_REQUIRED(Ref<Button>, awardButton);
  MEME_REQUIRED(Ref<GameObject>, awardClaimed);
  MEME_REQUIRED(Ref<Text>, awardAmount);
  MEME_REQUIRED(Ref<Text>, awardPoints);
  // Where the copies go, in rows of `columns`.
  MEME_REQUIRED(Ref<GameObject>, awardCards);
  MEME_CONFIG(int32_t, columns) = 10;
  MEME_CONFIG(Vec2, firstCell);
  MEME_CONFIG(Vec2, cellStep) = {104.f, 150.f};
  MEME_CONFIG(Sprite, coinsPicture) = {"ui/coin"};
  MEME_CONFIG(Sprite, crystalsPicture) = {"ui/crystal"};
  MEME_REQUIRED(Ref<AwardCaption>, awardCaption);

 private:
  template <class Pass>
  void Build(Pass& pass);
};

}  // namespace meme
