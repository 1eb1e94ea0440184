/*
 * Keeps the registered colliders in a flat list and, from it, builds a snapshot of entries with
 * their boxes, sorted into a uniform grid by counting. Each collider stores its place in both
 * arrays as index plus one, with 0 for none, which lets it be dropped without a search. Build
 * renumbers everything; between builds entries are only appended or emptied, so the indexes held
 * by the grid stay valid.
 */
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
  // An inactive object's collider keeps its slot but has entry 0, which is what Shown looks for
  // later.
  if (!o.activeInHierarchy()) return;
  PassiveCollider e{&c, c.passiveShape_.value.get(), b2Transform(), b2AABB(), o.layer};
  e.xf.Set(b2Vec2(o.position().x, o.position().y), o.rotation() * kDegToRad);
  e.shape->ComputeAABB(&e.box, e.xf, 0);
  c.passiveEntry_.value = static_cast<uint32_t>(entries_.size()) + 1;
  layers_ |= 1u << (o.layer & 31);
  entries_.push_back(e);
  // Runs parallel to entries_; 0 means not yet visited, as Query never uses 0 as its stamp.
  seen_.push_back(0);
}

void PassiveColliderIndex::Remove(Collider2D& collider) {
  const uint32_t slot = collider.passiveSlot_.value;
  if (slot == 0 || slot > colliders_.size() || colliders_[slot - 1] != &collider) return;
  // The last pointer fills the gap: removing slot 2 of 5 moves the fifth to index 1 and gives it
  // slot 2. When the collider is itself the last, its slot is rewritten here, so the reset to 0
  // must come afterwards.
  colliders_[slot - 1] = colliders_.back();
  colliders_[slot - 1]->passiveSlot_.value = slot;
  colliders_.pop_back();
  collider.passiveSlot_.value = 0;
  const uint32_t entry = collider.passiveEntry_.value;
  // The entry is emptied, not erased, because erasing would shift the indexes that cells and
  // loose_ hold. Visit skips a null collider.
  if (entry != 0 && entry <= entries_.size() && entries_[entry - 1].collider == &collider)
    entries_[entry - 1].collider = nullptr;
  collider.passiveEntry_.value = 0;
}

void PassiveColliderIndex::Shown(Collider2D& collider) {
  if (collider.passiveSlot_.value != 0 && collider.passiveEntry_.value == 0) AddEntry(collider);
}

int32_t PassiveColliderIndex::CellCoordinate(float v) {
  if (std::isnan(v)) return 0;  // an object sent nowhere by bad arithmetic lands in some cell
  // Floor keeps negative places in their own cells: -0.5 falls in cell -1, not 0. The clamp keeps
  // the cast, and later differences of two coordinates, within int32_t.
  return static_cast<int32_t>(std::clamp(std::floor(v / kCellSize), -1.0e8f, 1.0e8f));
}

PassiveColliderIndex::CellRange PassiveColliderIndex::CellsOf(const b2AABB& box) const {
  const int32_t x0 = std::max(CellCoordinate(box.lowerBound.x) - originX_, 0);
  const int32_t y0 = std::max(CellCoordinate(box.lowerBound.y) - originY_, 0);
  // With no grid the width is 0, so x1 is -1 and the range is empty.
  const int32_t x1 = std::min(CellCoordinate(box.upperBound.x) - originX_, static_cast<int32_t>(width_) - 1);
  const int32_t y1 = std::min(CellCoordinate(box.upperBound.y) - originY_, static_cast<int32_t>(height_) - 1);
  return {x0, y0, x1, y1};
}

void PassiveColliderIndex::Build() {
  entries_.clear();
  seen_.clear();
  loose_.clear();
  layers_ = 0;
  for (Collider2D* c : colliders_) {
    // Cleared first, since AddEntry leaves the number alone for an inactive object and an old one
    // would point into the new entries.
    c->passiveEntry_.value = 0;
    AddEntry(*c);
  }
  cellEntries_ = static_cast<uint32_t>(entries_.size());

  // The grid spans every entry that is not too big on its own.
  auto cells = [](const b2AABB& b) {
    // Counted in 64 bits, as a huge box can span 2e8 cells a side.
    return (int64_t{CellCoordinate(b.upperBound.x)} - CellCoordinate(b.lowerBound.x) + 1) *
           (int64_t{CellCoordinate(b.upperBound.y)} - CellCoordinate(b.lowerBound.y) + 1);
  };
  int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
  inGrid_.assign(entries_.size(), false);
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    const b2AABB& b = entries_[i].box;
    if (cells(b) > kMaxCells) {
      loose_.push_back(i);
      continue;
    }
    inGrid_[i] = true;
    minX = std::min(minX, CellCoordinate(b.lowerBound.x));
    minY = std::min(minY, CellCoordinate(b.lowerBound.y));
    maxX = std::max(maxX, CellCoordinate(b.upperBound.x));
    maxY = std::max(maxY, CellCoordinate(b.upperBound.y));
  }
  width_ = height_ = 0;
  // The first test fails when no entry qualified for the grid, leaving the extremes at their
  // starting values.
  if (minX <= maxX && (int64_t{maxX} - minX + 1) * (int64_t{maxY} - minY + 1) <= kMaxCells) {
    originX_ = minX;
    originY_ = minY;
    width_ = static_cast<uint32_t>(maxX - minX + 1);
    height_ = static_cast<uint32_t>(maxY - minY + 1);
  } else {  // spread too far for one grid: every entry is looked at by every query
    for (uint32_t i = 0; i < entries_.size(); ++i)
      if (inGrid_[i]) loose_.push_back(i);
    std::fill(inGrid_.begin(), inGrid_.end(), false);
  }

  // Count the entries of each cell, then place them.
  cellStart_.assign(size_t{width_} * height_ + 1, 0);
  auto forEachCell = [&](uint32_t i, auto&& fn) {
    const CellRange r = CellsOf(entries_[i].box);
    for (int32_t y = r.y0; y <= r.y1; ++y)
      for (int32_t x = r.x0; x <= r.x1; ++x) fn(static_cast<size_t>(y) * width_ + static_cast<size_t>(x));
  };
  // Counts go one place ahead so that the running sum turns them into starts: cells with 2, 0 and
  // 1 entries give 0, 2, 0, 1 and then 0, 2, 2, 3.
  for (uint32_t i = 0; i < entries_.size(); ++i)
    if (inGrid_[i]) forEachCell(i, [&](size_t cell) { ++cellStart_[cell + 1]; });
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellItems_.resize(cellStart_.back());
  // A write position per cell, advanced as entries are placed, while cellStart_ stays intact for
  // queries.
  fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (uint32_t i = 0; i < entries_.size(); ++i)
    if (inGrid_[i]) forEachCell(i, [&](size_t cell) { cellItems_[fill_[cell]++] = i; });
}

}  // namespace meme
