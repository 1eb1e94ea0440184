// Drawing in batches: the atlas's pages hand out and take back space, and the draw queue groups
// draws of one texture without changing what ends up on screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "render/draw_queue.h"
#include "render/texture_atlas.h"
#include "software_canvas.h"

namespace meme::testing {
namespace {

SDL_Texture* Solid(SDL_Renderer* r, uint32_t argb, int side = 4) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
  const std::vector<uint32_t> pixels(static_cast<size_t>(side * side), argb);
  SDL_UpdateTexture(t, nullptr, pixels.data(), side * 4);
  return t;
}

// A surface of w × h pixels of one colour (ARGB).
SDL_Surface* Piece(int w, int h, uint32_t argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  return s;
}

TEST(DrawQueue, AGridOfCardsGoesInOneBatchPerTextureAndLooksTheSame) {
  SoftwareCanvas batched(200, 100), plain(200, 100);
  std::vector<uint32_t> shown[2];
  int changes[2] = {0, 0};
  SoftwareCanvas* canvases[2] = {&plain, &batched};
  for (int pass = 0; pass < 2; ++pass) {
    SoftwareCanvas& c = *canvases[pass];
    SDL_Texture* frame = Solid(c.renderer, 0xFF3050A0);
    SDL_Texture* portrait = Solid(c.renderer, 0xFFE0C040);
    SDL_Texture* label = Solid(c.renderer, 0x80FFFFFF);  // half transparent: blending order shows
    const SDL_Rect all{0, 0, 4, 4};
    Log log{false};
    DrawQueue queue(log);
    c.Clear();
    for (int card = 0; card < 8; ++card) {
      const float x = 5.f + 24.f * card;
      queue.Copy(frame, all, {x, 10.f, 20.f, 40.f}, 0.0, {});
      queue.Copy(portrait, all, {x + 2.f, 12.f, 16.f, 16.f}, 0.0, {});
      queue.Copy(label, all, {x + 1.f, 30.f, 18.f, 8.f}, 0.0, {});
    }
    // A badge over two cards' portraits and a label drawn over it keep their places.
    queue.Copy(frame, all, {15.f, 14.f, 20.f, 10.f}, 0.0, {{255, 0, 0, 255}, SDL_BLENDMODE_BLEND});
    queue.Copy(label, all, {20.f, 16.f, 8.f, 4.f}, 0.0, {});
    queue.Submit(c.renderer, pass == 1 ? DrawQueue::Order::BatchedAsTriangles : DrawQueue::Order::AsGiven);
    changes[pass] = queue.lastChanges();
    shown[pass] = c.Pixels();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{}) << "every SDL call worked";
    for (SDL_Texture* t : {frame, portrait, label}) SDL_DestroyTexture(t);
  }
  EXPECT_EQ(shown[0], shown[1]) << "batching changes no pixel";
  EXPECT_EQ(changes[0], 3 * 8 + 1);
  EXPECT_EQ(changes[1], 4) << "frames, portraits, labels, then the badge and its label";
}

TEST(DrawQueue, ADrawOverlappingAnotherStaysAfterIt) {
  SoftwareCanvas c(60, 10);
  SDL_Texture* red = Solid(c.renderer, 0xFFFF0000);
  SDL_Texture* green = Solid(c.renderer, 0xFF00FF00);
  const SDL_Rect all{0, 0, 4, 4};
  Log log{false};
  DrawQueue queue(log);
  c.Clear();
  queue.Copy(red, all, {0.f, 0.f, 10.f, 10.f}, 0.0, {});
  queue.Copy(green, all, {5.f, 0.f, 10.f, 10.f}, 0.0, {});
  queue.Copy(red, all, {12.f, 0.f, 10.f, 10.f}, 0.0, {});  // over the green one's right end
  queue.Copy(red, all, {40.f, 0.f, 10.f, 10.f}, 0.0, {});  // over nothing: joins the first
  const SDL_Rect clip{0, 0, 30, 10};
  queue.SetClip(&clip);
  queue.Copy(green, all, {25.f, 0.f, 20.f, 10.f}, 0.0, {});  // clipped at 30
  queue.Submit(c.renderer, DrawQueue::Order::Batched);
  EXPECT_EQ(c.At(7, 5), 0x00FF00u) << "green over the first red";
  EXPECT_EQ(c.At(13, 5), 0xFF0000u) << "the second red over green";
  EXPECT_EQ(c.At(45, 5), 0xFF0000u);
  EXPECT_EQ(c.At(27, 5), 0x00FF00u);
  EXPECT_EQ(c.At(35, 5), 0u) << "the clip holds in its batch";
  SDL_DestroyTexture(red);
  SDL_DestroyTexture(green);
}

