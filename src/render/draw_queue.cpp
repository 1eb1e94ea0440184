#include "render/draw_queue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "core/sdl_results.h"

namespace meme {

namespace {

// A draw looks back over at most this many batches for one to join: enough for the few kinds of
// piece a screen repeats (frames, pictures, labels on a few atlas pages), and a bounded cost.
constexpr size_t kLookBack = 16;
constexpr size_t kNone = SIZE_MAX;

bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_FRect Union(const SDL_FRect& a, const SDL_FRect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// What a rectangle turned about its centre may cover: the circle through its corners.
SDL_FRect Reach(const SDL_FRect& r, double angle) {
  const float w = std::abs(r.w), h = std::abs(r.h);
  const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
  const float halfW = angle == 0.0 ? w * 0.5f : std::hypot(w, h) * 0.5f;
  const float halfH = angle == 0.0 ? h * 0.5f : halfW;
  // A pixel more all round: smooth scaling may touch the pixels at the edge.
  return {cx - halfW - 1.f, cy - halfH - 1.f, 2.f * halfW + 2.f, 2.f * halfH + 2.f};
}

// Whether `area` is covered by the rectangles together.
bool Covered(const SDL_Rect& area, const std::vector<SDL_Rect>& by, size_t from = 0) {
  if (area.w <= 0 || area.h <= 0) return true;
  for (size_t i = from; i < by.size(); ++i) {
    SDL_Rect both{};
    if (!SDL_IntersectRect(&area, &by[i], &both)) continue;
    // What this one leaves of the area: the bands above and below it, and left and right of it.
    const SDL_Rect left[4] = {{area.x, area.y, area.w, both.y - area.y},
                              {area.x, both.y + both.h, area.w, area.y + area.h - both.y - both.h},
                              {area.x, both.y, both.x - area.x, both.h},
                              {both.x + both.w, both.y, area.x + area.w - both.x - both.w, both.h}};
    return std::all_of(std::begin(left), std::end(left),
                       [&](const SDL_Rect& r) { return Covered(r, by, i + 1); });
  }
  return false;
}

// The pixels a draw surely paints over with its own: a picture copied without blending or an
// opaque fill, in whole pixels (how SDL rounds fractions is its own), not turned; nothing otherwise.
SDL_Rect SolidPart(const SDL_FRect& target, bool solid, double angle, const SDL_Rect* clip) {
  const SDL_Rect whole{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                       static_cast<int>(target.h)};
  if (!solid || angle != 0.0 || static_cast<float>(whole.x) != target.x ||
      static_cast<float>(whole.y) != target.y || static_cast<float>(whole.w) != target.w ||
      static_cast<float>(whole.h) != target.h)
    return {};
  SDL_Rect painted = whole;
  if (clip && !SDL_IntersectRect(&whole, clip, &painted)) return {};
  return painted;
}

}  // namespace

void DrawQueue::SetClip(const SDL_Rect* clip) {
  if (!clip) {
    clip_ = -1;
    return;
  }
  if (clip_ >= 0 && SDL_RectEquals(clip, &clips_[static_cast<size_t>(clip_)])) return;
  clips_.push_back(*clip);
  clip_ = static_cast<int>(clips_.size()) - 1;
}

void DrawQueue::Add(Item item) {
  if (item.clip >= 0) {
    const SDL_Rect& c = clips_[static_cast<size_t>(item.clip)];
    const SDL_FRect clip{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                         static_cast<float>(c.h)};
    SDL_FRect both{};
    if (!SDL_IntersectFRect(&item.reach, &clip, &both)) return;  // clipped away entirely
    item.reach = both;
  }
  items_.push_back(item);
}

void DrawQueue::Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, double angle,
                     Look look, SDL_RendererFlip flip) {
  if (!texture) return;
  Item item;
  item.texture = texture;
  item.source = source;
  item.target = target;
  item.angle = angle;
  item.flip = flip;
  item.look = look;
  item.clip = clip_;
  item.reach = Reach(target, angle);
  Add(item);
}

void DrawQueue::Fill(const SDL_FRect& target, SDL_Color color) {
  Item item;
  item.target = target;
  item.look = {color, SDL_BLENDMODE_BLEND};
  item.clip = clip_;
  item.reach = Reach(target, 0.0);
  Add(item);
}

void DrawQueue::Triangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, Look look) {
  if (!texture || vertices.empty()) return;
  Item item;
  item.texture = texture;
  item.look = look;
  item.clip = clip_;
  item.firstVertex = static_cast<int>(vertices_.size());
  item.vertexCount = static_cast<int>(vertices.size());
  float x0 = vertices.front().position.x, x1 = x0, y0 = vertices.front().position.y, y1 = y0;
  for (const SDL_Vertex& v : vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  item.reach = Reach({x0, y0, x1 - x0, y1 - y0}, 0.0);
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  Add(item);
}

bool DrawQueue::PaintsOver(const SDL_Rect& area) {
  solid_.clear();
  for (const Item& item : items_) {
    const bool opaque = item.texture ? item.look.blend == SDL_BLENDMODE_NONE && item.vertexCount == 0
                                     : item.look.mod.a == 255;
    const SDL_Rect* clip = item.clip >= 0 ? &clips_[static_cast<size_t>(item.clip)] : nullptr;
    if (const SDL_Rect part = SolidPart(item.target, opaque, item.angle, clip); !SDL_RectEmpty(&part))
      solid_.push_back(part);
  }
  return Covered(area, solid_);
}

bool DrawQueue::SameClip(const Item& a, const Item& b) const {
  if ((a.clip < 0) != (b.clip < 0)) return false;
  return a.clip < 0 || SDL_RectEquals(&clips_[static_cast<size_t>(a.clip)], &clips_[static_cast<size_t>(b.clip)]);
}

bool DrawQueue::SameState(const Item& a, const Item& b) const {
  return a.texture == b.texture && a.look.blend == b.look.blend && SameClip(a, b);
}

// Each draw joins the latest batch of its state that it can reach: walking back from the newest
// batch, it may pass every batch none of whose draws it overlaps.
void DrawQueue::GatherBatches() {
  batches_.clear();
  next_.assign(items_.size(), kNone);
  const auto blocks = [&](const Batch& batch, const Item& item) {
    if (!Overlap(batch.reach, item.reach)) return false;
    for (size_t k = batch.first; k != kNone; k = next_[k])
      if (Overlap(items_[k].reach, item.reach)) return true;
    return false;
  };
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    Batch* join = nullptr;
    const size_t stop = batches_.size() > kLookBack ? batches_.size() - kLookBack : 0;
    for (size_t b = batches_.size(); b-- > stop;) {
      if (SameState(items_[batches_[b].first], item)) {
        join = &batches_[b];
        break;
      }
      if (blocks(batches_[b], item)) break;
    }
    if (!join) {
      batches_.push_back({i, i, item.reach});
      continue;
    }
    next_[join->last] = i;
    join->last = i;
    join->reach = Union(join->reach, item.reach);
  }
  order_.clear();
  for (const Batch& batch : batches_)
    for (size_t k = batch.first; k != kNone; k = next_[k]) order_.push_back(k);
}

