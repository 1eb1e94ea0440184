/*
 * Clones a template into numbered grid cells, then finds the clone's parts by retracing the names
 * that lead to them in the original, so references and click arguments can be moved to the copy.
 */
#include "menu/template_copies.h"

#include <algorithm>
#include <vector>

namespace meme {

GameObject& CopyIntoGrid(Scene& scene, const GameObject& original, GameObject& parent, std::string name, int n,
                         int32_t columns, Vec2 first, Vec2 step) {
  GameObject& copy = scene.Instantiate(original, parent.position(), parent.rotation(), &parent);
  copy.set_name(std::move(name));
  // Puts the template's own placement relative to its parent over the world position given to
  // Instantiate; the grid position must come after it.
  copy.SetLocal(original.local());
  if (auto* rect = copy.GetComponent<RectTransform>()) PlaceInGrid(*rect, n, columns, first, step);
  return copy;
}

void PlaceInGrid(RectTransform& card, int n, int32_t columns, Vec2 first, Vec2 step) {
  const int perRow = std::max(1, columns);
  // With 3 columns, card 7 lands in column 1 (7 % 3) of row 2 (7 / 3), both counted from 0.
  card.anchoredPosition =
      first + Vec2{step.x * static_cast<float>(n % perRow), step.y * static_cast<float>(n / perRow)};
}

GameObject* Counterpart(const GameObject& part, const GameObject& original, GameObject& copy) {
  std::vector<std::string_view> names;
  for (const GameObject* o = &part; o != &original; o = o->parent()) {
    if (!o) return nullptr;
    names.push_back(o->name());
  }
  GameObject* node = &copy;
  // The names were gathered from the part upwards, so they are walked backwards, from the
  // outermost child down.
  for (auto it = names.rbegin(); node && it != names.rend(); ++it) node = node->FindChild(*it);
  return node;
}

bool IsTemplateFor(const GameObject& card, const GameObject& place) {
  return card.isTemplate() && !place.isTemplate();
}

bool IsInside(const GameObject& part, const GameObject& whole) {
  for (const GameObject* o = &part; o; o = o->parent())
    if (o == &whole) return true;
  return false;
}

void GiveNumber(Button* button, int n) {
  if (!button) return;
  for (Binding& b : button->onClick)
    if (b.operation && b.operation->takesInt) b.argument = n;
}

}  // namespace meme
