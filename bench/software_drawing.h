// The game's renderer drawing into a 1280×720 software renderer: the slowest way the game draws (a
// machine without a graphics card), so what a benchmark measures with it is the worst case.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/engine.h"
#include "render/renderer.h"

namespace meme::bench {

class SoftwareDrawing {
 public:
  explicit SoftwareDrawing(Engine& engine)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl_(SDL_CreateSoftwareRenderer(surface_)),
        renderer_(std::make_unique<Renderer>(sdl_, engine.pictures(), engine.assets().fonts, engine.log())),
        draw_([this](Scene& s) { renderer_->Draw(s); }) {}
  ~SoftwareDrawing() {
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
  }
  SoftwareDrawing(const SoftwareDrawing&) = delete;
  SoftwareDrawing& operator=(const SoftwareDrawing&) = delete;

  // What Engine::Frame calls to draw the frame.
  const FrameDrawer& drawer() const { return draw_; }
  Renderer& renderer() { return *renderer_; }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* sdl_;
  std::unique_ptr<Renderer> renderer_;
  FrameDrawer draw_;
};

}  // namespace meme::bench
