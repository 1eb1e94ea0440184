// Colliders that push nothing and have no Rigidbody2D of their own (triggers such as coins, and
// colliders with `blocks` off such as obstacles the hero runs through) are kept out of Box2D. Such a
// collider only ever meets bodies and queries, never another of its kind, yet as a Box2D body every
// move of it would make the broad phase pair it with everything it overlaps: many of them moving
// side by side (a stream of coins or enemies) cost more than the rest of the frame. Here they sit
// in a grid of cells, made anew from their objects' places on each physics step; a query looks only
// in the cells it covers. One that comes between two steps is looked at by every query until the
// next; one that goes is dropped at once.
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
  size_t size() const { return colliders_.size(); }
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
    for (uint32_t i : huge_) Visit(i, box, fn);
    for (uint32_t i = cellEntries_; i < entries_.size(); ++i) Visit(i, box, fn);
    const auto [x0, y0] = Cell(box.lowerBound);
    const auto [x1, y1] = Cell(box.upperBound);
    if (int64_t{x1} - x0 > kMaxCellsAcross || int64_t{y1} - y0 > kMaxCellsAcross) {
      for (uint32_t i = 0; i < cellEntries_; ++i) Visit(i, box, fn);
      return;
    }
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y) {
        const uint64_t key = Key(x, y);
        auto it = std::lower_bound(cells_.begin(), cells_.end(), std::make_pair(key, uint32_t{0}));
        for (; it != cells_.end() && it->first == key; ++it) Visit(it->second, box, fn);
      }
  }

 private:
  static constexpr int32_t kMaxCellsAcross = 32;  // a box wider than this is kept out of the cells

  static std::pair<int32_t, int32_t> Cell(b2Vec2 p);
  // Where its object is now; its entry's number goes into the collider, so that it can be dropped.
  void AddEntry(Collider2D& collider);
  static uint64_t Key(int32_t x, int32_t y) {
    return (uint64_t{static_cast<uint32_t>(x)} << 32) | static_cast<uint32_t>(y);
  }
  template <class Fn>
  void Visit(uint32_t i, const b2AABB& box, Fn& fn) {
    if (seen_[i] == stamp_) return;
    seen_[i] = stamp_;
    if (entries_[i].collider && b2TestOverlap(entries_[i].box, box)) fn(entries_[i]);
  }

  std::vector<Collider2D*> colliders_;
  std::vector<PassiveCollider> entries_;
  std::vector<std::pair<uint64_t, uint32_t>> cells_;  // sorted by cell
  std::vector<uint32_t> huge_;
  std::vector<uint32_t> seen_;
  uint32_t layers_ = 0;       // every layer an entry is on
  uint32_t cellEntries_ = 0;  // entries from here on came after the last build and sit in no cell
  uint32_t stamp_ = 0;
};

}  // namespace meme
