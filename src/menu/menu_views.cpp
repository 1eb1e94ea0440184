#include "menu/menu_views.h"

#include "platform/engine.h"

#include "menu/box_manager.h"

namespace meme {

void LockBadge::Update() {
  const Button* button = gameObject().GetComponent<Button>();
  if (button) badge->SetActive(!button->interactable);
}

void BoxOdds::Start() {
  const size_t n = boxManager->Candidates(boxNumber).size();
  label->text =
      n == 0 ? "Пока пусто" : "Героев: " + std::to_string(n) + " · шанс каждого 1/" + std::to_string(n);
}

void StoreNumber::Update() {
  if (Text* label = gameObject().GetComponent<Text>())
    label->text = std::to_string(scene().engine().store().GetInt(key));
}


void SameSprite::Update() {
  Image* image = gameObject().GetComponent<Image>();
  if (image && source) image->sprite = source->sprite;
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