TEST(TextureAtlas, PiecesOfOneSizeTakeTheSlotsOfThoseNotDrawnForLongest) {
  SoftwareCanvas c(8, 8);
  TextureAtlas atlas(c.renderer, 64, 1);
  SDL_Surface* piece = Piece(14, 14, 0xFF102030);  // 16 × 16 with its edge: 16 to a page
  std::vector<uint32_t> gone;
  std::vector<uint32_t> held;
  for (uint64_t frame = 1; frame <= 16; ++frame) {
    const auto place = atlas.Add(piece, frame, gone);
    ASSERT_TRUE(place);
    held.push_back(place->piece);
  }
  EXPECT_TRUE(gone.empty());
  // The page is full: the next one pushes out the piece drawn longest ago, which is not the one
  // drawn first once that one is drawn again.
  atlas.Touch(held[0], 17);
  const auto next = atlas.Add(piece, 17, gone);
  ASSERT_TRUE(next);
  EXPECT_EQ(gone, std::vector<uint32_t>{held[1]});
  EXPECT_EQ(atlas.pageCount(), 1);
  EXPECT_EQ(atlas.pieceCount(), 16u);
  // With every piece drawn in this frame there is no room: the caller keeps a texture of its own.
  for (uint32_t p : held) atlas.Touch(p, 18);
  atlas.Touch(next->piece, 18);
  gone.clear();
  EXPECT_FALSE(atlas.Add(piece, 18, gone));
  EXPECT_TRUE(gone.empty());
  // A removed piece gives its slot back at once.
  atlas.Remove(held[5]);
  EXPECT_TRUE(atlas.Add(piece, 18, gone));
  EXPECT_TRUE(gone.empty());
  SDL_FreeSurface(piece);
}

TEST(TextureAtlas, LargePiecesKeepTextureOfTheirOwn) {
  SoftwareCanvas c(8, 8);
  TextureAtlas atlas(c.renderer, 512, 2);
  EXPECT_TRUE(atlas.Takes(140, 140));
  EXPECT_TRUE(atlas.Takes(500, 20)) << "a long label";
  EXPECT_FALSE(atlas.Takes(300, 300));
  EXPECT_FALSE(atlas.Takes(511, 40)) << "wider than a page with its edge";
  EXPECT_FALSE(atlas.Takes(0, 10));
}

TEST(TextureAtlas, APieceIsRingedByItsOwnEdgePixels) {
  SoftwareCanvas c(16, 16);
  TextureAtlas atlas(c.renderer, 32, 1);
  std::vector<uint32_t> gone;
  SDL_Surface* red = Piece(4, 4, 0xFFFF0000);
  SDL_Surface* blue = Piece(4, 4, 0xFF0000FF);
  const auto first = atlas.Add(red, 1, gone);
  const auto second = atlas.Add(blue, 1, gone);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->texture, second->texture) << "one page";
  // The piece with one pixel more all round, copied pixel for pixel: the ring is the piece's colour,
  // so a draw scaled smoothly never takes in its neighbour.
  c.Clear();
  const SDL_Rect ring{second->area.x - 1, second->area.y - 1, 6, 6}, to{0, 0, 6, 6};
  SDL_SetTextureBlendMode(second->texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(c.renderer, second->texture, &ring, &to);
  SDL_RenderPresent(c.renderer);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(c.At(x, y), 0x0000FFu) << x << ", " << y;
  SDL_FreeSurface(red);
  SDL_FreeSurface(blue);
}

}  // namespace
}  // namespace meme::testing
