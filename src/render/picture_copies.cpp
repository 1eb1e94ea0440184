#include "render/picture_copies.h"

#include <cmath>
#include <cstdio>

#include "core/math.h"
#include "core/sdl_results.h"

namespace meme {

// Turned by at most half a degree more or less, a corner of a 100-pixel picture moves by less than
// half a pixel. At rest the copy holds what SDL would draw, where it would draw it: turned about the
// middle of the box it is drawn into (at a fraction of a pixel), from the box's corner cut to whole
// pixels. Scaled by an animation, the copy at rest is scaled with it.
const PictureCopies::PictureTexture* PictureCopies::Turned(const std::string& key,
                                                           const PictureTexture& source, SDL_FRect& dst,
                                                           float angle, int flip) {
  if (!software_) return nullptr;
  const float turn = std::round(angle);
  const float w = static_cast<float>(source.w), h = static_cast<float>(source.h);
  const bool atRest = std::abs(dst.w - w) <= 1.f && std::abs(dst.h - h) <= 1.f;
  const Vec2 box = atRest ? Vec2{dst.w, dst.h} : Vec2{w, h};
  // SDL cuts the turned box to whole pixels its own way: two more on each side hold all it draws.
  const float c = std::abs(std::cos(turn * kDegToRad)), sn = std::abs(std::sin(turn * kDegToRad));
  const float halfW = 0.5f * (box.x * c + box.y * sn) + 2.f, halfH = 0.5f * (box.x * sn + box.y * c) + 2.f;
  const SDL_Point from{static_cast<int>(std::floor(0.5f * box.x - halfW)),
                       static_cast<int>(std::floor(0.5f * box.y - halfH))};
  const int tw = static_cast<int>(std::ceil(0.5f * box.x + halfW)) - from.x;
  const int th = static_cast<int>(std::ceil(0.5f * box.y + halfH)) - from.y;
  const std::string turnedKey = key + '=' + std::to_string(std::lround(box.x * 100.f)) + 'x' +
                                std::to_string(std::lround(box.y * 100.f)) + '~' +
                                std::to_string(std::lround(turn)) + '/' + std::to_string(flip);
  const PictureTexture* turned = textures_.Derived(turnedKey, tw, th, source.texture, [&] {
    const SDL_FRect at{static_cast<float>(-from.x), static_cast<float>(-from.y), box.x, box.y};
    SdlOk(SDL_RenderCopyExF(renderer_, source.texture, &source.area, &at, -turn, nullptr,
                            static_cast<SDL_RendererFlip>(flip)),
          log_);
  });
  if (!turned) return nullptr;
  if (atRest) {
    dst = {std::trunc(dst.x) + static_cast<float>(from.x), std::trunc(dst.y) + static_cast<float>(from.y),
           static_cast<float>(tw), static_cast<float>(th)};
    return turned;
  }
  const float dw = std::round(static_cast<float>(tw) * dst.w / w),
              dh = std::round(static_cast<float>(th) * dst.h / h);
  dst = {std::round(dst.x + (dst.w - dw) * 0.5f), std::round(dst.y + (dst.h - dh) * 0.5f), dw, dh};
  return turned;
}

// SDL blends a picture at less than full colour or alpha by a slow path, two to three times the
// cost of blending it as it is.
PictureCopies::PictureTexture* PictureCopies::Tinted(const std::string& key, PictureTexture* t,
                                                     DrawQueue::Look& look) {
  const SDL_Color m = look.mod;
  if (!software_ || look.blend != SDL_BLENDMODE_BLEND || m.a == 0 || (m.r & m.g & m.b & m.a) == 255) return t;
  char tint[32];
  std::snprintf(tint, sizeof tint, "=%dx%d%%%02x%02x%02x%02x", t->area.w, t->area.h, m.r, m.g, m.b, m.a);
  PictureTexture* tinted = textures_.Derived(key + tint, t->area.w, t->area.h, t->texture, [&] {
    SdlOk(SDL_SetTextureColorMod(t->texture, m.r, m.g, m.b), log_);
    SdlOk(SDL_SetTextureAlphaMod(t->texture, m.a), log_);
    SdlOk(SDL_RenderCopy(renderer_, t->texture, &t->area, nullptr), log_);
  });
  if (!tinted) return t;
  look.mod = {255, 255, 255, 255};
  return tinted;
}

}  // namespace meme
