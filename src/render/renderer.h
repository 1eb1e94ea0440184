// Draws a scene with an SDL renderer: the world through the camera, then the UI canvases, all in
// the 1280×720 design space letterboxed into the output (black bars outside it). Pictures become
// textures when first drawn, at the pixel size they are drawn at where they can be drawn at any size
// (portraits, boxes); their pixels are dropped once they are a texture. Small pictures and labels
// share a few atlas pages (texture_atlas.h), and a frame's draws reach SDL in batches of one texture
// (draw_queue.h), so that a screen of cards costs the graphics driver a few changes of texture
// instead of three a card. Textures of a scene go when another scene is drawn, large ones two
// seconds after they were last drawn, and the least recently drawn go when they hold more than a
// phone can spare. What lies outside the view, or under a solid widget drawn later, is not drawn; a
// picture of one colour is drawn as a plain fill. Without a graphics card (the software renderer),
// fixed pictures shown larger or smaller are scaled once and nine-slice images put together once
// per size. Text labels are laid out and kept as textures until they change.
//
// The game is played in landscape: an output taller than wide shows a hint to turn the device (a
// phone with a turning arrow and "Поверните устройство" on a dark screen) instead of the game
// shrunk into a strip.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/math.h"
#include "render/draw_queue.h"
#include "render/picture_library.h"
#include "render/texture_atlas.h"
#include "ui/ui.h"

typedef struct _TTF_Font TTF_Font;

namespace meme {

class Scene;
class PictureLibrary;
class Log;
class Text;
struct TextRun;
struct TextLayout;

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
  static void DrawBlankFrame(SDL_Renderer* renderer);
  // Whether an output of this size shows the hint to turn the device instead of the game.
  static bool ShowsRotateHint(int outputW, int outputH) { return outputH > outputW; }
  // The last Draw showed the hint: the game was not drawn, and the pointer has nothing to touch.
  bool rotateHintShown() const { return rotateHint_; }
  // Window pixels to design coordinates (for the pointer).
  Vec2 WindowToDesign(Vec2 window) const;
  // Captures what was drawn last into a PNG file: empty when it is all there, else why not (also
  // logged).
  std::string SavePng(const std::filesystem::path& file);

  // What a label shows in a box of `size` design pixels: its text without markup, and its size in
  // design pixels (smaller, and the text cut with "…", where the label fits its text to its box);
  // `extent` is the room the laid-out lines take, outline included, in design pixels.
  struct ShownText {
    std::string text;
    float fontSize = 0.f;
    Vec2 extent;
  };
  ShownText Shown(const Text& text, Vec2 size);

  // What the picture and label textures hold now, in bytes (4 a pixel), atlas pages included, and
  // how many pictures there are.
  size_t textureBytes() const { return textureBytes_ + atlas_.bytes(); }
  size_t textureCount() const { return textures_.size(); }
  // How many pictures and texts were handed to SDL in the last frame (a nine-slice image counts once).
  int lastFrameCopies() const { return copies_; }
  // How often the last frame's drawing changed texture, blending or clip between two draws.
  int lastFrameChanges() const { return queue_.lastChanges(); }

  // More than this many bytes of pictures with a texture of their own and the ones drawn longest
  // ago go.
  static constexpr size_t kTextureBudget = size_t{4} << 20;
  // The atlas: pages of this many pixels each way, at most this many.
  static constexpr int kAtlasPageSize = 512;
  static constexpr int kAtlasPages = 4;
  // Pictures drawn to size in one frame stop at about this many pixels; the rest follow next frame.
  static constexpr size_t kMadePixelsPerFrame = size_t{1} << 20;

