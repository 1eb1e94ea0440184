/*
 * Renders scenes off screen: a software SDL renderer paints into a memory surface, and one
 * Renderer built on it serves each shot.
 */
#include "app/screenshooter.h"

#include "engine/engine.h"
#include "render/png_file.h"

namespace meme {

Screenshooter::Screenshooter(Engine& engine, int width, int height) : width_(width), height_(height) {
  LoadPngSupport(engine.log());
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (sdl_)
    renderer_ = std::make_unique<Renderer>(sdl_, engine.pictures(), engine.assets().fonts, engine.log());
  else
    noRenderer_ = std::string("there is no renderer to draw it (") + SDL_GetError() + ")";
}

Screenshooter::~Screenshooter() {
  // The Renderer goes first because it draws through sdl_, and sdl_ goes before the surface it
  // paints into.
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::string Screenshooter::Shoot(Scene& scene, const std::filesystem::path& file) {
  if (!renderer_) return noRenderer_;
  renderer_->Draw(scene);
  return renderer_->SavePng(file);
}

}  // namespace meme
