// Colliders that push nothing and have no Rigidbody2D of their own (triggers such as coins, and
// colliders with `blocks` off such as obstacles the hero runs through) are kept out of Box2D. Such a
// collider only ever meets bodies and queries, never another of its kind, yet as a Box2D body every
// move of it would make the broad phase pair it with everything it overlaps: many of them moving
// side by side (a stream of coins or enemies) cost more than the rest of the frame. Here they sit
// in a grid of cells; a query looks only in the cells it covers. On each physics step only the
// colliders whose objects moved are placed anew, and one changes its cells only when it crosses
// into others. One that comes, or is shown, is placed at once; one that goes is dropped at once.
// Colliders outside the grid (or too big for it) are looked at by every query; once there are
// many of them the grid is laid anew around everything.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace meme {

class Collider2D;

struct PassiveCollider {
  Collider2D* collider;  // null: a free entry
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
  // Its object was switched on: queries see it where it is now.
  void Shown(Collider2D& collider);
  // Whether any collider here is on one of the layers (a query for others need not look).
  bool AnyOn(uint32_t layerBits) const {
    return entries_.size() != free_.size() && (layers_ & layerBits) != 0;
  }

  // Places anew every collider whose object moved (or changed its layer) since it was placed.
  void Update();

  // Calls fn(const PassiveCollider&) once for every collider whose box overlaps `box`.
  template <class Fn>
  void Query(const b2AABB& box, Fn&& fn) {
    if (++stamp_ == 0) {
      std::fill(seen_.begin(), seen_.end(), 0u);
      stamp_ = 1;
    }
    for (uint32_t i : loose_) Visit(i, box, fn);
    const CellRange r = Clamped(CellsOf(box));
    for (int32_t y = r.y0; y <= r.y1; ++y)
      for (int32_t x = r.x0; x <= r.x1; ++x)
        for (uint32_t i : cells_[Cell(x, y)]) Visit(i, box, fn);
  }

 private:
  // The grid never has more cells than this; an entry with more cells than kMaxEntryCells stays out.
  static constexpr int64_t kMaxCells = 1 << 16;
  static constexpr int64_t kMaxEntryCells = 256;
  static constexpr int32_t kMargin = 4;  // cells of room around what the grid is laid over
  static constexpr int64_t kSlots = 4;   // an entry over at most this many cells knows its place in each

  // A box's cells in grid coordinates (empty when x0 > x1).
  struct CellRange {
    int32_t x0, y0, x1, y1;
    bool operator==(const CellRange&) const = default;
    int64_t count() const { return x0 > x1 || y0 > y1 ? 0 : int64_t{x1 - x0 + 1} * (y1 - y0 + 1); }
    // The cell's number among these, row by row.
    size_t Local(int32_t x, int32_t y) const {
      return static_cast<size_t>((y - y0) * (x1 - x0 + 1) + (x - x0));
    }
  };
  // The shape's box about its object when unturned, as Box2D works it out: the corners' smallest
  // and largest offsets, widened by the skin. Box2D's own way serves every other shape and turn.
  struct Extent {
    b2Vec2 lower, upper;
    float skin;
    bool known;
  };
  static Extent ExtentOf(const b2Shape& shape);
  // A box that no box lies within.
  static b2AABB NoCells() {
    constexpr float kFar = std::numeric_limits<float>::infinity();
    return {{kFar, kFar}, {-kFar, -kFar}};
  }
  struct Place {
    uint64_t version = 0;  // the object's transform version when it was placed (0: not yet)
    float degrees = 0.f;   // its rotation then
    Extent unturned;
    CellRange cells{0, 0, -1, -1};  // the cells it is listed in, unless loose
    b2AABB cellBox = NoCells();     // those cells in world units
    // Its place in each of its cells, row by row, when it is listed in no more than kSlots.
    uint32_t slots[kSlots] = {};
    uint32_t loosePos = 0;  // its place in loose_, when loose
    bool loose = false;
    bool oversized = false;  // loose because it is too big for any grid
  };
  static int32_t CellCoordinate(float v);
  CellRange CellsOf(const b2AABB& box) const;
  CellRange Clamped(CellRange r) const;
  bool InGrid(const CellRange& r) const;
  // The cells' box in world units: a box within it lies in no other cell.
  b2AABB CellBox(const CellRange& r) const;
  size_t Cell(int32_t x, int32_t y) const { return static_cast<size_t>(y) * width_ + static_cast<size_t>(x); }
  void PlaceEntry(uint32_t i);
  void TakePose(uint32_t i);
  void Relist(uint32_t i);
  void List(uint32_t i, const CellRange& r);
  void Unlist(uint32_t i);
  void LayGrid();
  template <class Fn>
  void Visit(uint32_t i, const b2AABB& box, Fn& fn) {
    if (seen_[i] == stamp_) return;
    seen_[i] = stamp_;
    if (entries_[i].collider && b2TestOverlap(entries_[i].box, box)) fn(entries_[i]);
  }

  std::vector<PassiveCollider> entries_;
  std::vector<Place> places_;  // beside entries_, so that queries read only what they need
  std::vector<uint32_t> free_;
  std::vector<uint32_t> seen_;
  // The grid, row by row from (originX_, originY_), in cells.
  int32_t originX_ = 0, originY_ = 0;
  uint32_t width_ = 0, height_ = 0;
  std::vector<std::vector<uint32_t>> cells_;
  std::vector<uint32_t> loose_;  // entries in no cell: every query looks at them
  size_t oversized_ = 0;          // loose ones too big for any grid
  size_t looseAfterLaying_ = 0;   // loose ones the last laying could not help
  uint32_t layers_ = 0;           // every layer an entry is on
  uint32_t stamp_ = 0;
};

}  // namespace meme
