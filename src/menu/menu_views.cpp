#include "menu/menu_views.h"

#include <fmt/format.h>

#include "engine/engine.h"

#include "menu/box_manager.h"
#include "progress/keys.h"

namespace meme {

void LockBadge::Update() {
  const Button* button = gameObject().GetComponent<Button>();
  if (button) badge->SetActive(!button->interactable);
}

// The statistics count the starting hero with its category, and it never drops: the card says so,
// so that its number and the statistics' agree.
void BoxOdds::Start() { Show(); }

void BoxOdds::Show() {
  const Translations& texts = scene().engine().texts();
  const int n = static_cast<int>(boxManager->Candidates(boxNumber).size());
  if (n == 0)
    label->text = texts.Tr("Пока пусто");
  else if (boxManager->CategorySize(boxNumber) > n)
    label->text = texts.Tr("Героев: {0} + стартовый\nшанс каждого 1/{0}", n);
  else
    label->text = texts.Tr("Героев: {0}\nшанс каждого 1/{0}", n);
}

void StoreGainNote::Start() {
  // The number found at start is the baseline, so what was earned before the scene loaded is not
  // announced as a gain.
  last_ = scene().engine().store().GetInt(key);
  label->gameObject().SetActive(false);
}

void StoreGainNote::Update() {
  const int32_t now = scene().engine().store().GetInt(key);
  const int32_t before = last_;
  last_ = now;
  if (now <= before) return;
  label->text = fmt::format("+{}", static_cast<int64_t>(now) - before);
  label->gameObject().SetActive(true);
  animator->SetInteger("Gain", 1);
  if (hiding_) StopCoroutine(hiding_);
  hiding_ = StartCoroutine(HideLater());
}

Routine StoreGainNote::HideLater() {
  co_await WaitForSeconds{seconds};
  // Cleared once the wait is over, so the next gain does not stop a routine that has already run
  // out.
  hiding_ = 0;
  label->gameObject().SetActive(false);
}

void ActiveHeroMark::Update() {
  const int32_t active = scene().engine().store().GetInt(progress::kActiveHero);
  const int32_t shown = boxManager ? boxManager->numActiveHero : heroIndex;
  const bool chosen = active == shown;
  if (mark->activeSelf() != chosen) mark->SetActive(chosen);
  if (hideWhenChosen && hideWhenChosen->activeSelf() == chosen) hideWhenChosen->SetActive(!chosen);
}

void PriceTag::Start() {
  // Taken before the first `Update` overwrites the label's colour; otherwise the way back from
  // `shortColor` would be lost.
  if (const Text* label = gameObject().GetComponent<Text>()) affordable_ = label->color;
}

void PriceTag::Update() {
  if (Text* label = gameObject().GetComponent<Text>())
    label->color = scene().engine().store().GetInt(balanceKey) >= price ? affordable_ : shortColor;
}

void ReloadScene::Operations(OperationTable<ReloadScene>& ops) { ops.Add("Reload", &ReloadScene::Reload); }

// The scene it is in exists: LoadScene refuses only the name of none (and says so).
void ReloadScene::Reload() { (void)scene().engine().LoadScene(scene().name()); }

// A format that fmt refuses shows the number alone rather than stopping the game.
void StoreNumber::Awake() {
  try {
    (void)fmt::format(fmt::runtime(format), int32_t{0});
    shown_ = format;
  } catch (const fmt::format_error& e) {
    scene().engine().log().Line("The number format \"" + format + "\" is not valid (" + e.what() +
                                "); showing the number alone");
  }
}

// A panel that opens shows the number at once, not a frame later.
void StoreNumber::OnActiveChanged(bool activeInHierarchy) {
  if (activeInHierarchy) Show();
}

void StoreNumber::Update() { Show(); }

void StoreNumber::Show() {
  if (Text* label = gameObject().GetComponent<Text>())
    label->text = scene().engine().texts().Tr(shown_, scene().engine().store().GetInt(key));
}

void SameSprite::Update() {
  Image* image = gameObject().GetComponent<Image>();
  if (image) image->sprite = source->sprite;
}

void ShowForSeconds::Operations(OperationTable<ShowForSeconds>& ops) { ops.Add("Show", &ShowForSeconds::Show); }

void ShowForSeconds::Show() {
  gameObject().SetActive(true);
  if (hiding_) StopCoroutine(hiding_);  // a second tap shows it for the whole time again
  hiding_ = StartCoroutine(HideLater());
}

Routine ShowForSeconds::HideLater() {
  co_await WaitForSeconds{seconds};
  hiding_ = 0;
  gameObject().SetActive(false);
}

}  // namespace meme
