#include "app/screenshooter.h"

#include <SDL_image.h>

#include "engine/engine.h"

namespace meme {

Screenshooter::Screenshooter(Engine& engine, int width, int height) : width_(width), height_(height) {
  IMG_Init(IMG_INIT_PNG);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (sdl_) renderer_ = std::make_unique<Renderer>(sdl_, engine.pictures(), engine.assets().fonts, engine.log());
}

Screenshooter::~Screenshooter() {
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::string Screenshooter::Shoot(Scene& scene, const std::filesystem::path& file) {
  if (!renderer_) return "there is no renderer to draw it";
  renderer_->Draw(scene);
  return renderer_->SavePng(file);
}

}  // namespace meme