 private:
  // A texture to draw from: its own, or an atlas page and where on it.
  struct Placed {
    SDL_Texture* texture = nullptr;
    SDL_Rect area{};     // its pixels in the texture
    uint32_t piece = 0;  // its piece of the atlas, or 0 for a texture of its own
  };
  struct PictureTexture : Placed {
    int w = 0, h = 0;
    bool opaque = false;  // no transparent pixel: copied instead of blended
    uint64_t lastFrame = 0;
    std::optional<Color> plain = {};  // every pixel of this colour
    int opaqueInset = 0;              // every pixel this far in from the edges is opaque
  };
  struct TextTexture : Placed {
    int w = 0, h = 0;
    uint64_t lastFrame = 0;
  };
  void UpdateLetterbox();
  SDL_Rect ToWindow(const Rect& design) const;
  // The picture's texture; `drawn` is the size in output pixels it is drawn at, used by pictures that
  // are drawn to size. nullptr for no picture, or one whose turn comes next frame.
  PictureTexture* Texture(const std::string& sprite, PictureSize drawn);
  PictureTexture* Upload(const std::string& key, const std::string& sprite, PictureSize drawn);
  PictureTexture* SlicedTexture(const std::string& sprite, int slice, PictureSize drawn);
  // A solid area a widget paints, and which widget (its place in the drawing order).
  struct Cover {
    size_t index;
    Rect rect;
  };
  std::vector<Cover> Covers(const std::vector<UiNode>& nodes) const;
  Rect DrawnBounds(const UiNode& node) const;
  void FillPlain(const SDL_Rect& box, Color color, float alpha);
  void FillRect(const SDL_Rect& box, Color color, float alpha);
  PictureTexture* PlainStrip(int width, Color color);
  // The surface as a texture: on an atlas page when one takes it, else its own. `key` names the
  // picture or label (in textures_ or texts_) it is for.
  Placed Place(SDL_Surface* pixels, const std::string& key, bool text);
  // Lets the texture go, or its piece of the atlas.
  void Destroy(const Placed& placed);
  // What a texture of its own holds, in bytes (what the budget counts); 0 for a piece of the atlas.
  static size_t OwnBytes(const Placed& placed);
  void ReleaseTextures();
  void TrimTextures();
  using Look = DrawQueue::Look;
  Look Tint(const PictureTexture& texture, Color color, float alpha) const;
  static Look Untinted(float alpha);
  void CopyAtSize(const PictureTexture& texture, const Rect& box, bool atRest, float rotation, Look look);
  void Copy(SDL_Texture* texture, const SDL_Rect* source, SDL_FRect target, double angle, Look look,
            SDL_RendererFlip flip = SDL_FLIP_NONE);
  void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target, double angle, Look look);
  TTF_Font* Font(int pixelSize, bool bold);
  void DrawWorld(Scene& scene);
  void DrawNode(const UiNode& node);
  void DrawImage(const UiNode& node, const class Image& image);
  void DrawText(const UiNode& node, const Text& text);
  // `box` is the label's size at rest in design pixels: an animation's scale never lays it out again.
  TextTexture* RenderText(const Text& text, Vec2 box);
  TextLayout LayOutLabel(const std::string& shown, const Text& text, Vec2 box);
  TextLayout LayOutText(const std::vector<TextRun>& runs, const Text& text, float fontSize, int wrapWidth);
  TextLayout FitText(const std::vector<TextRun>& runs, const Text& text, int wrapWidth, SDL_Point room);
  TextLayout CutText(const std::vector<TextRun>& runs, const Text& text, float fontSize, int wrapWidth,
                     SDL_Point room);
  SDL_Surface* PaintText(const TextLayout& layout, const Text& text);
  void TrimTextCache();
  void DrawRotateHint();
  // A notice for the player across the top of the design area, over everything else.
  void DrawNotice(const std::string& text, float alpha);

  SDL_Renderer* renderer_;
  PictureLibrary& pictures_;
  std::filesystem::path fonts_;
  Log& log_;
  float scale_ = 1.f;
  Vec2 origin_;
  int outW_ = 1280, outH_ = 720;
  uint64_t frame_ = 0;
  // Keyed by the picture's name, with "@WxH" for one drawn to size and "#S" for a nine-slice image.
  std::map<std::string, PictureTexture, std::less<>> textures_;
  size_t textureBytes_ = 0;  // of the textures of their own
  TextureAtlas atlas_;
  std::map<uint32_t, std::pair<bool, std::string>> pieceOwners_;  // a label?, and its key
  DrawQueue queue_;
  size_t madePixels_ = 0;  // this frame's pictures drawn to size
  int copies_ = 0;
  SDL_Rect hole_{};               // what a solid widget drawn later covers of the node being drawn
  bool targetsWork_ = true;       // SDL can draw into a texture
  bool software_ = false;         // no graphics card: scaling and blending cost every frame
  bool batching_ = true;          // pictures and labels on atlas pages, draws in batches
  DrawQueue::Order order_ = DrawQueue::Order::BatchedAsTriangles;
  const Scene* scene_ = nullptr;  // the scene whose textures are held
  std::string sceneName_;
  struct Typeface {
    TTF_Font* font = nullptr;
    int size = 0;  // in pixels, as set last
    bool tried = false;
  };
  Typeface faces_[2];  // regular, bold
  std::map<std::string, TextTexture> texts_;
  bool fontWarned_ = false;
  bool rotateHint_ = false;
};

}  // namespace meme
