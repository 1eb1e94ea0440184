#include "render/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/log.h"
#include "core/sdl_results.h"
#include "render/nine_slice.h"
#include "render/output_pixels.h"

namespace meme {

namespace {

// A large picture not drawn for two seconds lets its texture go.
constexpr uint64_t kPictureUnusedFrames = 120;
// A picture turned or tinted for the software renderer is kept ten seconds: an enemy's wobble or its
// gun's aim comes back to the same turns again and again.
constexpr uint64_t kDerivedUnusedFrames = 600;

// How far in from the edges every pixel is opaque: a panel's rounded corners leave the rest solid.
int OpaqueInset(const Picture& p) {
  int inset = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (UnpackRgba(p.pixels[static_cast<size_t>(y) * p.width + x])[3] != 255)
        inset = std::max(inset, std::min({x, y, p.width - 1 - x, p.height - 1 - y}) + 1);
  return inset;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, PictureLibrary& pictures, Log& log, bool software,
                           bool batching)
    : renderer_(renderer),
      pictures_(pictures),
      log_(log),
      software_(software),
      batching_(batching),
      atlas_(renderer, kAtlasPageSize, kAtlasPages) {}

TextureCache::~TextureCache() { Release(); }

void TextureCache::BeginFrame() {
  ++frame_;
  madePixels_ = 0;
}

TextureCache::PictureTexture* TextureCache::Texture(const std::string& sprite, PictureSize drawn) {
  if (sprite.empty()) return nullptr;
  const bool toSize = drawn.width > 0 && drawn.height > 0 && pictures_.Scalable(sprite);
  const std::string key =
      toSize ? sprite + '@' + std::to_string(drawn.width) + 'x' + std::to_string(drawn.height) : sprite;
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastFrame = frame_;
    atlas_.Touch(it->second.piece, frame_);
    return it->second.texture ? &it->second : nullptr;
  }
  // A burst of new pictures (a panel of many heroes opening) is spread over a few frames.
  if (toSize && madePixels_ >= kMadePixelsPerFrame) return nullptr;
  if (toSize) madePixels_ += static_cast<size_t>(drawn.width) * static_cast<size_t>(drawn.height);
  return Upload(key, sprite, toSize ? drawn : PictureSize{});
}

TextureCache::PictureTexture* TextureCache::Upload(const std::string& key, const std::string& sprite,
                                                   PictureSize drawn) {
  PictureTexture entry;
  entry.lastFrame = frame_;
  // The picture lives only until it is a texture.
  if (const std::optional<Picture> p = pictures_.Make(sprite, drawn)) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(p->pixels.data()), p->width,
                                                        p->height, 32, p->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s) {
      static_cast<Placed&>(entry) = Place(s, key, false);
      SDL_FreeSurface(s);
    }
    entry.w = p->width, entry.h = p->height;
    // A picture without any transparency is copied, not blended: far cheaper where drawing is
    // done without a graphics card.
    entry.opaque =
        std::all_of(p->pixels.begin(), p->pixels.end(), [](uint32_t px) { return UnpackRgba(px)[3] == 255; });
    entry.opaqueInset = OpaqueInset(*p);
    // One colour all over (a white square tinted to dim the screen): drawn as a plain fill.
    if (!p->pixels.empty() &&
        std::all_of(p->pixels.begin(), p->pixels.end(), [&](uint32_t px) { return px == p->pixels.front(); }))
      entry.plain = PixelColor(*p, 0, 0);
  } else {
    log_.Line("No picture named \"" + sprite + "\"");
  }
  textureBytes_ += OwnBytes(entry);
  PictureTexture& kept = textures_.insert_or_assign(key, entry).first->second;
  return kept.texture ? &kept : nullptr;
}

