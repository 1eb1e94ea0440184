// Small pictures and labels share a few large textures ("pages"). A graphics driver then draws a
// screen of cards, each a frame, a portrait and a name, from a few textures instead of switching
// textures three times a card, and each switch costs it far more memory and time than the drawing.
//
// A page hands out its space in rows ("shelves") from the top down, each row cut into slots. A
// slot is given back when its piece is removed or, when no page has room, when it holds the piece
// drawn longest ago (pictures of one size, such as the cards' portraits, take each other's
// slots). A piece drawn in this frame is never pushed out; then there is no room and the caller
// keeps a texture of its own. Each piece has its edge pixels repeated one pixel round it, so that
// smooth scaling never blends in the piece next to it.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace meme {

class TextureAtlas {
 public:
  // Where a piece lies: its page's texture and its pixels there (without the repeated edge).
  struct Place {
    SDL_Texture* texture = nullptr;
    SDL_Rect area{};
    uint32_t piece = 0;  // names the piece to Touch and Remove; never 0
  };

  TextureAtlas(SDL_Renderer* renderer, int pageSize, int maxPages);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // Whether a piece of this size is taken at all (larger ones keep their own texture).
  bool Takes(int w, int h) const;
  // Copies the surface's pixels onto a page, as drawn in `frame`. nullopt when it is not taken,
  // when there is no room that a piece drawn in `frame` does not hold, or when the driver refused.
  // The pieces pushed out to make room are added to `gone`.
  [[nodiscard]] std::optional<Place> Add(SDL_Surface* pixels, uint64_t frame, std::vector<uint32_t>& gone);
  // The piece is drawn in `frame`: it is not pushed out in it.
  void Touch(uint32_t piece, uint64_t frame);
  // The piece is no longer wanted: its slot is free.
  void Remove(uint32_t piece);
  // Empties every page and lets the textures go.
  void Clear();

  size_t bytes() const { return pages_.size() * static_cast<size_t>(size_) * static_cast<size_t>(size_) * 4; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  size_t pieceCount() const { return where_.size(); }

 private:
  struct Slot {
    int x = 0, w = 0;
    uint32_t piece = 0;  // 0: free
    uint64_t lastFrame = 0;
  };
  struct Shelf {
    int y = 0, height = 0, end = 0;  // `end`: where the next new slot starts
    std::vector<Slot> slots;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    std::vector<Shelf> shelves;
    int top = 0;  // where the next shelf starts
  };
  struct Where {
    int page = 0, shelf = 0, slot = 0;
  };
  // A shelf of this height holds pieces of height h (with their edge) without wasting much.
  static bool Suits(int shelfHeight, int h) { return shelfHeight >= h && shelfHeight <= h + h / 4 + 4; }
  std::optional<Where> Room(int w, int h, uint64_t frame, std::vector<uint32_t>& gone);
  std::optional<Where> NewPage(int w, int h);
  std::optional<Where> EmptyOldestPage(int w, int h, uint64_t frame, std::vector<uint32_t>& gone);
  // A new slot at the end of a shelf, or on a new shelf of the page.
  static std::optional<int> NewSlot(Shelf& shelf, int w, int size);
  std::optional<Where> OnPage(int page, int w, int h);
  Slot& SlotAt(const Where& where);
  void Free(Slot& slot, std::vector<uint32_t>* gone);

  SDL_Renderer* renderer_;
  int size_;
  int maxPages_;
  std::vector<Page> pages_;
  std::unordered_map<uint32_t, Where> where_;
  uint32_t nextPiece_ = 1;
};

}  // namespace meme
