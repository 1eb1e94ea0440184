// Draws a scene with an SDL renderer: the world through the camera, then the UI canvases, all in
// the 1280×720 design space letterboxed into the output (black bars outside it). Pictures become
// textures on first use; text labels are laid out and kept as textures until they change.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

typedef struct _TTF_Font TTF_Font;

namespace meme {

class Scene;
class PictureLibrary;
class Log;
class Text;
struct Rect;
struct UiNode;

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, PictureLibrary& pictures, std::filesystem::path fonts, Log& log);
  ~Renderer();
  Renderer(const Renderer&) = delete;

  void Draw(Scene& scene);
  // Window pixels to design coordinates (for the pointer).
  Vec2 WindowToDesign(Vec2 window) const;
  // Captures what was drawn last into a PNG file.
  bool SavePng(const std::filesystem::path& file);

 private:
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t lastFrame = 0;
  };
  void UpdateLetterbox();
  SDL_Rect ToWindow(const Rect& design) const;
  SDL_Texture* Texture(const std::string& sprite);
  void Tint(SDL_Texture* texture, Color color, float alpha);
  TTF_Font* Font(int pixelSize, bool bold);
  void DrawWorld(Scene& scene);
  void DrawNode(const UiNode& node);
  void DrawImage(const UiNode& node, const class Image& image);
  void DrawText(const UiNode& node, const Text& text);
  TextTexture* RenderText(const Text& text, const Rect& rect);
  void TrimTextCache();
  void WarmUp(Scene& scene);

  SDL_Renderer* renderer_;
  PictureLibrary& pictures_;
  std::filesystem::path fonts_;
  Log& log_;
  float scale_ = 1.f;
  Vec2 origin_;
  int outW_ = 1280, outH_ = 720;
  uint64_t frame_ = 0;
  std::map<std::string, SDL_Texture*> textures_;
  std::set<SDL_Texture*> opaque_;  // pictures without transparency: copied instead of blended
  std::map<std::pair<int, bool>, TTF_Font*> fonts_cache_;
  std::map<std::string, TextTexture> texts_;
  bool fontWarned_ = false;
  size_t warmCursor_ = 0;
  const Scene* warmScene_ = nullptr;  // everything of this scene's images is made
  size_t warmCount_ = 0;
};

}  // namespace meme
