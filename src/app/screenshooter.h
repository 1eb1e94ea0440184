// Draws the current scene into a picture of an output's size (1280×720 unless asked), without any
// window: a phone's 844×390 shows what the letterbox does to the design. The driver's `screenshot`.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "render/renderer.h"

namespace meme {

class Engine;
class Scene;

class Screenshooter {
 public:
  Screenshooter(Engine& engine, int width, int height);
  ~Screenshooter();
  Screenshooter(const Screenshooter&) = delete;
  Screenshooter& operator=(const Screenshooter&) = delete;

  // Empty when the picture is saved, else why not.
  std::string Shoot(Scene& scene, const std::filesystem::path& file);
  bool Shows(int width, int height) const { return width == width_ && height == height_; }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::string noRenderer_;  // why there is none
};

}  // namespace meme
