// A software renderer drawing into a surface of its own, which a test reads back pixel by pixel,
// and the game's renderer drawing a test world's scenes into one.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "render/renderer.h"
#include "test_world.h"

namespace meme::testing {

struct SoftwareCanvas {
  SoftwareCanvas(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~SoftwareCanvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  // The colour at a pixel, 0xRRGGBB.
  uint32_t At(int x, int y) const {
    return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFFu;
  }
  // Every pixel's colour, row by row.
  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> all;
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x) all.push_back(At(x, y));
    return all;
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }

  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

// The game's renderer with the world's pictures and fonts, drawing into a canvas of its own; the
// canvas is made first and goes last. `auto& [output, renderer] = drawn;` names the two.
struct DrawnCanvas {
  DrawnCanvas(TestWorld& w, int width, int height,
              Renderer::Batching batching = Renderer::Batching::WithGraphicsCard)
      : output(width, height),
        renderer(output.renderer, w.engine().pictures(), w.engine().assets().fonts, w.log, batching) {}

  SoftwareCanvas output;
  Renderer renderer;
};

}  // namespace meme::testing
