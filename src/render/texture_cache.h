// The renderer's pictures as textures. A picture becomes a texture when first drawn, at the pixel
// size it is drawn at where it can be drawn at any size (portraits, boxes); its pixels are dropped
// once it is a texture. Small pictures and labels share a few atlas pages (texture_atlas.h). The
// large ones, with a texture of their own, go two seconds after they were last drawn, and the least
// recently drawn go when they hold more than a phone can spare. Without a graphics card (the
// software renderer), textures hold the output's layout of pixels (ARGB), fixed pictures shown
// larger or smaller are scaled once, nine-slice images put together once per size, and pictures
// made from others (turned, tinted: picture_copies.h) kept while they are drawn.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/math.h"
#include "render/picture_library.h"
#include "render/texture_atlas.h"

namespace meme {

class Log;

class TextureCache {
 public:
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

  // More than this many bytes of pictures with a texture of their own and the ones drawn longest
  // ago go.
  static constexpr size_t kTextureBudget = size_t{4} << 20;
  // Without a graphics card, pictures made from others (Derived) are kept up to this many bytes.
  static constexpr size_t kDerivedBudget = size_t{8} << 20;
  // The atlas: pages of this many pixels each way, at most this many.
  static constexpr int kAtlasPageSize = 512;
  static constexpr int kAtlasPages = 4;
  // Pictures drawn to size in one frame stop at about this many pixels; the rest follow next frame.
  static constexpr size_t kMadePixelsPerFrame = size_t{1} << 20;

  // `software`: no graphics card, so pictures are scaled and nine-slice images put together once;
  // `batching`: small pictures and labels go on atlas pages.
  TextureCache(SDL_Renderer* renderer, PictureLibrary& pictures, Log& log, bool software, bool batching);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A new frame: textures drawn in it are kept at its end, and pictures drawn to size count anew.
  void BeginFrame();
  uint64_t frame() const { return frame_; }

  // The picture's texture; `drawn` is the size in output pixels it is drawn at, used by pictures that
  // are drawn to size. nullptr for no picture, or one whose turn comes next frame.
  PictureTexture* Texture(const std::string& sprite, PictureSize drawn);
  // Nine pieces put together once for a size, their corners `scale` output pixels a picture's pixel.
  PictureTexture* SlicedTexture(const std::string& sprite, int slice, PictureSize drawn, float scale);
  // A strip of one colour without an alpha channel, `width` pixels wide.
  PictureTexture* PlainStrip(int width, Color color);
  // A picture `paint` makes from `source` (turned, tinted), `w`×`h` pixels, once it is asked for a
  // second time within a while, and kept while it is drawn: one asked for once only (a portal
  // turning on and on, a fading label) would cost its making every frame. `paint` draws into it from
  // transparent, copying from `source` without blending (the source's own alpha goes into it).
  // nullptr until then, with a graphics card (batching) or where SDL cannot draw into a texture.
  PictureTexture* Derived(const std::string& key, int w, int h, SDL_Texture* source,
                          const std::function<void()>& paint);
  // The picture's texture at its own size if it is made already; nothing is made.
  const PictureTexture* Made(const std::string& sprite) const;

  // The surface as a texture: on an atlas page when one takes it, else its own. `key` names the
  // picture or label it is for; a label's piece pushed out of the atlas is told to OnLabelGone.
  Placed Place(SDL_Surface* pixels, const std::string& key, bool label);
  void OnLabelGone(std::function<void(const std::string& key)> gone) { labelGone_ = std::move(gone); }
  // The piece is drawn in this frame: it keeps its place on the atlas.
  void Touch(const Placed& placed) { atlas_.Touch(placed.piece, frame_); }
  // Lets the texture go, or its piece of the atlas.
  void Destroy(const Placed& placed);

  // Lets every picture and the atlas go (labels first let their pieces go).
  void Release();
  // Lets go the large pictures not drawn for a while, and those drawn longest ago over the budget;
  // the same for the pictures made from others, and the strips of colours not drawn this frame.
  void Trim();

  // What the textures hold now, in bytes (4 a pixel), atlas pages included, and how many pictures
  // there are.
  size_t bytes() const { return textureBytes_ + derivedBytes_ + stripBytes_ + atlas_.bytes(); }
  size_t count() const { return textures_.size(); }

 private:
  using TextureMap = std::map<std::string, PictureTexture, std::less<>>;
  PictureTexture* Upload(const std::string& key, const std::string& sprite, PictureSize drawn);
  SDL_Texture* Painted(int w, int h, SDL_Texture* source, const std::function<void()>& paint);
  void Trim(TextureMap& textures, size_t& bytes, size_t budget, uint64_t unusedFrames);
  // What a texture of its own holds, in bytes (what the budget counts); 0 for a piece of the atlas.
  static size_t OwnBytes(const Placed& placed);

  SDL_Renderer* renderer_;
  PictureLibrary& pictures_;
  Log& log_;
  bool software_;            // no graphics card: scaling and blending cost every frame
  bool batching_;            // pictures and labels on atlas pages
  bool targetsWork_ = true;  // SDL can draw into a texture
  uint64_t frame_ = 0;
  size_t madePixels_ = 0;  // this frame's pictures drawn to size
  // Keyed by the picture's name, with "@WxH" for one drawn to size and "#S" for a nine-slice image.
  TextureMap textures_;
  size_t textureBytes_ = 0;  // of the textures of their own
  TextureMap derived_;       // keyed as their makers name them
  size_t derivedBytes_ = 0;
  std::map<std::string, uint64_t, std::less<>> asked_;  // derived pictures not made yet: the frame that asked
  TextureMap strips_;                                   // PlainStrip's, by colour and width
  size_t stripBytes_ = 0;
  TextureAtlas atlas_;
  std::map<uint32_t, std::pair<bool, std::string>> pieceOwners_;  // a label?, and its key
  std::function<void(const std::string&)> labelGone_;
};

}  // namespace meme
