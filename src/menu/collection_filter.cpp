/*
 * Decides which hero cards are visible and where they stand, and writes the note about a locked
 * hero. Changing the category or the ownership choice stores it and runs Apply, which goes through
 * the whole roster again with the progress store, closes up the remaining cards, resizes the list
 * and updates chips and count. LockedHeroInfo works apart from the filter but finds its hero in
 * the same BoxManager roster.
 */
#include "menu/collection_filter.h"

#include "art/hero_categories.h"
#include "engine/engine.h"
#include "menu/box_manager.h"
#include "menu/collection_builder.h"
#include "menu/template_copies.h"
#include "progress/keys.h"

namespace meme {

namespace {
// These values are also positions in ownershipChips, where 0 is "all"; Apply relies on that when
// it marks the chosen chip.
constexpr int32_t kOwned = 1;
constexpr int32_t kLocked = 2;

void MarkChosen(const std::vector<Ref<GameObject>>& chips, size_t chosen) {
  for (size_t i = 0; i < chips.size(); ++i)
    if (GameObject* mark = chips[i]->FindChild("Selected")) mark->SetActive(i == chosen);
}
}  // namespace

void CollectionFilter::Operations(OperationTable<CollectionFilter>& ops) {
  ops.Add("ShowCategory", &CollectionFilter::ShowCategory);
  ops.Add("ShowOwnership", &CollectionFilter::ShowOwnership);
  ops.Add("Refresh", &CollectionFilter::Refresh);
}

void CollectionFilter::Start() { Apply(); }

void CollectionFilter::ShowCategory(int32_t value) {
  // A number that is no box falls back to -1, so the index into kCategoryTags in Apply stays in
  // range.
  category = value >= 0 && value < kBoxCount ? value : -1;
  Apply();
}

void CollectionFilter::ShowOwnership(int32_t value) {
  ownership = value == kOwned || value == kLocked ? value : 0;
  Apply();
}

void CollectionFilter::Apply() {
  const ProgressStore& store = scene().engine().store();
  RectTransform* list = builder->heroCards.get();
  int n = 0;
  for (int i = 0; i < boxManager->rosterSize(); ++i) {
    GameObject* entry = boxManager->generalListOfHeroes[static_cast<size_t>(i)].get();
    // The roster lists the entry inside the card; its parent is the card itself, which is what
    // gets hidden and moved.
    GameObject* card = entry ? entry->parent() : nullptr;
    if (!card) continue;
    const bool owned = store.GetInt(progress::HeroKey(i)) == 1;
    // With kLocked chosen, `ownership == kOwned` is false, so the comparison holds for heroes not
    // owned.
    const bool show = (category < 0 || entry->tag == kCategoryTags[static_cast<size_t>(category)]) &&
                      (ownership == 0 || (ownership == kOwned) == owned);
    card->SetActive(show);
    if (!show) continue;
    if (auto* rect = card->GetComponent<RectTransform>())
      PlaceInGrid(*rect, n, builder->heroColumns, builder->heroFirstCell, builder->heroCellStep);
    // Counts shown cards only, so there are no gaps: if heroes 0, 3 and 7 pass, they take cells 0,
    // 1 and 2.
    ++n;
  }
  shown_ = n;
  if (list) {
    // At least one column, or the division below could be by zero. It rounds up: 13 cards in 6
    // columns give (13 + 5) / 6 = 3 rows.
    const int perRow = std::max(1, builder->heroColumns);
    const int rows = (n + perRow - 1) / perRow;
    list->sizeDelta.y = static_cast<float>(rows) * builder->heroCellStep.y + 2.f * builder->heroFirstCell.y;
    list->anchoredPosition.y = 0.f;  // back to the top of the list
  }
  // The "all" chip comes first, so -1 marks chip 0 and category 8 marks chip 9.
  MarkChosen(categoryChips, static_cast<size_t>(category + 1));
  MarkChosen(ownershipChips, static_cast<size_t>(ownership));
  ShowCount();
}

void CollectionFilter::ShowCount() {
  countLabel->text = scene().engine().texts().Tr("Показано: {}", shown_);
}

void LockedHeroInfo::Operations(OperationTable<LockedHeroInfo>& ops) {
  ops.Add("Show", &LockedHeroInfo::Show);
}

void LockedHeroInfo::Show(int32_t hero) {
  if (hero < 0 || hero >= boxManager->rosterSize()) return;
  const GameObject* entry = boxManager->generalListOfHeroes[static_cast<size_t>(hero)].get();
  std::string box;
  // `box` stays empty when the hero's tag matches no category or that box has no name; the note
  // then uses its general wording.
  for (size_t n = 0; entry && n < kCategoryTags.size(); ++n)
    if (entry->tag == kCategoryTags[n] && n < boxNames.size()) box = boxNames[n];
  const std::string name =
      static_cast<size_t>(hero) < heroNames.size() ? heroNames[static_cast<size_t>(hero)] : "";
  const Translations& texts = scene().engine().texts();
  label->text =
      box.empty()
          ? texts.Tr("«{}» ещё не открыт.\nОн выпадает из бокса своей категории.", texts.Tr(name))
          : texts.Tr("«{}» ещё не открыт.\nОн выпадает из бокса «{}».", texts.Tr(name), texts.Tr(box));
  shown_ = hero;
  panel->SetActive(true);
}

void LockedHeroInfo::OnLanguageChanged() {
  // Show also opens the panel, so a closed note must be left alone here.
  if (shown_ >= 0 && panel->activeSelf()) Show(shown_);
}

}  // namespace meme
