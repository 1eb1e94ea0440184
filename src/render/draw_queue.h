// A frame's drawing, gathered before any of it reaches SDL, then handed over in batches.
//
// A graphics driver pays for every change of texture, blending or clip between two draws (a
// software OpenGL keeps a copy of its whole state for each, about 60 KB), far more than for the
// draws themselves. So a draw may move ahead to join an earlier one of the same texture, blending
// and clip, past the draws between them that it does not overlap: what is drawn where stays the
// same, the cards of a grid go as one batch of frames, one of portraits and one of names.
// Gathering first also means that pictures made during the frame reach their textures before
// any draw of the frame uses them.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace meme {

class Log;

class DrawQueue {
 public:
  // SDL's failures go to `log`, once for each call that fails.
  explicit DrawQueue(Log& log) : log_(log) {}

  // How a texture's pixels are put down: colour and alpha multiplied in, blended or copied.
  struct Look {
    SDL_Color mod{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  };

  // Later draws are clipped to this rectangle of the output; nullptr for none.
  void SetClip(const SDL_Rect* clip);
  // A part of a texture into a rectangle turned by `angle` degrees about its centre.
  void Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, double angle, Look look,
            SDL_RendererFlip flip = SDL_FLIP_NONE);
  // A rectangle of one colour, blended.
  void Fill(const SDL_FRect& target, SDL_Color color);
  // Triangles of a texture; `look` gives the blending (the vertices carry their colours).
  void Triangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, Look look);

  // Whether the draws gathered so far paint every pixel of `area` with their own, so that what lies
  // under them need not be painted.
  bool PaintsOver(const SDL_Rect& area);

  enum class Order {
    AsGiven,             // one by one, in the order given
    Batched,             // draws move ahead to join a batch, still copied one by one
    BatchedAsTriangles,  // and a batch's plain copies go as one list of triangles (for a graphics
                         // card: SDL's software triangles blend thin translucent strips otherwise)
  };
  // Hands everything to SDL and empties the queue.
  void Submit(SDL_Renderer* renderer, Order order);
  // How many times the last Submit changed texture, blending or clip between two draws.
  int lastChanges() const { return changes_; }
  size_t size() const { return items_.size(); }

 private:
  struct Item {
    SDL_Texture* texture = nullptr;  // nullptr: a fill
    SDL_Rect source{};
    SDL_FRect target{};
    double angle = 0.0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Look look;
    int clip = -1;  // into clips_, -1 for none
    int firstVertex = 0, vertexCount = 0;
    SDL_FRect reach{};  // what it may paint, clip included
  };
  // Draws of one state that go together; its items are chained through next_.
  struct Batch {
    size_t first = 0, last = 0;
    SDL_FRect reach{};  // of all its items
  };
  void Add(Item item);
  bool SameClip(const Item& a, const Item& b) const;
  bool SameState(const Item& a, const Item& b) const;
  // Fills order_ with the items in batches.
  void GatherBatches();
  static bool Joins(const Item& item);
  void AddQuad(const Item& item, int textureW, int textureH);
  void DrawQuads(SDL_Renderer* renderer, const Item& item);

  Log& log_;
  std::vector<Item> items_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<SDL_Rect> clips_;
  std::vector<SDL_Vertex> quads_;  // plain copies of one batch, four corners each
  std::vector<int> corners_;       // two triangles a copy
  // Kept from frame to frame, so that a frame's drawing allocates nothing once the lists have grown.
  std::vector<Batch> batches_;
  std::vector<size_t> next_;  // the next item of an item's batch, or kNone
  std::vector<size_t> order_;  // the items in the order they go to SDL
  std::vector<SDL_Rect> solid_;  // what the items paint over, for PaintsOver
  int clip_ = -1;
  int changes_ = 0;
};

}  // namespace meme
