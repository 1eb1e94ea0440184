#include "menu/menu_views.h"

#include "menu/box_manager.h"

namespace meme {

void LockBadge::VisitFields(FieldVisitor& v) { v("badge", badge); }

void LockBadge::Update() {
  const Button* button = gameObject().GetComponent<Button>();
  if (badge && button) badge->SetActive(!button->interactable);
}

void BoxOdds::VisitFields(FieldVisitor& v) {
  v("boxManager", boxManager);
  v("boxNumber", boxNumber);
  v("label", label);
}

void BoxOdds::Start() {
  if (!boxManager || !label) return;
  const size_t n = boxManager->Candidates(boxNumber).size();
  label->text =
      n == 0 ? "Пока пусто" : "Героев: " + std::to_string(n) + " · шанс каждого 1/" + std::to_string(n);
}

}  // namespace meme
