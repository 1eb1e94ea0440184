// Colliders that push nothing and have no Rigidbody2D of their own (triggers such as coins, and
// colliders with `blocks` off such as obstacles the hero runs through) are kept out of Box2D. Such a
// collider only ever meets bodies and queries, never another of its kind, yet as a Box2D body every
// move of it would make the broad phase pair it with everything it overlaps: many of them moving
// side by side (a stream of coins or enemies) cost more than the rest of the frame. Here they sit
// in a grid of cells, made anew (by counting, no sorting) from their objects' places on each physics
// step; a query looks only in the cells it covers. One that comes between two steps is looked at by every
// query until the next; one that goes is dropped at once.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace meme {

class Collider2D;

struct PassiveCollider {
  Collider2D* collider;
  const b2Shape* shape;
  b2Transform xf;
  b2AABB box;
  int layer;
};

class PassiveColliderIndex {
 public:
  static constexpr float kCellSize = 2.f;  // world units

  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  // Its object was switched on: queries see it before the next build.
  void Shown(Collider2D& collider);
  // Whether any collider here is on one of the layers (a query for others need not look).
  bool AnyOn(uint32_t layerBits) const { return (layers_ & layerBits) != 0; }

  // Takes every collider's place from its object now.
  void Build();

  // Calls fn(const PassiveCollider&) once for every collider whose box overlaps `box`.
  template <class Fn>
  void Query(const b2AABB& box, Fn&& fn) {
    if (++stamp_ == 0) {
      std::fill(seen_.begin(), seen_.end(), 0u);
      stamp_ = 1;
    }
    for (uint32_t i : loose_) Visit(i, box, fn);
    for (uint32_t i = cellEntries_; i < entries_.size(); ++i) Visit(i, box, fn);
    const CellRange r = CellsOf(box);
    for (int32_t y = r.y0; y <= r.y1; ++y)
      for (int32_t x = r.x0; x <= r.x1; ++x) {
        const size_t cell = static_cast<size_t>(y) * width_ + static_cast<size_t>(x);
        for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) Visit(cellItems_[k], box, fn);
      }
  }

 private:
  // The grid covers the built entries' boxes; one with more cells than this stays out of it.
  static constexpr int64_t kMaxCells = 1 << 18;

  // A box's cells within the grid (empty when x0 > x1), in grid coordinates.
  struct CellRange {
    int32_t x0, y0, x1, y1;
  };
  CellRange CellsOf(const b2AABB& box) const;
  static int32_t CellCoordinate(float v);
  // Where its object is now; its entry's number goes into the collider, so that it can be dropped.
  void AddEntry(Collider2D& collider);
  template <class Fn>
  void Visit(uint32_t i, const b2AABB& box, Fn& fn) {
    if (seen_[i] == stamp_) return;
    seen_[i] = stamp_;
    if (entries_[i].collider && b2TestOverlap(entries_[i].box, box)) fn(entries_[i]);
  }

  std::vector<Collider2D*> colliders_;
  std::vector<PassiveCollider> entries_;
  // The grid, row by row from (originX_, originY_): cell c holds cellItems_[cellStart_[c] ..
  // cellStart_[c + 1]).
  int32_t originX_ = 0, originY_ = 0;
  uint32_t width_ = 0, height_ = 0;
  std::vector<uint32_t> cellStart_{0};
  std::vector<uint32_t> cellItems_;
  std::vector<uint32_t> loose_;  // entries too big for the grid: every query looks at them
  std::vector<uint32_t> seen_;
  std::vector<bool> inGrid_;  // Build's own, kept to spare allocations
  std::vector<uint32_t> fill_;
  uint32_t layers_ = 0;       // every layer an entry is on
  uint32_t cellEntries_ = 0;  // entries from here on came after the last build and sit in no cell
  uint32_t stamp_ = 0;
};

}  // namespace meme
