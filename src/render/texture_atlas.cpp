#include "render/texture_atlas.h"

#include <algorithm>
#include <cstring>

namespace meme {

namespace {

constexpr int kEdge = 1;  // repeated pixels round each piece
constexpr Uint32 kPageFormat = SDL_PIXELFORMAT_ARGB8888;

}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int pageSize, int maxPages)
    : renderer_(renderer), size_(std::max(pageSize, 16)), maxPages_(std::max(maxPages, 0)) {}

TextureAtlas::~TextureAtlas() { Clear(); }

void TextureAtlas::Clear() {
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pages_.clear();
  where_.clear();
}

// At most a page wide and half a page high, and a quarter of a page in all: a few large pieces
// leave room for many small ones.
bool TextureAtlas::Takes(int w, int h) const {
  const long W = w + 2L * kEdge, H = h + 2L * kEdge;
  return w > 0 && h > 0 && W <= size_ && H <= size_ / 2 && W * H <= long{size_} * size_ / 4;
}

TextureAtlas::Slot& TextureAtlas::SlotAt(const Where& at) {
  return pages_[static_cast<size_t>(at.page)].shelves[static_cast<size_t>(at.shelf)].slots[static_cast<size_t>(at.slot)];
}

void TextureAtlas::Free(Slot& slot, std::vector<uint32_t>* gone) {
  if (slot.piece == 0) return;
  where_.erase(slot.piece);
  if (gone) gone->push_back(slot.piece);
  slot.piece = 0;
}

void TextureAtlas::Remove(uint32_t piece) {
  if (const auto it = where_.find(piece); it != where_.end()) Free(SlotAt(it->second), nullptr);
}

void TextureAtlas::Touch(uint32_t piece, uint64_t frame) {
  if (const auto it = where_.find(piece); it != where_.end()) {
    uint64_t& last = SlotAt(it->second).lastFrame;
    last = std::max(last, frame);
  }
}

std::optional<int> TextureAtlas::NewSlot(Shelf& shelf, int w, int size) {
  if (shelf.end + w > size) return std::nullopt;
  shelf.slots.push_back({shelf.end, w, 0, 0});
  shelf.end += w;
  return static_cast<int>(shelf.slots.size()) - 1;
}

// The end of a shelf of the right height, else a new shelf below the others.
std::optional<TextureAtlas::Where> TextureAtlas::OnPage(int index, int w, int h) {
  Page& page = pages_[static_cast<size_t>(index)];
  for (size_t s = 0; s < page.shelves.size(); ++s)
    if (Suits(page.shelves[s].height, h))
      if (const auto slot = NewSlot(page.shelves[s], w, size_)) return Where{index, static_cast<int>(s), *slot};
  if (page.top + h > size_) return std::nullopt;
  page.shelves.push_back({page.top, h, 0, {}});
  page.top += h;
  const auto slot = NewSlot(page.shelves.back(), w, size_);
  if (!slot) return std::nullopt;
  return Where{index, static_cast<int>(page.shelves.size()) - 1, *slot};
}

std::optional<TextureAtlas::Where> TextureAtlas::NewPage(int w, int h) {
  if (static_cast<int>(pages_.size()) >= maxPages_) return std::nullopt;
  Page page;
  page.texture = SDL_CreateTexture(renderer_, kPageFormat, SDL_TEXTUREACCESS_STATIC, size_, size_);
  // A page the driver will not blend is no page: the picture keeps a texture of its own instead.
  if (page.texture && SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND) != 0) {
    SDL_DestroyTexture(page.texture);
    page.texture = nullptr;
  }
  if (!page.texture) return std::nullopt;
  pages_.push_back(std::move(page));
  return OnPage(static_cast<int>(pages_.size()) - 1, w, h);
}

// The page whose latest drawing is oldest, if none of it was drawn in this frame, emptied.
std::optional<TextureAtlas::Where> TextureAtlas::EmptyOldestPage(int w, int h, uint64_t frame,
                                                                 std::vector<uint32_t>& gone) {
  int oldest = -1;
  uint64_t oldestFrame = frame;
  for (size_t p = 0; p < pages_.size(); ++p) {
    uint64_t latest = 0;
    for (const Shelf& shelf : pages_[p].shelves)
      for (const Slot& slot : shelf.slots)
        if (slot.piece != 0) latest = std::max(latest, slot.lastFrame);
    if (latest < oldestFrame) oldest = static_cast<int>(p), oldestFrame = latest;
  }
  if (oldest < 0) return std::nullopt;
  Page& page = pages_[static_cast<size_t>(oldest)];
  for (Shelf& shelf : page.shelves)
    for (Slot& slot : shelf.slots) Free(slot, &gone);
  page.shelves.clear();
  page.top = 0;
  return OnPage(oldest, w, h);
}

