// Draws a scene with an SDL renderer: the world through the camera, then the UI canvases, all in
// the 1280×720 design space letterboxed into the output (black bars outside it). Pictures are kept
// as textures (texture_cache.h) and labels laid out and kept as textures too (text_rasteriser.h);
// small ones share a few atlas pages, and a frame's draws reach SDL in batches of one texture
// (draw_queue.h), so that a screen of cards costs the graphics driver a few changes of texture
// instead of three a card. Textures of a scene go when another scene is drawn. What lies outside the
// view, or under a solid widget drawn later (ui_covers.h), is not drawn; a picture of one colour is
// drawn as a plain fill.
//
// The game is played in landscape: an output taller than wide shows a hint to turn the device (a
// phone with a turning arrow and "Поверните устройство" on a dark screen) instead of the game
// shrunk into a strip.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/math.h"
#include "render/draw_queue.h"
#include "render/picture_copies.h"
#include "render/picture_library.h"
#include "render/text_rasteriser.h"
#include "render/texture_cache.h"
#include "ui/ui.h"

namespace meme {

class Scene;
class Log;
class SpriteRenderer;
class Text;

class Renderer {
 public:
  // The atlas and the batches pay where a graphics card draws: without one a change of texture
  // costs nothing and copying from separate textures is a little faster. `Always` uses them
  // anyway (each copy still on its own), so that a test draws from the pages and in the order a
  // graphics card would.
  enum class Batching { WithGraphicsCard, Always };
  Renderer(SDL_Renderer* renderer, PictureLibrary& pictures, std::filesystem::path fonts, Log& log,
           Batching batching = Batching::WithGraphicsCard);
  ~Renderer();
  Renderer(const Renderer&) = delete;

  void Draw(Scene& scene);
  // A frame for a window whose game is not built yet: what every frame is drawn on, the design area
  // in the night blue of the scenes' backgrounds with black bars around it. It needs no picture or
  // font and is mostly a clear, so it shows at once.
  static void DrawBlankFrame(SDL_Renderer* renderer, Log& log);
  // Whether an output of this size shows the hint to turn the device instead of the game.
  static bool ShowsRotateHint(int outputW, int outputH) { return outputH > outputW; }
  // The last Draw showed the hint: the game was not drawn, and the pointer has nothing to touch.
  bool rotateHintShown() const { return rotateHint_; }
  // Window pixels to design coordinates (for the pointer).
  Vec2 WindowToDesign(Vec2 window) const;
  // Captures what was drawn last into a PNG file: empty when it is all there, else why not (also
  // logged).
  [[nodiscard]] std::string SavePng(const std::filesystem::path& file);

  // What a label shows in a box of `size` design pixels (TextRasteriser::Shown), in the layout and
  // the language of its scene.
  using ShownText = TextRasteriser::ShownText;
  ShownText Shown(const Text& text, Vec2 size);

  // What the picture and label textures hold now, in bytes (4 a pixel), atlas pages included, and
  // how many pictures there are.
  size_t textureBytes() const { return textures_.bytes(); }
  size_t textureCount() const { return textures_.count(); }
  // How many pictures and texts were handed to SDL in the last frame (a nine-slice image counts once).
  int lastFrameCopies() const { return copies_; }
  // How often the last frame's drawing changed texture, blending or clip between two draws.
  int lastFrameChanges() const { return queue_.lastChanges(); }

 private:
  using PictureTexture = TextureCache::PictureTexture;
  using TextTexture = TextRasteriser::TextTexture;
  void UpdateLetterbox();
  SDL_Rect ToWindow(const Rect& design) const;
  void FillPlain(const SDL_Rect& box, Color color, float alpha);
  void FillRect(const SDL_Rect& box, Color color, float alpha);
  using Look = DrawQueue::Look;
  Look Tint(const PictureTexture& texture, Color color, float alpha) const;
  static Look Untinted(float alpha);
  void CopyAtSize(const PictureTexture& texture, const Rect& box, bool atRest, float rotation, Look look);
  void Copy(SDL_Texture* texture, const SDL_Rect* source, SDL_FRect target, double angle, Look look,
            SDL_RendererFlip flip = SDL_FLIP_NONE);
  void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target, double angle, Look look);
  void DrawWorld(Scene& scene);
  // Where and how a sprite is drawn: its box in output pixels, turned by `angle` degrees about its
  // middle and mirrored by `flip`, the picture made at `rest` (the size without an animated scale).
  struct SpritePlace {
    SDL_FRect dst;
    float angle;
    int flip;
    float alpha;
    PictureSize rest;
    bool unscaled;  // no animated scale
  };
  std::pair<float, int> Turn(const SpriteRenderer& sprite, float rotation) const;
  void DrawSprite(const SpriteRenderer& sprite, SpritePlace at);
  void CopyCovering(const PictureTexture& texture, const SDL_FRect& box, Look look);
  void DrawUi(Scene& scene);
  void DrawNode(const UiNode& node);
  void DrawImage(const UiNode& node, const class Image& image);
  // The colour of an image that is one colour all over, drawn as a plain fill; nothing where its
  // picture must be drawn.
  std::optional<Color> PlainColor(const UiNode& node, const Image& image, Color color, float fill);
  void DrawPicture(const UiNode& node, const Image& image, Color color, float fill);
  Rect KeepAspect(const std::string& sprite, Rect box);
  void DrawSlices(const PictureTexture& texture, int slice, const Rect& box, Look look);
  void DrawRadial(const PictureTexture& texture, const Rect& box, float fill, SDL_Color color,
                  SDL_BlendMode blend);
  void DrawCut(const PictureTexture& texture, Rect box, const Image& image, float fill, bool atRest,
               float rotation, Look look);
  void DrawText(const UiNode& node, const Text& text);
  void DrawRotateHint();
  // A notice for the player across the top of the design area, over everything else.
  void DrawNotice(const std::string& text, float alpha);

  SDL_Renderer* renderer_;
  PictureLibrary& pictures_;
  Log& log_;
  bool software_;  // no graphics card: scaling and blending cost every frame
  bool batching_;  // pictures and labels on atlas pages, draws in batches
  DrawQueue::Order order_;
  TextureCache textures_;
  PictureCopies pictureCopies_;
  TextRasteriser text_;
  float scale_ = 1.f;
  Vec2 origin_;
  int outW_ = 1280, outH_ = 720;
  DrawQueue queue_;
  int copies_ = 0;
  SDL_Rect hole_{};               // what a solid widget drawn later covers of the node being drawn
  const Scene* scene_ = nullptr;  // the scene whose textures are held
  std::string sceneName_;
  bool rotateHint_ = false;
};

}  // namespace meme
