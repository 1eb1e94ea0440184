#include "physics/passive_colliders.h"

#include <cmath>

#include "physics/physics.h"

namespace meme {

void PassiveColliderIndex::Add(Collider2D& collider) {
  uint32_t i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    i = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
    places_.emplace_back();
    seen_.push_back(0);
  }
  entries_[i] = {&collider, collider.passiveShape_.value.get(), b2Transform(), b2AABB(), 0};
  places_[i] = Place{.unturned = ExtentOf(*entries_[i].shape)};
  collider.passiveEntry_.value = i + 1;
  PlaceEntry(i);
}

void PassiveColliderIndex::Remove(Collider2D& collider) {
  const uint32_t entry = collider.passiveEntry_.value;
  collider.passiveEntry_.value = 0;
  if (entry == 0 || entry > entries_.size() || entries_[entry - 1].collider != &collider) return;
  Unlist(entry - 1);
  entries_[entry - 1].collider = nullptr;
  free_.push_back(entry - 1);
}

void PassiveColliderIndex::Shown(Collider2D& collider) {
  const uint32_t entry = collider.passiveEntry_.value;
  if (entry != 0 && entry <= entries_.size() && entries_[entry - 1].collider == &collider)
    PlaceEntry(entry - 1);
}

PassiveColliderIndex::Extent PassiveColliderIndex::ExtentOf(const b2Shape& shape) {
  if (const auto* polygon = dynamic_cast<const b2PolygonShape*>(&shape); polygon && polygon->m_count > 0) {
    Extent e{polygon->m_vertices[0], polygon->m_vertices[0], polygon->m_radius, true};
    for (int32 k = 1; k < polygon->m_count; ++k) {
      e.lower = b2Min(e.lower, polygon->m_vertices[k]);
      e.upper = b2Max(e.upper, polygon->m_vertices[k]);
    }
    return e;
  }
  if (const auto* circle = dynamic_cast<const b2CircleShape*>(&shape))
    return {circle->m_p, circle->m_p, circle->m_radius, true};
  return {{}, {}, 0.f, false};
}

int32_t PassiveColliderIndex::CellCoordinate(float v) {
  if (std::isnan(v)) return 0;  // an object sent nowhere by bad arithmetic lands in some cell
  return static_cast<int32_t>(std::clamp(std::floor(v * (1.f / kCellSize)), -1.0e8f, 1.0e8f));
}

PassiveColliderIndex::CellRange PassiveColliderIndex::CellsOf(const b2AABB& box) const {
  return {CellCoordinate(box.lowerBound.x) - originX_, CellCoordinate(box.lowerBound.y) - originY_,
          CellCoordinate(box.upperBound.x) - originX_, CellCoordinate(box.upperBound.y) - originY_};
}

PassiveColliderIndex::CellRange PassiveColliderIndex::Clamped(CellRange r) const {
  return {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, static_cast<int32_t>(width_) - 1),
          std::min(r.y1, static_cast<int32_t>(height_) - 1)};
}

b2AABB PassiveColliderIndex::CellBox(const CellRange& r) const {
  return {{static_cast<float>(originX_ + r.x0) * kCellSize, static_cast<float>(originY_ + r.y0) * kCellSize},
          {static_cast<float>(originX_ + r.x1 + 1) * kCellSize,
           static_cast<float>(originY_ + r.y1 + 1) * kCellSize}};
}

namespace {

// Whether the box lies within `bounds`, the upper edges left out (they belong to the next cells).
bool Within(const b2AABB& box, const b2AABB& bounds) {
  return box.lowerBound.x >= bounds.lowerBound.x && box.lowerBound.y >= bounds.lowerBound.y &&
         box.upperBound.x < bounds.upperBound.x && box.upperBound.y < bounds.upperBound.y;
}

}  // namespace

bool PassiveColliderIndex::InGrid(const CellRange& r) const {
  return r.count() <= kMaxEntryCells && Clamped(r) == r && r.count() > 0;
}

// Where its object is now, and in which cells that is. Most entries stay within the cells they are
// listed in from step to step: that takes only their new pose and box.
void PassiveColliderIndex::PlaceEntry(uint32_t i) {
  TakePose(i);
  if (!Within(entries_[i].box, places_[i].cellBox)) Relist(i);
}

void PassiveColliderIndex::TakePose(uint32_t i) {
  PassiveCollider& e = entries_[i];
  Place& place = places_[i];
  const GameObject& o = e.collider->gameObject();
  const Vec2 p = o.position();
  const float degrees = o.rotation();
  e.xf.p.Set(p.x, p.y);
  if (degrees != place.degrees || place.version == 0) e.xf.q.Set(degrees * kDegToRad);
  place.degrees = degrees;
  if (degrees == 0.f && place.unturned.known) {
    // What ComputeAABB gives for an unturned shape, to the last bit: an offset turned by nothing
    // is the offset itself, and adding the position keeps the corners' order.
    const Extent& x = place.unturned;
    e.box.lowerBound.Set((p.x + x.lower.x) - x.skin, (p.y + x.lower.y) - x.skin);
    e.box.upperBound.Set((p.x + x.upper.x) + x.skin, (p.y + x.upper.y) + x.skin);
  } else {
    e.shape->ComputeAABB(&e.box, e.xf, 0);
  }
  e.layer = o.layer;
  layers_ |= 1u << (o.layer & 31);
  place.version = o.transformVersion();
}

