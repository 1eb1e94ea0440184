#include "platform/passive_colliders.h"

#include <algorithm>
#include <cmath>

#include "platform/physics.h"

namespace meme {

void PassiveColliderIndex::Add(Collider2D& collider) {
  colliders_.push_back(&collider);
  collider.passiveSlot_.value = static_cast<uint32_t>(colliders_.size());
  AddEntry(collider);
}

void PassiveColliderIndex::AddEntry(Collider2D& c) {
  const GameObject& o = c.gameObject();
  if (!o.activeInHierarchy()) return;
  PassiveCollider e{&c, c.passiveShape_.value.get(), b2Transform(), b2AABB(), o.layer};
  e.xf.Set(b2Vec2(o.position().x, o.position().y), o.rotation() * kDegToRad);
  e.shape->ComputeAABB(&e.box, e.xf, 0);
  c.passiveEntry_.value = static_cast<uint32_t>(entries_.size()) + 1;
  layers_ |= 1u << (o.layer & 31);
  entries_.push_back(e);
  seen_.push_back(0);
}

void PassiveColliderIndex::Remove(Collider2D& collider) {
  const uint32_t slot = collider.passiveSlot_.value;
  if (slot == 0 || slot > colliders_.size() || colliders_[slot - 1] != &collider) return;
  colliders_[slot - 1] = colliders_.back();
  colliders_[slot - 1]->passiveSlot_.value = slot;
  colliders_.pop_back();
  collider.passiveSlot_.value = 0;
  const uint32_t entry = collider.passiveEntry_.value;
  if (entry != 0 && entry <= entries_.size() && entries_[entry - 1].collider == &collider)
    entries_[entry - 1].collider = nullptr;
  collider.passiveEntry_.value = 0;
}

void PassiveColliderIndex::Shown(Collider2D& collider) {
  if (collider.passiveSlot_.value != 0 && collider.passiveEntry_.value == 0) AddEntry(collider);
}

std::pair<int32_t, int32_t> PassiveColliderIndex::Cell(b2Vec2 p) {
  auto cell = [](float v) {
    return static_cast<int32_t>(std::clamp(std::floor(v / kCellSize), -1.0e9f, 1.0e9f));
  };
  return {cell(p.x), cell(p.y)};
}

void PassiveColliderIndex::Build() {
  entries_.clear();
  cells_.clear();
  huge_.clear();
  seen_.clear();
  layers_ = 0;
  for (Collider2D* c : colliders_) {
    c->passiveEntry_.value = 0;
    AddEntry(*c);
  }
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    const auto [x0, y0] = Cell(entries_[i].box.lowerBound);
    const auto [x1, y1] = Cell(entries_[i].box.upperBound);
    if (int64_t{x1} - x0 > kMaxCellsAcross || int64_t{y1} - y0 > kMaxCellsAcross) {
      huge_.push_back(i);
      continue;
    }
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y) cells_.emplace_back(Key(x, y), i);
  }
  std::sort(cells_.begin(), cells_.end());
  cellEntries_ = static_cast<uint32_t>(entries_.size());
}

}  // namespace meme