// Nine pieces put together once for a size: corners keep their size, edges stretch one way, the
// middle both ways. Slice 0 is the picture scaled to the size. nullptr with a graphics card, or where
// SDL cannot draw into a texture.
TextureCache::PictureTexture* TextureCache::SlicedTexture(const std::string& sprite, int slice,
                                                          PictureSize drawn, float scale) {
  // A graphics card draws the pieces as fast as the whole and keeps the whole in memory for little:
  // only without one (every scaled pixel costing each frame) is it worth putting together.
  if (!software_ || !targetsWork_ || drawn.width <= 0 || drawn.height <= 0) return nullptr;
  const std::string key = sprite + '#' + std::to_string(slice) + '@' + std::to_string(drawn.width) + 'x' +
                          std::to_string(drawn.height);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastFrame = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  PictureTexture* source = Texture(sprite, {});
  if (!source) return nullptr;
  PictureTexture entry;
  entry.w = drawn.width, entry.h = drawn.height, entry.opaque = source->opaque, entry.lastFrame = frame_;
  entry.area = {0, 0, drawn.width, drawn.height};
  const int tw = source->w, th = source->h, s = std::min({slice, tw / 2, th / 2});
  // Every piece in whole pixels: the software renderer cuts a piece's place and size to whole pixels
  // each on its own, so pieces at fractions of a pixel leave a seam of no pixels between them.
  const float d =
      std::min({std::round(s * scale), std::floor(drawn.width / 2.f), std::floor(drawn.height / 2.f)});
  const float W = static_cast<float>(drawn.width), H = static_cast<float>(drawn.height);
  entry.texture = Painted(drawn.width, drawn.height, source->texture, [&] {
    ForEachSlice({source->area.x, source->area.y, tw, th}, s, {0.f, 0.f, W, H}, d,
                 [&](const SDL_Rect& src, const Rect& to) {
                   const SDL_FRect dst{to.x, to.y, to.w, to.h};
                   SdlOk(SDL_RenderCopyF(renderer_, source->texture, &src, &dst), log_);
                 });
  });
  if (!entry.texture) return nullptr;
  // The solid part of the source stays solid, scaled as the corners are (or as the whole picture
  // is), less a pixel that smooth scaling blends with its neighbour.
  if (source->opaqueInset > 0 && (s == 0 || source->opaqueInset <= s)) {
    const float k =
        s == 0 ? std::max(W / static_cast<float>(tw), H / static_cast<float>(th)) : d / static_cast<float>(s);
    entry.opaqueInset = static_cast<int>(std::ceil(static_cast<float>(source->opaqueInset) * k)) + 1;
  }
  textureBytes_ += OwnBytes(entry);
  return &textures_.insert_or_assign(key, entry).first->second;
}

TextureCache::PictureTexture* TextureCache::Derived(const std::string& key, int w, int h, SDL_Texture* source,
                                                    const std::function<void()>& paint) {
  // Drawing as a graphics card would (batching_) draws from the pictures themselves.
  if (!software_ || batching_ || !targetsWork_ || w <= 0 || h <= 0) return nullptr;
  if (auto it = derived_.find(key); it != derived_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  // Asked for in an earlier frame: two portals turning in step ask for the same picture in one.
  const auto [asked, first] = asked_.try_emplace(key, frame_);
  if (first || asked->second == frame_) return nullptr;
  asked_.erase(asked);
  PictureTexture entry;
  entry.w = w, entry.h = h, entry.area = {0, 0, w, h}, entry.lastFrame = frame_;
  entry.texture = Painted(w, h, source, paint);
  if (!entry.texture) return nullptr;
  derivedBytes_ += OwnBytes(entry);
  return &derived_.insert_or_assign(key, entry).first->second;
}

// A texture of `w`×`h` that `paint` draws into once, from transparent, with `source` copied, not
// blended; the renderer's target and clip are put back after it. None where SDL cannot draw into a
// texture.
SDL_Texture* TextureCache::Painted(int w, int h, SDL_Texture* source, const std::function<void()>& paint) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!texture) {
    targetsWork_ = false;
    return nullptr;
  }
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip{};
  SDL_RenderGetClipRect(renderer_, &clip);
  // Drawn anywhere but into the new texture, the pieces would land on the screen.
  if (!SdlOk(SDL_SetRenderTarget(renderer_, texture), log_)) {
    SDL_DestroyTexture(texture);
    targetsWork_ = false;
    return nullptr;
  }
  SdlOk(SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0), log_);
  SdlOk(SDL_RenderClear(renderer_), log_);
  SdlOk(SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE), log_);
  SdlOk(SDL_SetTextureColorMod(source, 255, 255, 255), log_);
  SdlOk(SDL_SetTextureAlphaMod(source, 255), log_);
  paint();
  SdlOk(SDL_SetRenderTarget(renderer_, before), log_);
  SdlOk(SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&clip) ? nullptr : &clip), log_);
  SdlOk(SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND), log_);
  return texture;
}

TextureCache::PictureTexture* TextureCache::PlainStrip(int width, Color color) {
  constexpr int kStripHeight = 32;
  const uint32_t rgb = uint32_t{Byte(color.r)} << 16 | uint32_t{Byte(color.g)} << 8 | Byte(color.b);
  const std::string key = "#plain" + std::to_string(rgb) + '@' + std::to_string(width);
  if (auto it = strips_.find(key); it != strips_.end()) {
    it->second.lastFrame = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  PictureTexture entry;
  entry.w = width, entry.h = kStripHeight, entry.opaque = true, entry.lastFrame = frame_;
  entry.area = {0, 0, width, kStripHeight};
  entry.texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, width, kStripHeight);
  if (entry.texture) {
    const std::vector<uint32_t> pixels(static_cast<size_t>(width) * kStripHeight, rgb);
    SdlOk(SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), width * 4), log_);
    SdlOk(SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND), log_);
    stripBytes_ += OwnBytes(entry);
  }
  PictureTexture& kept = strips_.insert_or_assign(key, entry).first->second;
  return kept.texture ? &kept : nullptr;
}