// In order: a free slot it fits, new space on a page, a new page, the slot of the piece drawn
// longest ago that it fits, the page drawn longest ago.
std::optional<TextureAtlas::Where> TextureAtlas::Room(int w, int h, uint64_t frame, std::vector<uint32_t>& gone) {
  std::optional<Where> free, old;
  int freeWidth = 0;
  uint64_t oldFrame = frame;
  for (size_t p = 0; p < pages_.size(); ++p)
    for (size_t s = 0; s < pages_[p].shelves.size(); ++s) {
      const Shelf& shelf = pages_[p].shelves[s];
      if (!Suits(shelf.height, h)) continue;
      for (size_t k = 0; k < shelf.slots.size(); ++k) {
        const Slot& slot = shelf.slots[k];
        if (slot.w < w) continue;
        const Where at{static_cast<int>(p), static_cast<int>(s), static_cast<int>(k)};
        if (slot.piece == 0 && (!free || slot.w < freeWidth)) free = at, freeWidth = slot.w;
        if (slot.piece != 0 && slot.lastFrame < oldFrame) old = at, oldFrame = slot.lastFrame;
      }
    }
  if (free) return free;
  for (size_t p = 0; p < pages_.size(); ++p)
    if (const auto at = OnPage(static_cast<int>(p), w, h)) return at;
  if (const auto at = NewPage(w, h)) return at;
  if (old) {
    Free(SlotAt(*old), &gone);
    return old;
  }
  return EmptyOldestPage(w, h, frame, gone);
}

std::optional<TextureAtlas::Place> TextureAtlas::Add(SDL_Surface* pixels, uint64_t frame,
                                                     std::vector<uint32_t>& gone) {
  if (!pixels || !Takes(pixels->w, pixels->h)) return std::nullopt;
  const int w = pixels->w, h = pixels->h, W = w + 2 * kEdge, H = h + 2 * kEdge;
  const std::optional<Where> at = Room(W, H, frame, gone);
  if (!at) return std::nullopt;
  Page& page = pages_[static_cast<size_t>(at->page)];
  const Shelf& shelf = page.shelves[static_cast<size_t>(at->shelf)];
  Slot& slot = SlotAt(*at);

  // The piece with its edge, in the page's format.
  std::vector<uint32_t> staging(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
  uint32_t* inner = staging.data() + static_cast<size_t>(kEdge) * W + kEdge;
  if (SDL_ConvertPixels(w, h, pixels->format->format, pixels->pixels, pixels->pitch, kPageFormat, inner, W * 4) != 0)
    return std::nullopt;
  // The edge: first and last columns out to the sides, then first and last rows (corners with them).
  for (int y = kEdge; y < kEdge + h; ++y) {
    uint32_t* row = staging.data() + static_cast<size_t>(y) * W;
    std::fill(row, row + kEdge, row[kEdge]);
    std::fill(row + kEdge + w, row + W, row[kEdge + w - 1]);
  }
  for (int y = 0; y < kEdge; ++y) {
    std::memcpy(staging.data() + static_cast<size_t>(y) * W, staging.data() + static_cast<size_t>(kEdge) * W,
                static_cast<size_t>(W) * 4);
    std::memcpy(staging.data() + static_cast<size_t>(H - 1 - y) * W,
                staging.data() + static_cast<size_t>(H - 1 - kEdge) * W, static_cast<size_t>(W) * 4);
  }
  const SDL_Rect rect{slot.x, shelf.y, W, H};
  if (SDL_UpdateTexture(page.texture, &rect, staging.data(), W * 4) != 0) return std::nullopt;

  if (nextPiece_ == 0) ++nextPiece_;
  slot.piece = nextPiece_++;
  slot.lastFrame = frame;
  where_[slot.piece] = *at;
  return Place{page.texture, {slot.x + kEdge, shelf.y + kEdge, w, h}, slot.piece};
}

}  // namespace meme
