#include "render/renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "core/log.h"
#include "core/scene.h"
#include "render/draw_queue.h"
#include "render/picture_library.h"
#include "render/rendering.h"
#include "ui/notices.h"
#include "ui/rich_text.h"
#include "ui/ui.h"

namespace meme {

namespace {

constexpr float kDesignW = 1280.f, kDesignH = 720.f;
// Texts not drawn for a tenth of a second go (a score that changes every frame leaves a trail of old
// ones, a list scrolled fast a trail of names), and past the soft limit every text not drawn this frame.
constexpr size_t kTextCacheSoftLimit = 128;
constexpr uint64_t kTextUnusedFrames = 6;
// A large picture not drawn for two seconds lets its texture go.
constexpr uint64_t kPictureUnusedFrames = 120;
// Without a graphics card, a picture this large or larger with a solid middle has the middle copied
// and only its rim blended.
constexpr int kSplitPixels = 4096;
// A label shows at most this many characters, and a picture made for a label or drawn to size is
// never larger than this many pixels either way: a text or a box of any size costs a bounded picture.
constexpr size_t kMaxLabelCharacters = 4096;
constexpr int kMaxPicturePixels = 4096;
// Window coordinates are kept within this, whatever the layout computed (an anchor of 1e9).
constexpr float kMaxWindowCoordinate = 1 << 24;

float WindowCoordinate(float v) {
  return std::isfinite(v) ? std::clamp(v, -kMaxWindowCoordinate, kMaxWindowCoordinate) : 0.f;
}

// A length in whole output pixels, between 0 and `most`.
int Pixels(float v, int most) {
  return static_cast<int>(std::lround(std::clamp(WindowCoordinate(v), 0.f, static_cast<float>(most))));
}

// The size a picture is made at for a box of w × h output pixels.
PictureSize MadeSize(float w, float h) { return {Pixels(w, kMaxPicturePixels), Pixels(h, kMaxPicturePixels)}; }

int LineSkip(TTF_Font* font, float spacing) {
  return static_cast<int>(static_cast<float>(TTF_FontLineSkip(font)) *
                          std::clamp(WindowCoordinate(spacing), 0.f, 16.f));
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

void SetDrawColor(SDL_Renderer* r, Color c, float alpha = 1.f) {
  SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha));
}

// A scene without a camera shows the night blue of the scenes' backgrounds (#16213e); the hint to turn
// the device is darker than any scene (#0b0f1e).
constexpr Color kNightBlue{0.086f, 0.129f, 0.243f, 1.f};
constexpr Color kHintDark{0.043f, 0.059f, 0.118f, 1.f};

// The design area scaled to fit the output, and where its top left corner lands.
struct Letterbox {
  float scale = 1.f;
  Vec2 origin;
};

Letterbox Fit(int outW, int outH) {
  const float scale = std::min(outW / kDesignW, outH / kDesignH);
  return {scale, {(outW - kDesignW * scale) * 0.5f, (outH - kDesignH * scale) * 0.5f}};
}

SDL_Rect WindowRect(const Letterbox& fit, const Rect& r) {
  const auto at = [](float v) { return static_cast<int>(std::lround(WindowCoordinate(v))); };
  const int x0 = at(fit.origin.x + r.x * fit.scale), y0 = at(fit.origin.y + r.y * fit.scale);
  const int x1 = at(fit.origin.x + (r.x + r.w) * fit.scale), y1 = at(fit.origin.y + (r.y + r.h) * fit.scale);
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Point OutputSize(SDL_Renderer* r) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return {1280, 720};
  return {w, h};
}

// What every frame is drawn on: black bars around the design area in the scene's colour, or all dark
// where the hint to turn the device goes. A clear needs no shader, so a window's first frame, drawn
// before the graphics driver has compiled any, costs next to nothing where there are no bars.
void PaintBackdrop(SDL_Renderer* r, SDL_Point out, Color scene) {
  SDL_RenderSetClipRect(r, nullptr);
  if (Renderer::ShowsRotateHint(out.x, out.y)) {
    SetDrawColor(r, kHintDark);
    SDL_RenderClear(r);
    return;
  }
  SetDrawColor(r, {scene.r * scene.a, scene.g * scene.a, scene.b * scene.a, 1.f});  // as if over black
  SDL_RenderClear(r);
  const SDL_Rect d = WindowRect(Fit(out.x, out.y), {0.f, 0.f, kDesignW, kDesignH});
  const SDL_Rect bars[] = {{0, 0, out.x, d.y},
                           {0, d.y + d.h, out.x, out.y - d.y - d.h},
                           {0, d.y, d.x, d.h},
                           {d.x + d.w, d.y, out.x - d.x - d.w, d.h}};
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(r, &bar);
}

// The software renderer cuts a copy's place and its size to whole pixels each on its own, so that two
// pictures side by side at fractions of a pixel (tiles of a ground) leave a column of no pixels
// between them. Rounding the edges instead rounds the edge two pictures share the same way for both.
SDL_FRect WholePixels(const SDL_FRect& r) {
  const float x0 = std::round(r.x), y0 = std::round(r.y);
  return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

// Whether a rectangle turned by `angle` degrees about its centre reaches into the view.
bool InView(const SDL_FRect& r, float angle, const SDL_FRect& view) {
  const float w = std::abs(r.w), h = std::abs(r.h);
  // Turned, it stays within the circle through its corners.
  const float halfW = angle == 0.f ? w * 0.5f : std::hypot(w, h) * 0.5f;
  const float halfH = angle == 0.f ? h * 0.5f : halfW;
  const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
  return cx + halfW > view.x && cx - halfW < view.x + view.w && cy + halfH > view.y &&
         cy - halfH < view.y + view.h;
}

// How far in from the edges every pixel is opaque: a panel's rounded corners leave the rest solid.
int OpaqueInset(const Picture& p) {
  int inset = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (UnpackRgba(p.pixels[static_cast<size_t>(y) * p.width + x])[3] != 255)
        inset = std::max(inset, std::min({x, y, p.width - 1 - x, p.height - 1 - y}) + 1);
  return inset;
}

// The same for a box in design pixels turned by `rotation`, against a box it must reach into.
bool Overlaps(const Rect& r, float rotation, const Rect& view) {
  return InView({r.x, r.y, r.w, r.h}, rotation, {view.x, view.y, view.w, view.h});
}

// Nine pieces of a picture: corners keep their size, edges stretch one way, the middle both ways.
// The picture's `area` of its texture is cut `s` pixels in from each edge, and `to` `d` in from its
// edges; fn(source, target) is called for each piece that has pixels on both sides.
template <class Fn>
void ForEachSlice(const SDL_Rect& area, int s, const Rect& to, float d, Fn&& fn) {
  const int sx[4] = {area.x, area.x + s, area.x + area.w - s, area.x + area.w};
  const int sy[4] = {area.y, area.y + s, area.y + area.h - s, area.y + area.h};
  const float dx[4] = {to.x, to.x + d, to.x + to.w - d, to.x + to.w};
  const float dy[4] = {to.y, to.y + d, to.y + to.h - d, to.y + to.h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const SDL_Rect source{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      const Rect target{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (source.w > 0 && source.h > 0 && target.w > 0.f && target.h > 0.f) fn(source, target);
    }
}

// How much the animations of an object and its parents scale it now.
Vec2 AnimatedScale(const GameObject& object) {
  Vec2 animated{1.f, 1.f};
  for (const GameObject* o = &object; o; o = o->parent()) {
    animated.x *= std::abs(o->visual.scale.x);
    animated.y *= std::abs(o->visual.scale.y);
  }
  return animated;
}

// The largest n from lo to hi for which ok(n) holds, where it holds for lo and, once it fails, fails
// for every larger n.
template <class Ok>
int LargestThat(int lo, int hi, Ok&& ok) {
  while (lo < hi) {
    const int mid = lo + (hi - lo + 1) / 2;
    if (ok(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

// The first `kept` characters of the runs, without the spaces they end in ("Иван…", not "Иван …"),
// and a "…" after them. `runs` holds at least one run.
std::vector<TextRun> CutRuns(const std::vector<TextRun>& runs, size_t kept) {
  std::vector<TextRun> cut;
  for (const TextRun& run : runs) {
    if (kept == 0) break;
    cut.push_back({Utf8Truncate(run.text, kept), run.color, run.size});
    kept -= Utf8Length(cut.back().text);
  }
  while (!cut.empty()) {
    std::string& text = cut.back().text;
    text.erase(text.find_last_not_of(" \n") + 1);
    if (!text.empty()) break;
    cut.pop_back();
  }
  if (cut.empty()) cut.push_back({"", runs.front().color, runs.front().size});
  cut.back().text += "…";
  return cut;
}

// The outline's width in output pixels: the label's picture is that much larger on every side.
int OutlinePixels(const Text& text, float scale) {
  return static_cast<int>(std::ceil(std::clamp(WindowCoordinate(text.outline * scale), 0.f, 64.f)));
}

// The width a label's lines break at, in output pixels.
int WrapWidth(const Text& text, Vec2 box, float scale) {
  return text.wrap ? std::max(1, Pixels(box.x * scale, 1 << 24)) : 1 << 30;
}

// The room a fitted label's text has, in output pixels: its box less the outline, in the whole pixels
// that the box covers wherever it is placed.
SDL_Point Room(const Text& text, Vec2 box, float scale) {
  const auto whole = [](float v) { return static_cast<int>(std::clamp(WindowCoordinate(v), 0.f, 1e7f)); };
  const int pad = OutlinePixels(text, scale);
  return {whole(box.x * scale) - 2 * pad, whole(box.y * scale) - 2 * pad};
}

}  // namespace

// A label's text laid out in lines, in output pixels.
struct TextLayout {
  // A run's words that share a line.
  struct Piece {
    std::string text;
    Color color;
    int pixels;  // the font's size
    int x = 0, w = 0, line = 0;
  };
  struct Line {
    int width = 0, ascent = 0, height = 0, top = 0;
  };
  float fontSize = 0.f;  // the label's size it is laid out at, in design pixels
  std::vector<Piece> pieces;
  std::vector<Line> lines;
  int width = 0, height = 0;  // without the outline
  bool drawable = true;       // false when no font could be had
  bool Fits(SDL_Point room) const { return width <= room.x && height <= room.y; }
};

Renderer::Renderer(SDL_Renderer* renderer, PictureLibrary& pictures, std::filesystem::path fonts, Log& log,
                   Batching batching)
    : renderer_(renderer),
      pictures_(pictures),
      fonts_(std::move(fonts)),
      log_(log),
      atlas_(renderer, kAtlasPageSize, kAtlasPages) {
  // Pictures are drawn at many sizes: smooth scaling instead of blocky pixels.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (!TTF_WasInit() && TTF_Init() != 0)
    log_.Line(std::string("Text drawing is unavailable: ") + TTF_GetError());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  batching_ = batching == Batching::Always || !software_;
  order_ = !software_   ? DrawQueue::Order::BatchedAsTriangles
           : batching_ ? DrawQueue::Order::Batched
                       : DrawQueue::Order::AsGiven;
}

Renderer::~Renderer() {
  ReleaseTextures();
  for (const Typeface& face : faces_)
    if (face.font) TTF_CloseFont(face.font);
}

void Renderer::DrawBlankFrame(SDL_Renderer* renderer) {
  PaintBackdrop(renderer, OutputSize(renderer), kNightBlue);
}

void Renderer::UpdateLetterbox() {
  const SDL_Point out = OutputSize(renderer_);
  outW_ = out.x, outH_ = out.y;
  const Letterbox fit = Fit(outW_, outH_);
  scale_ = fit.scale;
  origin_ = fit.origin;
}

Vec2 Renderer::WindowToDesign(Vec2 window) const { return (window - origin_) / scale_; }

SDL_Rect Renderer::ToWindow(const Rect& r) const { return WindowRect({scale_, origin_}, r); }

// The target is cut to the area around the output first, and the source with it: a picture stretched
// over a huge rectangle never makes the renderer scale it at that size (SDL's software renderer
// scales a turned picture into a surface of the target's size before turning it).
void Renderer::Copy(SDL_Texture* t, const SDL_Rect* source, SDL_FRect dst, double angle, Look look,
                    SDL_RendererFlip flip) {
  SDL_Rect src{0, 0, 0, 0};
  if (source)
    src = *source;
  else
    SDL_QueryTexture(t, nullptr, nullptr, &src.w, &src.h);
  if (!(dst.w > 0.f && dst.h > 0.f) || src.w <= 0 || src.h <= 0) return;
  const float margin = static_cast<float>(std::max(outW_, outH_));
  const float x0 = std::max(dst.x, -margin), x1 = std::min(dst.x + dst.w, static_cast<float>(outW_) + margin);
  const float y0 = std::max(dst.y, -margin), y1 = std::min(dst.y + dst.h, static_cast<float>(outH_) + margin);
  if (!(x1 > x0 && y1 > y0)) return;
  if (x0 != dst.x || x1 != dst.x + dst.w || y0 != dst.y || y1 != dst.y + dst.h) {
    // The share of the source each edge keeps; a mirrored picture keeps the other side's share.
    float left = (x0 - dst.x) / dst.w, right = (dst.x + dst.w - x1) / dst.w;
    float top = (y0 - dst.y) / dst.h, bottom = (dst.y + dst.h - y1) / dst.h;
    if (flip & SDL_FLIP_HORIZONTAL) std::swap(left, right);
    if (flip & SDL_FLIP_VERTICAL) std::swap(top, bottom);
    const auto cut = [](int from, int size, float head, float tail, int& outFrom, int& outSize) {
      const int a = from + static_cast<int>(std::floor(head * static_cast<float>(size)));
      const int b = from + size - static_cast<int>(std::floor(tail * static_cast<float>(size)));
      outFrom = std::clamp(a, from, from + size - 1);
      outSize = std::max(1, b - outFrom);
    };
    cut(src.x, src.w, left, right, src.x, src.w);
    cut(src.y, src.h, top, bottom, src.y, src.h);
    dst = {x0, y0, x1 - x0, y1 - y0};
  }
  queue_.Copy(t, src, dst, angle, look, flip);
}

void Renderer::Copy(SDL_Texture* t, const SDL_Rect* source, const SDL_Rect& dst, double angle, Look look) {
  Copy(t, source,
       SDL_FRect{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                 static_cast<float>(dst.h)},
       angle, look);
}

Renderer::Look Renderer::Tint(const PictureTexture& t, Color c, float alpha) const {
  const uint8_t a = Byte(c.a * alpha);
  // Copying instead of blending saves much only without a graphics card; with one, a change of
  // blending between two pictures costs the driver more than blending them.
  return {{Byte(c.r), Byte(c.g), Byte(c.b), a},
          software_ && a == 255 && t.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND};
}

// A label keeps its own colours.
Renderer::Look Renderer::Untinted(float alpha) { return {{255, 255, 255, Byte(alpha)}, SDL_BLENDMODE_BLEND}; }

Renderer::PictureTexture* Renderer::Texture(const std::string& sprite, PictureSize drawn) {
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

Renderer::PictureTexture* Renderer::Upload(const std::string& key, const std::string& sprite,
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
Renderer::PictureTexture* Renderer::SlicedTexture(const std::string& sprite, int slice, PictureSize drawn) {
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
  entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    drawn.width, drawn.height);
  if (!entry.texture) {
    targetsWork_ = false;
    return nullptr;
  }
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip{};
  SDL_RenderGetClipRect(renderer_, &clip);
  SDL_SetRenderTarget(renderer_, entry.texture);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Copied, not blended: the pieces' own alpha goes into the texture.
  SDL_SetTextureBlendMode(source->texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(source->texture, 255);
  const int tw = source->w, th = source->h, s = std::min({slice, tw / 2, th / 2});
  // Every piece in whole pixels: the software renderer cuts a piece's place and size to whole pixels
  // each on its own, so pieces at fractions of a pixel leave a seam of no pixels between them.
  const float d =
      std::min({std::round(s * scale_), std::floor(drawn.width / 2.f), std::floor(drawn.height / 2.f)});
  const float W = static_cast<float>(drawn.width), H = static_cast<float>(drawn.height);
  ForEachSlice({source->area.x, source->area.y, tw, th}, s, {0.f, 0.f, W, H}, d,
               [&](const SDL_Rect& src, const Rect& to) {
                 const SDL_FRect dst{to.x, to.y, to.w, to.h};
                 SDL_RenderCopyF(renderer_, source->texture, &src, &dst);
               });
  SDL_SetRenderTarget(renderer_, before);
  SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&clip) ? nullptr : &clip);
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  // The solid part of the source stays solid, scaled as the corners are (or as the whole picture
  // is), less a pixel that smooth scaling blends with its neighbour.
  if (source->opaqueInset > 0 && (s == 0 || source->opaqueInset <= s)) {
    const float k = s == 0 ? std::max(W / static_cast<float>(tw), H / static_cast<float>(th)) : d / static_cast<float>(s);
    entry.opaqueInset = static_cast<int>(std::ceil(static_cast<float>(source->opaqueInset) * k)) + 1;
  }
  textureBytes_ += OwnBytes(entry);
  return &textures_.insert_or_assign(key, entry).first->second;
}

// A rectangle of one colour. Without a graphics card a translucent fill is blended pixel by pixel
// at a slow pace; a strip of the colour without an alpha channel, copied at a constant alpha, goes
// through SDL's fast blitter.
void Renderer::FillPlain(const SDL_Rect& dst, Color color, float alpha) {
  ++copies_;
  const uint8_t a = Byte(color.a * alpha);
  if (a == 0 || dst.w <= 0 || dst.h <= 0) return;
  // Around what a solid widget drawn later covers: above, below, left and right of it.
  SDL_Rect hole{};
  if (!SDL_IntersectRect(&dst, &hole_, &hole)) {
    FillRect(dst, color, alpha);
    return;
  }
  const SDL_Rect parts[4] = {{dst.x, dst.y, dst.w, hole.y - dst.y},
                             {dst.x, hole.y + hole.h, dst.w, dst.y + dst.h - hole.y - hole.h},
                             {dst.x, hole.y, hole.x - dst.x, hole.h},
                             {hole.x + hole.w, hole.y, dst.x + dst.w - hole.x - hole.w, hole.h}};
  for (const SDL_Rect& part : parts)
    if (part.w > 0 && part.h > 0) FillRect(part, color, alpha);
}

void Renderer::FillRect(const SDL_Rect& dst, Color color, float alpha) {
  const uint8_t a = Byte(color.a * alpha);
  PictureTexture* strip = software_ && a < 255 ? PlainStrip(dst.w, color) : nullptr;
  if (!strip) {
    queue_.Fill({static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                 static_cast<float>(dst.h)},
                {Byte(color.r), Byte(color.g), Byte(color.b), a});
    return;
  }
  for (int y = 0; y < dst.h; y += strip->h) {
    const int h = std::min(strip->h, dst.h - y);
    const SDL_Rect src{0, 0, dst.w, h}, to{dst.x, dst.y + y, dst.w, h};
    Copy(strip->texture, &src, to, 0.0, Look{{255, 255, 255, a}, SDL_BLENDMODE_BLEND});
  }
}

Renderer::PictureTexture* Renderer::PlainStrip(int width, Color color) {
  constexpr int kStripHeight = 32;
  const uint32_t rgb = uint32_t{Byte(color.r)} << 16 | uint32_t{Byte(color.g)} << 8 | Byte(color.b);
  const std::string key = "#plain" + std::to_string(rgb) + '@' + std::to_string(width);
  if (auto it = textures_.find(key); it != textures_.end()) {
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
    SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    textureBytes_ += OwnBytes(entry);
  }
  PictureTexture& kept = textures_.insert_or_assign(key, entry).first->second;
  return kept.texture ? &kept : nullptr;
}

Renderer::Placed Renderer::Place(SDL_Surface* pixels, const std::string& key, bool text) {
  Placed placed;
  std::vector<uint32_t> gone;
  const auto on = batching_ ? atlas_.Add(pixels, frame_, gone) : std::nullopt;
  // Pieces pushed out for it are made again when next drawn.
  for (uint32_t piece : gone) {
    const auto owner = pieceOwners_.find(piece);
    if (owner == pieceOwners_.end()) continue;
    if (owner->second.first)
      texts_.erase(owner->second.second);
    else
      textures_.erase(owner->second.second);
    pieceOwners_.erase(owner);
  }
  if (on) {
    placed.texture = on->texture, placed.area = on->area, placed.piece = on->piece;
    pieceOwners_[on->piece] = {text, key};
    return placed;
  }
  placed.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
  if (!placed.texture) return placed;
  SDL_SetTextureBlendMode(placed.texture, SDL_BLENDMODE_BLEND);
  placed.area = {0, 0, pixels->w, pixels->h};
  return placed;
}

size_t Renderer::OwnBytes(const Placed& placed) {
  if (placed.piece != 0 || !placed.texture) return 0;  // a piece of the atlas counts with its page
  return static_cast<size_t>(placed.area.w) * static_cast<size_t>(placed.area.h) * 4;
}

void Renderer::Destroy(const Placed& placed) {
  if (placed.piece != 0) {
    atlas_.Remove(placed.piece);
    pieceOwners_.erase(placed.piece);
  } else if (placed.texture) {
    SDL_DestroyTexture(placed.texture);
  }
}

void Renderer::ReleaseTextures() {
  for (auto& [key, t] : textures_) Destroy(t);
  textures_.clear();
  textureBytes_ = 0;
  for (auto& [key, t] : texts_) Destroy(t);
  texts_.clear();
  atlas_.Clear();
  pieceOwners_.clear();
}

// Pictures with a texture of their own (the large ones) go when they were not drawn for a while
// (a panel lies over them), and over the budget the ones drawn longest ago; none that this frame
// drew. Pieces of the atlas give way to new ones there.
void Renderer::TrimTextures() {
  const auto own = [&](const PictureTexture& t) { return t.piece == 0 && t.texture && t.lastFrame != frame_; };
  const auto forget = [&](auto it) {
    textureBytes_ -= OwnBytes(it->second);
    Destroy(it->second);
    return textures_.erase(it);
  };
  for (auto it = textures_.begin(); it != textures_.end();)
    it = own(it->second) && it->second.lastFrame + kPictureUnusedFrames < frame_ ? forget(it) : std::next(it);
  if (textureBytes_ <= kTextureBudget) return;
  std::vector<std::map<std::string, PictureTexture, std::less<>>::iterator> old;
  for (auto it = textures_.begin(); it != textures_.end(); ++it)
    if (own(it->second)) old.push_back(it);
  std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.lastFrame < b->second.lastFrame; });
  for (auto it : old) {
    if (textureBytes_ <= kTextureBudget) break;
    forget(it);
  }
}

// One font of each weight, set to the size wanted before each use: a font opened for every size
// keeps its own copy of the font's tables, and labels are laid out only when they change.
TTF_Font* Renderer::Font(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 4, 400);
  Typeface& face = faces_[bold ? 1 : 0];
  if (!face.font && !face.tried) {
    face.tried = true;
    const std::filesystem::path file = fonts_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    // Through SDL's file layer, which also reads the font from inside an Android app.
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    face.font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    face.size = pixelSize;
    if (!face.font && !fontWarned_) {
      log_.Line("The font " + file.string() + " could not be opened: " + TTF_GetError());
      fontWarned_ = true;
    }
  }
  if (face.font && face.size != pixelSize && TTF_SetFontSize(face.font, pixelSize) == 0) face.size = pixelSize;
  return face.font;
}

void Renderer::Draw(Scene& scene) {
  ++frame_;
  madePixels_ = 0;
  copies_ = 0;
  // Another scene: what the last one drew is of no more use.
  if (&scene != scene_ || scene.name() != sceneName_) {
    ReleaseTextures();
    scene_ = &scene;
    sceneName_ = scene.name();
  }
  UpdateLetterbox();
  const Camera* camera = scene.FindObjectOfType<Camera>();
  PaintBackdrop(renderer_, {outW_, outH_}, camera ? camera->backgroundColor : kNightBlue);
  rotateHint_ = ShowsRotateHint(outW_, outH_);
  if (rotateHint_) {
    DrawRotateHint();
    queue_.Submit(renderer_, order_);
    TrimTextCache();
    TrimTextures();
    return;
  }
  const SDL_Rect design = ToWindow({0.f, 0.f, kDesignW, kDesignH});
  queue_.SetClip(&design);
  DrawWorld(scene);
  const std::vector<UiNode> nodes = LayoutUi(scene);
  const std::vector<Cover> covers = Covers(nodes);
  for (size_t i = 0; i < nodes.size(); ++i) {
    // Whatever a solid widget drawn later hides is not drawn at all, and a plain fill only around it.
    const Rect bounds = DrawnBounds(nodes[i]);
    const Cover* above = nullptr;
    float overlap = 0.f;
    bool hidden = false;
    for (const Cover& c : covers) {
      if (c.index <= i) continue;
      const Rect both = c.rect.Intersect(bounds);
      if (both.w * both.h >= bounds.w * bounds.h) hidden = true;
      if (both.w * both.h > overlap) above = &c, overlap = both.w * both.h;
    }
    if (hidden) continue;
    hole_ = above ? ToWindow(above->rect) : SDL_Rect{};
    DrawNode(nodes[i]);
  }
  hole_ = {};
  queue_.Submit(renderer_, order_);
  // On its own, after the rest: the queue's batches never move it under anything.
  if (const auto notice = scene.notices().current()) {
    DrawNotice(notice->text, notice->alpha);
    queue_.Submit(renderer_, order_);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  TrimTextCache();
  TrimTextures();
}

// On the dark backdrop, laid out in output pixels: the picture takes most of the width, the text sits
// below it.
void Renderer::DrawRotateHint() {
  const int side = static_cast<int>(std::min(outW_ * 0.6f, outH_ * 0.45f));
  const SDL_Rect icon{(outW_ - side) / 2, static_cast<int>(outH_ * 0.45f) - side / 2, side, side};
  if (PictureTexture* t = Texture("ui/rotate_device", {side, side})) {
    Copy(t->texture, &t->area, icon, 0.0, Tint(*t, Color::White(), 1.f));
    ++copies_;
  }
  Text label;
  label.text = "Поверните устройство";
  label.bold = true;
  label.outline = static_cast<int32_t>(std::lround(3.f / scale_));  // 3 output pixels
  label.wrap = true;
  label.alignment = 4;  // middle centre
  const float textPixels = std::max(14.f, outW_ * 0.065f);
  label.fontSize = textPixels / scale_;
  TextTexture* tt = RenderText(label, Vec2{outW_ * 0.9f / scale_, 0.f});
  if (!tt || !tt->texture) return;
  const SDL_Rect dst{(outW_ - tt->w) / 2, icon.y + icon.h + static_cast<int>(textPixels * 0.4f), tt->w,
                     tt->h};
  Copy(tt->texture, &tt->area, dst, 0.0, Untinted(1.f));
  ++copies_;
}

void Renderer::DrawNotice(const std::string& text, float alpha) {
  constexpr float kWidth = 980.f, kPad = 18.f, kTop = 12.f;
  queue_.SetClip(nullptr);
  Text label;
  label.text = text;
  label.richText = false;
  label.bold = true;
  label.fontSize = 21.f;
  label.outline = 2;
  label.alignment = 4;  // middle centre
  TextTexture* tt = RenderText(label, Vec2{kWidth - 2.f * kPad, 0.f});
  if (!tt || !tt->texture) return;
  const float h = static_cast<float>(tt->h) / scale_ + 2.f * kPad;
  const Rect box{(kDesignW - kWidth) * 0.5f, kTop, kWidth, h};
  const PictureSize drawn = MadeSize(box.w * scale_, box.h * scale_);
  if (PictureTexture* panel = SlicedTexture("ui/panel", 20, drawn)) {
    CopyAtSize(*panel, box, true, 0.f, Tint(*panel, Color{0.95f, 0.45f, 0.5f, 1.f}, alpha));
    ++copies_;
  }
  const SDL_Rect at = ToWindow(box);
  Copy(tt->texture, &tt->area,
       SDL_Rect{at.x + (at.w - tt->w) / 2, at.y + (at.h - tt->h) / 2, tt->w, tt->h}, 0.0, Untinted(alpha));
  ++copies_;
}

void Renderer::DrawWorld(Scene& scene) {
  const Camera* camera = scene.FindObjectOfType<Camera>();
  if (!camera) return;
  std::vector<SpriteRenderer*> sprites = scene.FindObjectsOfType<SpriteRenderer>();
  std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  const float ppu = camera->pixelsPerUnit();
  const SDL_FRect view{origin_.x, origin_.y, kDesignW * scale_, kDesignH * scale_};
  // Moving things are drawn between physics steps (PoseToDraw); so is a camera that moves with them.
  const Vec2 cameraGlide = PoseToDraw(camera->gameObject()).position - camera->gameObject().position();
  for (SpriteRenderer* sr : sprites) {
    if (!sr->enabled || sr->sprite.name.empty()) continue;
    const GameObject& o = sr->gameObject();
    const Vec2 size = sr->WorldSize();
    // An animation moves and fades what it animates together with its children (a held gun bobs
    // with its hero); its scale and turn stay the object's own.
    Vec2 offset = o.visual.offset;
    float alpha = o.visual.alpha;
    for (const GameObject* up = o.parent(); up; up = up->parent()) {
      offset += up->visual.offset;
      alpha *= up->visual.alpha;
    }
    if (sr->fadeWithParent && o.parent())
      if (const SpriteRenderer* body = o.parent()->GetComponent<SpriteRenderer>()) alpha *= body->color.a;
    const DrawnPose pose = PoseToDraw(o);
    const Vec2 c = camera->WorldToDesign(pose.position + offset - cameraGlide);
    const float w = size.x * o.visual.scale.x * ppu, h = size.y * o.visual.scale.y * ppu;
    SDL_FRect dst{WindowCoordinate(origin_.x + (c.x - w * 0.5f) * scale_),
                  WindowCoordinate(origin_.y + (c.y - h * 0.5f) * scale_), WindowCoordinate(w * scale_),
                  WindowCoordinate(h * scale_)};
    // A negative scale mirrors the picture (a hero turned to face left), and an animated turn is
    // the object's own, so a mirrored object turns the mirrored way.
    const Vec2 k = o.scale();
    const bool mirrorX = k.x < 0.f, mirrorY = k.y < 0.f;
    const float angle = pose.rotation + (mirrorX != mirrorY ? -o.visual.rotation : o.visual.rotation);
    if (!InView(dst, angle, view)) continue;
    if (software_ && angle == 0.f) dst = WholePixels(dst);
    // Drawn to the size it has at rest: an animated scale does not ask for new pictures.
    const PictureSize rest = MadeSize(size.x * ppu * scale_, size.y * ppu * scale_);
    PictureTexture* t = Texture(sr->sprite.name, rest);
    if (!t) continue;
    const Look look = Tint(*t, sr->color, alpha);
    const int flip =
        ((sr->flipX != mirrorX) ? SDL_FLIP_HORIZONTAL : 0) | ((sr->flipY != mirrorY) ? SDL_FLIP_VERTICAL : 0);
    Copy(t->texture, &t->area, dst, -angle, look, static_cast<SDL_RendererFlip>(flip));
    ++copies_;
  }
}

// The part of the design area a node may paint: its box (a label's with room to spill), in view.
Rect Renderer::DrawnBounds(const UiNode& node) const {
  Rect r = node.rect;
  if (const Text* text = node.object->GetComponent<Text>(); text && text->enabled)
    r = {r.x - r.w, r.y - r.h, r.w * 3.f, r.h * 3.f};
  if (node.rotation != 0.f) {
    const float half = std::hypot(r.w, r.h) * 0.5f;
    const Vec2 c = r.center();
    r = {c.x - half, c.y - half, 2.f * half, 2.f * half};
  }
  return r.Intersect(node.clip).Intersect({0.f, 0.f, kDesignW, kDesignH});
}

// The large solid areas the widgets paint: plain opaque fills, opaque pictures and the solid middle
// of nine-slice panels; from textures already made only, so finding them makes nothing.
std::vector<Renderer::Cover> Renderer::Covers(const std::vector<UiNode>& nodes) const {
  constexpr float kMinSide = 64.f;  // smaller ones hide too little to be worth the checks
  std::vector<Cover> covers;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const UiNode& node = nodes[i];
    const Image* image = node.object->GetComponent<Image>();
    if (!image || !image->enabled || node.rotation != 0.f || Byte(node.alpha) != 255 ||
        Byte(image->color.a) != 255 || image->fillAmount() < 1.f || image->preserveAspect)
      continue;
    if (const Button* b = node.object->GetComponent<Button>();
        b && !b->interactable && Byte(b->disabledTint.a) != 255)
      continue;
    Rect r = node.rect;
    if (!image->sprite.empty()) {
      const auto it = textures_.find(image->sprite.name);
      if (it == textures_.end() || !it->second.texture) continue;
      const PictureTexture& t = it->second;
      if (t.plain ? Byte(t.plain->a) != 255 : image->slice <= 0 ? !t.opaque : false) continue;
      if (image->slice > 0 && !t.plain) {
        // Scaling blends the pieces' edges with their neighbours: one pixel more in.
        const int sl = std::min({image->slice, t.w / 2, t.h / 2});
        if (sl < t.opaqueInset + 1) continue;
        const float d = std::min({static_cast<float>(sl), r.w / 2.f, r.h / 2.f});
        r = {r.x + d, r.y + d, r.w - 2.f * d, r.h - 2.f * d};
      }
    }
    // A pixel in from every side: rounding to whole pixels never uncovers anything.
    r = Rect{r.x + 1.f, r.y + 1.f, r.w - 2.f, r.h - 2.f}.Intersect(node.clip);
    if (r.w >= kMinSide && r.h >= kMinSide) covers.push_back({i, r});
  }
  return covers;
}

void Renderer::DrawNode(const UiNode& node) {
  // What lies outside its scroll viewport or the design area is not drawn at all.
  const Rect seen = node.clip.Intersect({0.f, 0.f, kDesignW, kDesignH});
  if (seen.w <= 0.f || seen.h <= 0.f) return;
  const SDL_Rect clip = ToWindow(node.clip);
  queue_.SetClip(&clip);
  if (const Image* image = node.object->GetComponent<Image>(); image && image->enabled)
    DrawImage(node, *image);
  if (const Text* text = node.object->GetComponent<Text>(); text && text->enabled) {
    // A label may spill a little past its box; one box's size all round is room enough.
    const Rect& r = node.rect;
    if (Overlaps({r.x - r.w, r.y - r.h, r.w * 3.f, r.h * 3.f}, node.rotation, seen)) DrawText(node, *text);
  }
}

void Renderer::DrawImage(const UiNode& node, const Image& image) {
  Color color = image.color;
  if (const Button* b = node.object->GetComponent<Button>(); b && !b->interactable) {
    color = {color.r * b->disabledTint.r, color.g * b->disabledTint.g, color.b * b->disabledTint.b,
             color.a * b->disabledTint.a};
  }
  const float fill = image.fillAmount();
  if (fill <= 0.f) return;
  Rect r = node.rect;
  if (!Overlaps(r, node.rotation, node.clip.Intersect({0.f, 0.f, kDesignW, kDesignH}))) return;
  std::optional<Color> plain;
  if (image.sprite.empty()) {
    plain = color;
  } else if (node.rotation == 0.f && !image.preserveAspect && (image.fillMethod != 2 || fill >= 1.f) &&
             !pictures_.Scalable(image.sprite.name)) {
    if (const PictureTexture* t = Texture(image.sprite.name, {}); t && t->plain) {
      const Color p = *t->plain;
      plain = Color{color.r * p.r, color.g * p.g, color.b * p.b, color.a * p.a};
    }
  }
  if (plain) {
    if (image.fillMethod == 0)
      r.w *= fill;
    else if (image.fillMethod == 1)
      r.y += r.h * (1.f - fill), r.h *= fill;
    FillPlain(ToWindow(r), *plain, node.alpha);
    return;
  }
  const std::string& name = image.sprite.name;
  if (image.preserveAspect) {
    if (const auto own = pictures_.Size(name); own && own->width > 0 && own->height > 0) {
      const float k = std::min(r.w / own->width, r.h / own->height);
      r = {r.x + (r.w - own->width * k) * 0.5f, r.y + (r.h - own->height * k) * 0.5f, own->width * k,
           own->height * k};
    }
  }
  // The size it has at rest, in output pixels: an animation's scale draws the same texture larger or
  // smaller instead of asking for new pictures while it plays.
  const Vec2 animated = AnimatedScale(*node.object);
  if (animated.x < 1e-3f || animated.y < 1e-3f) return;  // shrunk to nothing
  const PictureSize rest = MadeSize(r.w / animated.x * scale_, r.h / animated.y * scale_);
  const bool atRest = std::abs(animated.x - 1.f) < 1e-4f && std::abs(animated.y - 1.f) < 1e-4f;

  if (image.slice > 0 && fill >= 1.f) {
    if (PictureTexture* whole = SlicedTexture(name, image.slice, rest)) {
      CopyAtSize(*whole, r, atRest, node.rotation, Tint(*whole, color, node.alpha));
      return;
    }
  }
  PictureTexture* t = Texture(name, rest);
  if (!t) return;  // a missing picture was logged; draw nothing rather than a box
  if (software_ && fill >= 1.f && image.slice <= 0 && (t->w != rest.width || t->h != rest.height)) {
    // Scaled once, not every frame.
    if (PictureTexture* scaled = SlicedTexture(name, 0, rest)) t = scaled;
  }
  const Look look = Tint(*t, color, node.alpha);
  const int tw = t->w, th = t->h;
  if (image.slice > 0 && fill >= 1.f) {
    const int s = std::min({image.slice, tw / 2, th / 2});
    const float d = std::min({static_cast<float>(s), r.w / 2.f, r.h / 2.f});
    ForEachSlice({t->area.x, t->area.y, tw, th}, s, r, d, [&](const SDL_Rect& src, const Rect& to) {
      const SDL_Rect dst = ToWindow(to);
      if (dst.w > 0 && dst.h > 0) Copy(t->texture, &src, dst, 0.0, look);
    });
    ++copies_;
    return;
  }
  if (image.fillMethod == 2 && fill < 1.f) {
    // Radial: a fan of thin triangles clockwise from the top.
    const Vec2 c = r.center();
    const int steps = std::max(2, static_cast<int>(64 * fill));
    std::vector<SDL_Vertex> v;
    const SDL_Color col{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a * node.alpha)};
    // Texture coordinates within the picture's area of its texture.
    int fullW = 1, fullH = 1;
    SDL_QueryTexture(t->texture, nullptr, nullptr, &fullW, &fullH);
    const SDL_FPoint uv0{static_cast<float>(t->area.x) / fullW, static_cast<float>(t->area.y) / fullH};
    const SDL_FPoint uvSize{static_cast<float>(t->area.w) / fullW, static_cast<float>(t->area.h) / fullH};
    auto vertex = [&](Vec2 p) {
      return SDL_Vertex{
          {WindowCoordinate(origin_.x + p.x * scale_), WindowCoordinate(origin_.y + p.y * scale_)}, col,
          {uv0.x + (p.x - r.x) / r.w * uvSize.x, uv0.y + (p.y - r.y) / r.h * uvSize.y}};
    };
    for (int i = 0; i < steps; ++i) {
      const float a0 = fill * 6.2831853f * i / steps, a1 = fill * 6.2831853f * (i + 1) / steps;
      const float k = std::max(r.w, r.h);  // past the edge; the texture coordinates clip it
      auto edge = [&](float a) {
        Vec2 p{c.x + std::sin(a) * k, c.y - std::cos(a) * k};
        return Vec2{std::clamp(p.x, r.x, r.x + r.w), std::clamp(p.y, r.y, r.y + r.h)};
      };
      v.push_back(vertex(c));
      v.push_back(vertex(edge(a0)));
      v.push_back(vertex(edge(a1)));
    }
    queue_.Triangles(t->texture, v, Look{{255, 255, 255, 255}, look.blend});
    ++copies_;
    return;
  }
  SDL_Rect src = t->area;
  if (image.fillMethod == 0) {
    src.w = static_cast<int>(std::lround(tw * fill));
    r.w *= fill;
  } else if (image.fillMethod == 1) {
    const int cut = static_cast<int>(std::lround(th * (1.f - fill)));
    src.y += cut, src.h = th - cut;
    r.y += r.h * (1.f - fill), r.h *= fill;
  }
  if (src.w == tw && src.h == th) {
    CopyAtSize(*t, r, atRest, node.rotation, look);
    return;
  }
  Copy(t->texture, &src, ToWindow(r), -node.rotation, look);
  ++copies_;
}

// A texture made for this size is copied pixel for pixel (no scaling, which costs most where there
// is no graphics card): rounding the box to whole pixels may differ from it by one.
void Renderer::CopyAtSize(const PictureTexture& t, const Rect& r, bool atRest, float rotation, Look look) {
  SDL_Rect dst = ToWindow(r);
  if (atRest && std::abs(dst.w - t.w) <= 1 && std::abs(dst.h - t.h) <= 1) dst.w = t.w, dst.h = t.h;
  ++copies_;
  // Without a graphics card blending costs every pixel, copying far less: a panel's solid middle is
  // copied and only its rim (the rounded corners and the edges between them) blended.
  const int in = t.opaqueInset, w = t.area.w, h = t.area.h;
  if (software_ && rotation == 0.f && dst.w == w && dst.h == h && look.blend == SDL_BLENDMODE_BLEND &&
      look.mod.a == 255 && in > 0 && w > 2 * in && h > 2 * in && w * h >= kSplitPixels) {
    const int x = t.area.x, y = t.area.y;
    const auto part = [&](int px, int py, int pw, int ph, SDL_BlendMode blend) {
      const SDL_Rect src{x + px, y + py, pw, ph};
      Copy(t.texture, &src, SDL_Rect{dst.x + px, dst.y + py, pw, ph}, 0.0, Look{look.mod, blend});
    };
    part(in, in, w - 2 * in, h - 2 * in, SDL_BLENDMODE_NONE);
    part(0, 0, w, in, SDL_BLENDMODE_BLEND);
    part(0, h - in, w, in, SDL_BLENDMODE_BLEND);
    part(0, in, in, h - 2 * in, SDL_BLENDMODE_BLEND);
    part(w - in, in, in, h - 2 * in, SDL_BLENDMODE_BLEND);
    return;
  }
  Copy(t.texture, &t.area, dst, -rotation, look);
}

void Renderer::DrawText(const UiNode& node, const Text& text) {
  const Vec2 animated = AnimatedScale(*node.object);
  const Vec2 rest{node.rect.w / std::max(animated.x, 1e-3f), node.rect.h / std::max(animated.y, 1e-3f)};
  TextTexture* tt = RenderText(text, rest);
  if (!tt || !tt->texture) return;
  const SDL_Rect box = ToWindow(node.rect);
  const int column = text.alignment % 3, row = text.alignment / 3;
  const int x = box.x + (column == 0 ? 0 : column == 1 ? (box.w - tt->w) / 2 : box.w - tt->w);
  const int y = box.y + (row == 0 ? 0 : row == 1 ? (box.h - tt->h) / 2 : box.h - tt->h);
  Copy(tt->texture, &tt->area, SDL_Rect{x, y, tt->w, tt->h}, -node.rotation, Untinted(node.alpha));
  ++copies_;
}

Renderer::TextTexture* Renderer::RenderText(const Text& text, Vec2 box) {
  if (text.text.empty()) return nullptr;
  const std::string shown = Utf8Truncate(text.text, kMaxLabelCharacters);
  std::string key = shown + '\x1f' + std::to_string(text.fontSize) + text.color.ToHex() +
                    std::to_string(text.bold) + std::to_string(text.richText) +
                    std::to_string(text.alignment) + std::to_string(WrapWidth(text, box, scale_)) +
                    std::to_string(scale_) + std::to_string(text.markupScale) + std::to_string(text.outline) +
                    std::to_string(text.lineSpacing);
  if (text.minFontSize > 0.f) {
    // A fitted label is laid out for its box: another box may shrink or cut it otherwise.
    const auto [w, h] = Room(text, box, scale_);
    key += '~' + std::to_string(text.minFontSize) + '@' + std::to_string(w) + 'x' + std::to_string(h);
  }
  auto [it, inserted] = texts_.try_emplace(key);
  TextTexture& entry = it->second;
  entry.lastFrame = frame_;
  if (!inserted) {
    atlas_.Touch(entry.piece, frame_);
    return &entry;
  }
  const TextLayout layout = LayOutLabel(shown, text, box);
  if (!layout.drawable) return nullptr;
  if (layout.width <= 0 || layout.height <= 0) return &entry;
  SDL_Surface* canvas = PaintText(layout, text);
  if (!canvas) return &entry;
  static_cast<Placed&>(entry) = Place(canvas, key, true);
  entry.w = canvas->w;
  entry.h = canvas->h;
  SDL_FreeSurface(canvas);
  return &entry;
}

Renderer::ShownText Renderer::Shown(const Text& text, Vec2 size) {
  const TextLayout layout = LayOutLabel(Utf8Truncate(text.text, kMaxLabelCharacters), text, size);
  const float pad = 2.f * static_cast<float>(OutlinePixels(text, scale_));
  ShownText shown{"", layout.fontSize,
                  Vec2{static_cast<float>(layout.width) + pad, static_cast<float>(layout.height) + pad} / scale_};
  for (const TextLayout::Piece& p : layout.pieces) shown.text += p.text;
  return shown;
}

// The label's text laid out for its box: as it is, or fitted to the box.
TextLayout Renderer::LayOutLabel(const std::string& shown, const Text& text, Vec2 box) {
  const std::vector<TextRun> runs = ParseRichText(shown, text.color, text.fontSize, text.richText);
  const int wrapWidth = WrapWidth(text, box, scale_);
  if (text.minFontSize > 0.f && !runs.empty()) return FitText(runs, text, wrapWidth, Room(text, box, scale_));
  return LayOutText(runs, text, text.fontSize, wrapWidth);
}

// Lays the runs out word by word into lines that break at `wrapWidth`, the label's own size drawn
// at `fontSize` and its markup's sizes in proportion.
TextLayout Renderer::LayOutText(const std::vector<TextRun>& runs, const Text& text, float fontSize,
                                int wrapWidth) {
  TextLayout layout;
  layout.fontSize = fontSize;
  const float shrink = text.fontSize > 0.f ? fontSize / text.fontSize : 1.f;
  layout.lines.emplace_back();
  for (const TextRun& run : runs) {
    const float size = (run.size == text.fontSize ? run.size : run.size * text.markupScale) * shrink;
    const int pixels = Pixels(size * scale_, 10'000);
    TTF_Font* font = Font(pixels, text.bold);
    if (!font) {
      layout.drawable = false;
      return layout;
    }
    size_t i = 0;
    while (i < run.text.size()) {
      if (run.text[i] == '\n') {
        layout.lines.emplace_back();
        ++i;
        continue;
      }
      size_t end = run.text.find_first_of(" \n", i);
      if (end != std::string::npos && run.text[end] == ' ') end = run.text.find_first_not_of(' ', end);
      if (end == std::string::npos) end = run.text.size();
      const std::string word = run.text.substr(i, end - i);
      i = end;
      int w = 0, h = 0;
      TTF_SizeUTF8(font, word.c_str(), &w, &h);
      if (layout.lines.back().width > 0 && layout.lines.back().width + w > wrapWidth)
        layout.lines.emplace_back();
      TextLayout::Line& line = layout.lines.back();
      layout.pieces.push_back(
          {word, run.color, pixels, line.width, w, static_cast<int>(layout.lines.size()) - 1});
      line.width += w;
      line.ascent = std::max(line.ascent, TTF_FontAscent(font));
      line.height = std::max(line.height, LineSkip(font, text.lineSpacing));
    }
  }
  // Empty lines keep the height of the label's own size.
  TTF_Font* baseFont = Font(Pixels(fontSize * scale_, 10'000), text.bold);
  const int baseSkip = baseFont ? LineSkip(baseFont, text.lineSpacing) : 0;
  for (TextLayout::Line& line : layout.lines) {
    if (line.height == 0) line.height = baseSkip, line.ascent = baseSkip * 3 / 4;
    line.top = layout.height;
    layout.height += line.height;
    layout.width = std::max(layout.width, line.width);
  }
  return layout;
}

// A text too large for the room is drawn at the largest size, in whole output pixels, from the
// label's own down to its floor, at which it fits; past the floor it is cut.
TextLayout Renderer::FitText(const std::vector<TextRun>& runs, const Text& text, int wrapWidth,
                             SDL_Point room) {
  TextLayout whole = LayOutText(runs, text, text.fontSize, wrapWidth);
  if (whole.Fits(room)) return whole;
  const auto at = [&](int pixels) { return LayOutText(runs, text, pixels / scale_, wrapWidth); };
  const int most = Pixels(text.fontSize * scale_, 10'000);
  const int least = std::clamp(Pixels(text.minFontSize * scale_, 10'000), 1, std::max(1, most));
  if (!at(least).Fits(room)) return CutText(runs, text, least / scale_, wrapWidth, room);
  return at(LargestThat(least, most - 1, [&](int pixels) { return at(pixels).Fits(room); }));
}

// As many of the text's first characters as fit the room before a "…".
TextLayout Renderer::CutText(const std::vector<TextRun>& runs, const Text& text, float fontSize,
                             int wrapWidth, SDL_Point room) {
  const auto cut = [&](int kept) {
    return LayOutText(CutRuns(runs, static_cast<size_t>(kept)), text, fontSize, wrapWidth);
  };
  int characters = 0;  // no more than a label shows
  for (const TextRun& run : runs) characters += static_cast<int>(Utf8Length(run.text));
  return cut(LargestThat(0, std::max(0, characters - 1), [&](int kept) { return cut(kept).Fits(room); }));
}

// The laid-out text drawn into a picture of its own size and the outline's, or null.
SDL_Surface* Renderer::PaintText(const TextLayout& layout, const Text& text) {
  const int pad = OutlinePixels(text, scale_);
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, std::min(layout.width + 2 * pad, kMaxPicturePixels),
                                                       std::min(layout.height + 2 * pad, kMaxPicturePixels),
                                                       32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return nullptr;
  SDL_FillRect(canvas, nullptr, 0);
  const int column = text.alignment % 3;
  for (const TextLayout::Piece& p : layout.pieces) {
    if (p.text.find_first_not_of(' ') == std::string::npos) continue;
    const TextLayout::Line& line = layout.lines[p.line];
    const int shift = column == 0   ? 0
                      : column == 1 ? (layout.width - line.width) / 2
                                    : layout.width - line.width;
    const int x = pad + shift + p.x;
    TTF_Font* font = Font(p.pixels, text.bold);
    const int y = pad + line.top + line.ascent - TTF_FontAscent(font);
    if (pad > 0) {
      TTF_SetFontOutline(font, pad);
      const SDL_Color oc{Byte(text.outlineColor.r), Byte(text.outlineColor.g), Byte(text.outlineColor.b),
                         Byte(text.outlineColor.a)};
      if (SDL_Surface* o = TTF_RenderUTF8_Blended(font, p.text.c_str(), oc)) {
        SDL_Rect at{x - pad, y - pad, o->w, o->h};
        SDL_SetSurfaceBlendMode(o, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(o, nullptr, canvas, &at);
        SDL_FreeSurface(o);
      }
      TTF_SetFontOutline(font, 0);
    }
    const SDL_Color c{Byte(p.color.r), Byte(p.color.g), Byte(p.color.b), Byte(p.color.a)};
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, p.text.c_str(), c)) {
      SDL_Rect at{x, y, s->w, s->h};
      // Pieces never overlap: copying keeps the glyphs' own alpha, blending would darken their rims.
      SDL_SetSurfaceBlendMode(s, pad > 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, nullptr, canvas, &at);
      SDL_FreeSurface(s);
    }
  }
  return canvas;
}

void Renderer::TrimTextCache() {
  const uint64_t keepFrom = texts_.size() > kTextCacheSoftLimit
                                ? frame_
                                : (frame_ > kTextUnusedFrames ? frame_ - kTextUnusedFrames : 0);
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.lastFrame < keepFrom) {
      Destroy(it->second);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {

// SDL_image writes a PNG without looking at what each write returned, so a full disk went
// unnoticed: the picture is made in memory and then written to its file with every error seen.
size_t AppendWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
  return count;
}
size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
Sint64 SizeWritten(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
Sint64 TellOnly(SDL_RWops* rw, Sint64 offset, int whence) {
  return offset == 0 && whence != RW_SEEK_SET ? SizeWritten(rw) : -1;
}
int FreeOnClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool EncodePng(SDL_Surface* picture, std::string& png) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->size = SizeWritten;
  rw->seek = TellOnly;
  rw->read = ReadNothing;
  rw->write = AppendWrite;
  rw->close = FreeOnClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &png;
  return IMG_SavePNG_RW(picture, rw, 1) == 0;
}

// Empty when the whole of `bytes` is in `file`, else why not.
std::string WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
  errno = 0;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out.fail()) return {};
  return errno ? std::strerror(errno) : "the file could not be written";
}

}  // namespace

std::string Renderer::SavePng(const std::filesystem::path& file) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, outW_, outH_, 32, SDL_PIXELFORMAT_ARGB8888);
  std::string png, problem;
  if (!shot ||
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0 ||
      !EncodePng(shot, png))
    problem = SDL_GetError();
  else
    problem = WriteWhole(file, png);
  if (!problem.empty()) log_.Line("The screenshot " + file.string() + " could not be saved: " + problem);
  SDL_FreeSurface(shot);
  return problem;
}

}  // namespace meme