// Out of the cells it is listed in (a box over fewer cells than those is still found by every
// query that covers it, so one that stays within them is left as it is).
void PassiveColliderIndex::Relist(uint32_t i) {
  const Place& place = places_[i];
  const CellRange r = CellsOf(entries_[i].box);
  if (InGrid(r)) {
    if (!place.loose && place.cells == r) return;  // moved within its cells: nothing to relist
  } else if (place.loose) {
    return;
  }
  Unlist(i);
  List(i, r);
}

void PassiveColliderIndex::List(uint32_t i, const CellRange& r) {
  Place& place = places_[i];
  if (InGrid(r)) {
    place.cells = r;
    place.cellBox = CellBox(r);
    place.loose = false;
    const bool slotted = r.count() <= kSlots;
    for (int32_t y = r.y0; y <= r.y1; ++y)
      for (int32_t x = r.x0; x <= r.x1; ++x) {
        std::vector<uint32_t>& cell = cells_[Cell(x, y)];
        if (slotted) place.slots[r.Local(x, y)] = static_cast<uint32_t>(cell.size());
        cell.push_back(i);
      }
    return;
  }
  place.cellBox = NoCells();
  place.loose = true;
  place.loosePos = static_cast<uint32_t>(loose_.size());
  loose_.push_back(i);
  place.oversized = r.count() > kMaxEntryCells;
  oversized_ += place.oversized;
}

void PassiveColliderIndex::Unlist(uint32_t i) {
  Place& place = places_[i];
  if (place.loose) {
    const uint32_t last = loose_.back();
    loose_[place.loosePos] = last;
    places_[last].loosePos = place.loosePos;
    loose_.pop_back();
    oversized_ -= place.oversized;
    place.loose = place.oversized = false;
  } else {
    // Crowded cells (a spawner's) hold hundreds: an entry over a few cells knows its place in each,
    // and the last entry of the cell takes that place.
    const CellRange& r = place.cells;
    const bool slotted = r.count() <= kSlots;
    for (int32_t y = r.y0; y <= r.y1; ++y)
      for (int32_t x = r.x0; x <= r.x1; ++x) {
        std::vector<uint32_t>& cell = cells_[Cell(x, y)];
        size_t at = slotted ? place.slots[r.Local(x, y)] : cell.size();
        if (at >= cell.size() || cell[at] != i)
          at = static_cast<size_t>(std::find(cell.begin(), cell.end(), i) - cell.begin());
        if (at == cell.size()) continue;
        const uint32_t last = cell.back();
        cell[at] = last;
        cell.pop_back();
        Place& moved = places_[last];
        if (moved.cells.count() <= kSlots) moved.slots[moved.cells.Local(x, y)] = static_cast<uint32_t>(at);
      }
  }
  place.cells = {0, 0, -1, -1};
  place.cellBox = NoCells();
}

void PassiveColliderIndex::Update() {
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    const PassiveCollider& e = entries_[i];
    if (!e.collider) continue;
    const GameObject& o = e.collider->gameObject();
    if (o.transformVersion() != places_[i].version || o.layer != e.layer) PlaceEntry(i);
  }
  // Many outside the grid: lay it anew around everything (not again until more leave it).
  const size_t outside = loose_.size() - oversized_;
  if (outside > looseAfterLaying_ + 16 + (entries_.size() - free_.size()) / 16) LayGrid();
}

void PassiveColliderIndex::LayGrid() {
  int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
  layers_ = 0;
  for (const PassiveCollider& e : entries_) {
    if (!e.collider) continue;
    layers_ |= 1u << (e.layer & 31);
    const b2AABB& b = e.box;
    const int32_t x0 = CellCoordinate(b.lowerBound.x), y0 = CellCoordinate(b.lowerBound.y);
    const int32_t x1 = CellCoordinate(b.upperBound.x), y1 = CellCoordinate(b.upperBound.y);
    if (int64_t{x1 - x0 + 1} * (y1 - y0 + 1) > kMaxEntryCells) continue;
    minX = std::min(minX, x0);
    minY = std::min(minY, y0);
    maxX = std::max(maxX, x1);
    maxY = std::max(maxY, y1);
  }
  width_ = height_ = 0;
  originX_ = originY_ = 0;
  if (minX <= maxX) {
    minX -= kMargin, minY -= kMargin, maxX += kMargin, maxY += kMargin;
    if (int64_t{maxX - minX + 1} * (maxY - minY + 1) <= kMaxCells) {
      originX_ = minX;
      originY_ = minY;
      width_ = static_cast<uint32_t>(maxX - minX + 1);
      height_ = static_cast<uint32_t>(maxY - minY + 1);
    }  // else spread too far for one grid: every entry is looked at by every query
  }
  cells_.assign(size_t{width_} * height_, {});
  oversized_ = 0;
  loose_.clear();
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    places_[i].loose = places_[i].oversized = false;
    if (entries_[i].collider) List(i, CellsOf(entries_[i].box));
  }
  looseAfterLaying_ = loose_.size() - oversized_;
}

}  // namespace meme