// A plain copy (not turned, not mirrored) of a batch joins its neighbours in one list of
// triangles: a batch of cards is one call to the driver instead of one a piece.
bool DrawQueue::Joins(const Item& item) {
  return item.texture && item.vertexCount == 0 && item.angle == 0.0 && item.flip == SDL_FLIP_NONE;
}

void DrawQueue::AddQuad(const Item& item, int textureW, int textureH) {
  const SDL_FRect& t = item.target;
  const float u0 = static_cast<float>(item.source.x) / textureW, v0 = static_cast<float>(item.source.y) / textureH;
  const float u1 = static_cast<float>(item.source.x + item.source.w) / textureW;
  const float v1 = static_cast<float>(item.source.y + item.source.h) / textureH;
  const int first = static_cast<int>(quads_.size());
  quads_.push_back({{t.x, t.y}, item.look.mod, {u0, v0}});
  quads_.push_back({{t.x + t.w, t.y}, item.look.mod, {u1, v0}});
  quads_.push_back({{t.x + t.w, t.y + t.h}, item.look.mod, {u1, v1}});
  quads_.push_back({{t.x, t.y + t.h}, item.look.mod, {u0, v1}});
  for (int k : {0, 1, 2, 0, 2, 3}) corners_.push_back(first + k);
}

void DrawQueue::DrawQuads(SDL_Renderer* renderer, const Item& item) {
  if (quads_.empty()) return;
  SdlOk(SDL_SetTextureColorMod(item.texture, 255, 255, 255), log_);  // the colours are the corners'
  SdlOk(SDL_SetTextureAlphaMod(item.texture, 255), log_);
  SdlOk(SDL_SetTextureBlendMode(item.texture, item.look.blend), log_);
  SdlOk(SDL_RenderGeometry(renderer, item.texture, quads_.data(), static_cast<int>(quads_.size()),
                           corners_.data(), static_cast<int>(corners_.size())),
        log_);
  quads_.clear();
  corners_.clear();
}

void DrawQueue::Submit(SDL_Renderer* renderer, Order how) {
  const bool merge = how == Order::BatchedAsTriangles;
  if (how != Order::AsGiven) {
    GatherBatches();
  } else {
    order_.resize(items_.size());
    std::iota(order_.begin(), order_.end(), size_t{0});
  }
  changes_ = 0;
  const Item* last = nullptr;
  const Item* run = nullptr;  // the first of the plain copies gathered in quads_
  int runW = 1, runH = 1;
  for (size_t i : order_) {
    const Item& item = items_[i];
    if (run && !(merge && Joins(item) && SameState(*run, item))) {
      DrawQuads(renderer, *run);
      run = nullptr;
    }
    if (last && !SameState(*last, item)) ++changes_;
    if (!last || !SameClip(*last, item))
      SdlOk(
          SDL_RenderSetClipRect(renderer, item.clip >= 0 ? &clips_[static_cast<size_t>(item.clip)] : nullptr),
          log_);
    last = &item;
    const SDL_Color& c = item.look.mod;
    if (!item.texture) {
      SdlOk(SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND), log_);
      SdlOk(SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a), log_);
      SdlOk(SDL_RenderFillRectF(renderer, &item.target), log_);
      continue;
    }
    if (merge && Joins(item)) {
      if (!run) {
        run = &item;
        SdlOk(SDL_QueryTexture(item.texture, nullptr, nullptr, &runW, &runH), log_);
      }
      AddQuad(item, std::max(runW, 1), std::max(runH, 1));
      continue;
    }
    SdlOk(SDL_SetTextureColorMod(item.texture, c.r, c.g, c.b), log_);
    SdlOk(SDL_SetTextureAlphaMod(item.texture, c.a), log_);
    SdlOk(SDL_SetTextureBlendMode(item.texture, item.look.blend), log_);
    if (item.vertexCount > 0)
      SdlOk(SDL_RenderGeometry(renderer, item.texture, vertices_.data() + item.firstVertex, item.vertexCount,
                               nullptr, 0),
            log_);
    else
      SdlOk(SDL_RenderCopyExF(renderer, item.texture, &item.source, &item.target, item.angle, nullptr,
                              item.flip),
            log_);
  }
  if (run) DrawQuads(renderer, *run);
  items_.clear();
  vertices_.clear();
  clips_.clear();
  clip_ = -1;
}

}  // namespace meme
