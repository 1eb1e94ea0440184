// Without a graphics card SDL turns, mirrors and tints a picture pixel by pixel every time it is
// drawn, into surfaces it makes for that one draw: several times the cost of copying it as it is.
// A picture drawn the same way frame after frame (an enemy's wobble, a gun's aim, a joystick's
// translucent base, an enemy flashing red) is drawn from a copy made once, on the second frame that
// asks for it, and kept by the texture cache while it is drawn (TextureCache::Derived). With a
// graphics card nothing is copied: it turns and tints for free.
#pragma once

#include <SDL.h>

#include <string>

#include "render/draw_queue.h"
#include "render/texture_cache.h"

namespace meme {

class Log;

class PictureCopies {
 public:
  using PictureTexture = TextureCache::PictureTexture;

  PictureCopies(SDL_Renderer* renderer, TextureCache& textures, Log& log, bool software)
      : renderer_(renderer), textures_(textures), log_(log), software_(software) {}

  // `source` turned by `angle` degrees (to the nearest degree) and mirrored by `flip`, to be copied
  // into `dst` as it is, without turning; `dst` becomes where it goes. `key` names the picture and
  // the size it was made at. nullptr where it is drawn the direct way (and `dst` stays).
  const PictureTexture* Turned(const std::string& key, const PictureTexture& source, SDL_FRect& dst,
                               float angle, int flip);
  // `t` with the tint of `look` in its pixels, and `look` without it; `t` itself where there is
  // none to put in. `key` names the picture and the size it was made at.
  PictureTexture* Tinted(const std::string& key, PictureTexture* t, DrawQueue::Look& look);

 private:
  SDL_Renderer* renderer_;
  TextureCache& textures_;
  Log& log_;
  bool software_;
};

}  // namespace meme