const TextureCache::PictureTexture* TextureCache::Made(const std::string& sprite) const {
  const auto it = textures_.find(sprite);
  return it == textures_.end() || !it->second.texture ? nullptr : &it->second;
}

TextureCache::Placed TextureCache::Place(SDL_Surface* pixels, const std::string& key, bool label) {
  Placed placed;
  std::vector<uint32_t> gone;
  const auto on = batching_ ? atlas_.Add(pixels, frame_, gone) : std::nullopt;
  // Pieces pushed out for it are made again when next drawn.
  for (uint32_t piece : gone) {
    const auto owner = pieceOwners_.find(piece);
    if (owner == pieceOwners_.end()) continue;
    if (owner->second.first) {
      if (labelGone_) labelGone_(owner->second.second);
    } else {
      textures_.erase(owner->second.second);
    }
    pieceOwners_.erase(owner);
  }
  if (on) {
    placed.texture = on->texture, placed.area = on->area, placed.piece = on->piece;
    pieceOwners_[on->piece] = {label, key};
    return placed;
  }
  // Without a graphics card a texture in the layout of the output's pixels (ARGB, as the screens
  // and labels are) is copied row by row, and blended by SDL's faster loops; the pictures' RGBA
  // would be turned around pixel by pixel at every copy, several times slower.
  SDL_Surface* argb = software_ && pixels->format->format != SDL_PIXELFORMAT_ARGB8888
                          ? SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0)
                          : nullptr;
  placed.texture = SDL_CreateTextureFromSurface(renderer_, argb ? argb : pixels);
  SDL_FreeSurface(argb);
  if (!placed.texture) return placed;
  SdlOk(SDL_SetTextureBlendMode(placed.texture, SDL_BLENDMODE_BLEND), log_);
  placed.area = {0, 0, pixels->w, pixels->h};
  return placed;
}

size_t TextureCache::OwnBytes(const Placed& placed) {
  if (placed.piece != 0 || !placed.texture) return 0;  // a piece of the atlas counts with its page
  return static_cast<size_t>(placed.area.w) * static_cast<size_t>(placed.area.h) * 4;
}

void TextureCache::Destroy(const Placed& placed) {
  if (placed.piece != 0) {
    atlas_.Remove(placed.piece);
    pieceOwners_.erase(placed.piece);
  } else if (placed.texture) {
    SDL_DestroyTexture(placed.texture);
  }
}

void TextureCache::Release() {
  for (auto& [key, t] : textures_) Destroy(t);
  textures_.clear();
  textureBytes_ = 0;
  for (auto& [key, t] : derived_) Destroy(t);
  derived_.clear();
  derivedBytes_ = 0;
  for (auto& [key, t] : strips_) Destroy(t);
  strips_.clear();
  stripBytes_ = 0;
  asked_.clear();
  atlas_.Clear();
  pieceOwners_.clear();
}

// Pictures with a texture of their own (the large ones) go when they were not drawn for a while
// (a panel lies over them), and over the budget the ones drawn longest ago; none that this frame
// drew. Pieces of the atlas give way to new ones there.
void TextureCache::Trim() {
  Trim(textures_, textureBytes_, kTextureBudget, kPictureUnusedFrames);
  Trim(derived_, derivedBytes_, kDerivedBudget, kDerivedUnusedFrames);
  // A strip is made in no time, and a fading dim asks for one of another colour every frame.
  Trim(strips_, stripBytes_, 0, 0);
  std::erase_if(asked_, [&](const auto& asked) { return asked.second + kPictureUnusedFrames < frame_; });
}

void TextureCache::Trim(TextureMap& textures, size_t& bytes, size_t budget, uint64_t unusedFrames) {
  const auto own = [&](const PictureTexture& t) {
    return t.piece == 0 && t.texture && t.lastFrame != frame_;
  };
  const auto forget = [&](auto it) {
    bytes -= OwnBytes(it->second);
    Destroy(it->second);
    return textures.erase(it);
  };
  for (auto it = textures.begin(); it != textures.end();)
    it = own(it->second) && it->second.lastFrame + unusedFrames < frame_ ? forget(it) : std::next(it);
  if (bytes <= budget) return;
  std::vector<TextureMap::iterator> old;
  for (auto it = textures.begin(); it != textures.end(); ++it)
    if (own(it->second)) old.push_back(it);
  std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.lastFrame < b->second.lastFrame; });
  for (auto it : old) {
    if (bytes <= budget) break;
    forget(it);
  }
}

}  // namespace meme
