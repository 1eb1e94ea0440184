// Copies of a card template laid out in a grid, the way the menu builds its repeated content (roster
// cards, box cards, season awards) when the scene comes to life.
#pragma once

#include <string>

#include "core/scene.h"
#include "ui/ui.h"

namespace meme {

// A copy of `original` under `parent`, named `name`, in cell `n` of a grid of `columns` columns whose
// first cell is at `first` (the copy's anchored position) and whose cells are `step` apart.
GameObject& CopyIntoGrid(Scene& scene, const GameObject& original, GameObject& parent, std::string name, int n,
                         int32_t columns, Vec2 first, Vec2 step);

// Puts a card in cell `n` of a grid of `columns` columns whose first cell is at `first` and whose
// cells are `step` apart.
void PlaceInGrid(RectTransform& card, int n, int32_t columns, Vec2 first, Vec2 step);

// The object of `copy` that stands where `part` stands in `original`; null when `part` is not
// inside `original`.
GameObject* Counterpart(const GameObject& part, const GameObject& original, GameObject& copy);

template <class T>
T* Counterpart(const Ref<T>& part, const GameObject& original, GameObject& copy) {
  GameObject* o = Counterpart(part->gameObject(), original, copy);
  return o ? o->GetComponent<T>() : nullptr;
}

// Copies go from a template into the live scene, never into the card they copy.
bool IsTemplateFor(const GameObject& card, const GameObject& place);
bool IsInside(const GameObject& part, const GameObject& whole);

// A card's button acts for its own item: every operation of its clicks that takes a number gets `n`.
void GiveNumber(Button* button, int n);

}  // namespace meme
