#include "render/renderer.h"

#include <algorithm>
#include <cmath>

#include "core/i18n.h"
#include "core/log.h"
#include "core/scene.h"
#include "core/sdl_results.h"
#include "render/draw_queue.h"
#include "render/letterbox.h"
#include "render/nine_slice.h"
#include "render/output_pixels.h"
#include "render/picture_library.h"
#include "render/png_file.h"
#include "render/rendering.h"
#include "render/ui_covers.h"
#include "ui/notices.h"
#include "ui/ui.h"

namespace meme {

namespace {

// Without a graphics card, a picture this large or larger with a solid middle has the middle copied
// and only its rim blended.
constexpr int kSplitPixels = 4096;

// The size a picture is made at for a box of w × h output pixels.
PictureSize MadeSize(float w, float h) {
  return {Pixels(w, kMaxPicturePixels), Pixels(h, kMaxPicturePixels)};
}

void SetDrawColor(SDL_Renderer* r, Color c, Log& log) {
  SdlOk(SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)), log);
}

// A scene without a camera shows the night blue of the scenes' backgrounds (#16213e); the hint to turn
// the device is darker than any scene (#0b0f1e).
constexpr Color kNightBlue{0.086f, 0.129f, 0.243f, 1.f};
constexpr Color kHintDark{0.043f, 0.059f, 0.118f, 1.f};

// What every frame is drawn on: black bars around the design area in the scene's colour, or all dark
// where the hint to turn the device goes. A clear needs no shader, so a window's first frame, drawn
// before the graphics driver has compiled any, costs next to nothing where there are no bars.
// `designCovered`: solid pictures cover the design area, so that only the bars are left to paint.
void PaintBackdrop(SDL_Renderer* r, SDL_Point out, Color scene, Log& log, bool designCovered = false) {
  SdlOk(SDL_RenderSetClipRect(r, nullptr), log);
  if (Renderer::ShowsRotateHint(out.x, out.y)) {
    SetDrawColor(r, kHintDark, log);
    SdlOk(SDL_RenderClear(r), log);
    return;
  }
  if (!designCovered) {
    SetDrawColor(r, {scene.r * scene.a, scene.g * scene.a, scene.b * scene.a, 1.f}, log);  // as if over black
    SdlOk(SDL_RenderClear(r), log);
  }
  const SDL_Rect d = WindowRect(Fit(out.x, out.y), {0.f, 0.f, kDesignW, kDesignH});
  const SDL_Rect bars[] = {{0, 0, out.x, d.y},
                           {0, d.y + d.h, out.x, out.y - d.y - d.h},
                           {0, d.y, d.x, d.h},
                           {d.x + d.w, d.y, out.x - d.x - d.w, d.h}};
  SdlOk(SDL_SetRenderDrawColor(r, 0, 0, 0, 255), log);
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SdlOk(SDL_RenderFillRect(r, &bar), log);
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

// Whether a box of `covers` pixels is a picture's own size give or take a pixel each way: the box's
// edges rounded to whole pixels, not a picture shown larger or smaller.
bool NearItsOwnSize(const TextureCache::PictureTexture& t, PictureSize covers) {
  return std::abs(covers.width - t.area.w) <= 1 && std::abs(covers.height - t.area.h) <= 1;
}

// The same for a box in design pixels turned by `rotation`, against a box it must reach into.
bool Overlaps(const Rect& r, float rotation, const Rect& view) {
  return InView({r.x, r.y, r.w, r.h}, rotation, {view.x, view.y, view.w, view.h});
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

bool DrawsWithoutGraphicsCard(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// In the layout for fingers no letter is drawn under kTouchLeastTextSize.
float LeastTextSize(const Scene& scene) { return scene.touchLayout() ? kTouchLeastTextSize : 0.f; }

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, PictureLibrary& pictures, std::filesystem::path fonts, Log& log,
                   Batching batching)
    : renderer_(renderer),
      pictures_(pictures),
      log_(log),
      software_(DrawsWithoutGraphicsCard(renderer)),
      batching_(batching == Batching::Always || !software_),
      order_(!software_  ? DrawQueue::Order::BatchedAsTriangles
             : batching_ ? DrawQueue::Order::Batched
                         : DrawQueue::Order::AsGiven),
      textures_(renderer, pictures, log, software_, batching_),
      pictureCopies_(renderer, textures_, log, software_),
      text_(textures_, std::move(fonts), log),
      queue_(log) {
  // Pictures are drawn at many sizes: smooth scaling instead of blocky pixels.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SdlOk(SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND), log_);
}

Renderer::~Renderer() = default;

void Renderer::DrawBlankFrame(SDL_Renderer* renderer, Log& log) {
  PaintBackdrop(renderer, OutputSize(renderer), kNightBlue, log);
}

void Renderer::UpdateLetterbox() {
  const SDL_Point out = OutputSize(renderer_);
  outW_ = out.x, outH_ = out.y;
  const Letterbox fit = Fit(outW_, outH_);
  scale_ = fit.scale;
  origin_ = fit.origin;
  text_.SetScale(scale_);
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
    SdlOk(SDL_QueryTexture(t, nullptr, nullptr, &src.w, &src.h), log_);
  if (!(dst.w > 0.f && dst.h > 0.f) || src.w <= 0 || src.h <= 0) return;
  // Blended at no alpha it leaves every pixel as it was (a frame of an animation hidden by its alpha);
  // the software renderer would still go through each of them.
  if (look.blend == SDL_BLENDMODE_BLEND && look.mod.a == 0) return;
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
  PictureTexture* strip = software_ && a < 255 ? textures_.PlainStrip(dst.w, color) : nullptr;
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

void Renderer::Draw(Scene& scene) {
  textures_.BeginFrame();
  copies_ = 0;
  // Another scene: what the last one drew is of no more use.
  if (&scene != scene_ || scene.name() != sceneName_) {
    text_.Release();
    textures_.Release();
    scene_ = &scene;
    sceneName_ = scene.name();
  }
  text_.SetTranslations(&scene.texts());
  UpdateLetterbox();
  text_.SetLeastSize(LeastTextSize(scene));
  const Camera* camera = scene.FindObjectOfType<Camera>();
  const Color background = camera ? camera->backgroundColor : kNightBlue;
  rotateHint_ = ShowsRotateHint(outW_, outH_);
  if (rotateHint_) {
    PaintBackdrop(renderer_, {outW_, outH_}, background, log_);
    DrawRotateHint();
    queue_.Submit(renderer_, order_);
    text_.Trim();
    textures_.Trim();
    return;
  }
  const SDL_Rect design = ToWindow({0.f, 0.f, kDesignW, kDesignH});
  queue_.SetClip(&design);
  DrawWorld(scene);
  DrawUi(scene);
  // Where solid pictures (an arena's floor, the menu's background) cover the whole design area,
  // clearing it first would only be painted over: without a graphics card that is a pass over every
  // pixel.
  PaintBackdrop(renderer_, {outW_, outH_}, background, log_, software_ && queue_.PaintsOver(design));
  queue_.Submit(renderer_, order_);
  // On its own, after the rest: the queue's batches never move it under anything.
  if (const auto notice = scene.notices().current()) {
    DrawNotice(notice->text, notice->alpha);
    queue_.Submit(renderer_, order_);
  }
  SdlOk(SDL_RenderSetClipRect(renderer_, nullptr), log_);
  text_.Trim();
  textures_.Trim();
}

void Renderer::DrawUi(Scene& scene) {
  const std::vector<UiNode> nodes = LayoutUi(scene);
  const std::vector<Cover> covers = Covers(nodes, textures_);
  for (size_t i = 0; i < nodes.size(); ++i) {
    // Whatever a solid widget drawn later hides is not drawn at all, and a plain fill only around it.
    const Hidden hidden = HiddenPart(covers, nodes, i);
    if (hidden.whole) continue;
    hole_ = hidden.most ? ToWindow(hidden.most->rect) : SDL_Rect{};
    DrawNode(nodes[i]);
  }
  hole_ = {};
}

// On the dark backdrop, laid out in output pixels: the picture takes most of the width, the text sits
// below it.
void Renderer::DrawRotateHint() {
  const int side = static_cast<int>(std::min(outW_ * 0.6f, outH_ * 0.45f));
  const SDL_Rect icon{(outW_ - side) / 2, static_cast<int>(outH_ * 0.45f) - side / 2, side, side};
  if (PictureTexture* t = textures_.Texture("ui/rotate_device", {side, side})) {
    Copy(t->texture, &t->area, icon, 0.0, Tint(*t, Color::White(), 1.f));
    ++copies_;
  }
  Text label;
  label.text = N_("Поверните устройство");
  label.bold = true;
  label.outline = static_cast<int32_t>(std::lround(3.f / scale_));  // 3 output pixels
  label.wrap = true;
  label.alignment = 4;  // middle centre
  const float textPixels = std::max(14.f, outW_ * 0.065f);
  label.fontSize = textPixels / scale_;
  TextTexture* tt = text_.Render(label, Vec2{outW_ * 0.9f / scale_, 0.f});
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
  TextTexture* tt = text_.Render(label, Vec2{kWidth - 2.f * kPad, 0.f});
  if (!tt || !tt->texture) return;
  const float h = static_cast<float>(tt->h) / scale_ + 2.f * kPad;
  const Rect box{(kDesignW - kWidth) * 0.5f, kTop, kWidth, h};
  const PictureSize drawn = MadeSize(box.w * scale_, box.h * scale_);
  if (PictureTexture* panel = textures_.SlicedTexture("ui/panel", 20, drawn, scale_)) {
    CopyAtSize(*panel, box, true, 0.f, Tint(*panel, Color{0.95f, 0.45f, 0.5f, 1.f}, alpha));
    ++copies_;
  }
  const SDL_Rect at = ToWindow(box);
  Copy(tt->texture, &tt->area, SDL_Rect{at.x + (at.w - tt->w) / 2, at.y + (at.h - tt->h) / 2, tt->w, tt->h},
       0.0, Untinted(alpha));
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
    const auto [angle, flip] = Turn(*sr, pose.rotation);
    if (!InView(dst, angle, view)) continue;
    if (software_ && angle == 0.f) dst = WholePixels(dst);
    // Drawn to the size it has at rest: an animated scale does not ask for new pictures.
    const PictureSize rest = MadeSize(size.x * ppu * scale_, size.y * ppu * scale_);
    DrawSprite(*sr, {dst, angle, flip, alpha, rest, o.visual.scale == Vec2{1.f, 1.f}});
  }
}

// How far a sprite is drawn turned (degrees) and how mirrored (SDL_RendererFlip), its object drawn
// turned by `rotation`. A negative scale mirrors the picture (a hero turned to face left), and an
// animated turn is the object's own, so a mirrored object turns the mirrored way.
std::pair<float, int> Renderer::Turn(const SpriteRenderer& sr, float rotation) const {
  // Without a graphics card turning a picture costs the most of all; a round one (a portal) looks
  // the same as it is.
  if (software_ && pictures_.Round(sr.sprite.name)) return {0.f, SDL_FLIP_NONE};
  const GameObject& o = sr.gameObject();
  const Vec2 k = o.scale();
  const bool mirrorX = k.x < 0.f, mirrorY = k.y < 0.f;
  const float angle = rotation + (mirrorX != mirrorY ? -o.visual.rotation : o.visual.rotation);
  return {angle, ((sr.flipX != mirrorX) ? SDL_FLIP_HORIZONTAL : 0) |
                     ((sr.flipY != mirrorY) ? SDL_FLIP_VERTICAL : 0)};
}

void Renderer::DrawSprite(const SpriteRenderer& sr, SpritePlace at) {
  const std::string& name = sr.sprite.name;
  PictureTexture* t = textures_.Texture(name, at.rest);
  if (!t) return;
  ++copies_;
  if (!software_) {
    Copy(t->texture, &t->area, at.dst, -at.angle, Tint(*t, sr.color, at.alpha),
         static_cast<SDL_RendererFlip>(at.flip));
    return;
  }
  // Without a graphics card a fixed picture shown larger or smaller (a sky's gradient stretched over
  // the screen) is scaled once for the whole pixels it covers, and one turned, mirrored or tinted is
  // drawn from a copy made once (picture_copies.h), not every frame.
  const PictureSize covers{static_cast<int>(at.dst.w), static_cast<int>(at.dst.h)};
  if (at.angle == 0.f && at.unscaled && !NearItsOwnSize(*t, covers) && !t->plain && !pictures_.Scalable(name))
    if (PictureTexture* scaled = textures_.SlicedTexture(name, 0, covers, scale_)) t = scaled;
  const std::string key = name + '@' + std::to_string(at.rest.width) + 'x' + std::to_string(at.rest.height);
  if (at.angle != 0.f || at.flip != 0) {
    if (const PictureTexture* turned = pictureCopies_.Turned(key, *t, at.dst, at.angle, at.flip))
      Copy(turned->texture, &turned->area, at.dst, 0.0, Tint(*turned, sr.color, at.alpha));
    else
      Copy(t->texture, &t->area, at.dst, -at.angle, Tint(*t, sr.color, at.alpha),
           static_cast<SDL_RendererFlip>(at.flip));
    return;
  }
  Look look = Tint(*t, sr.color, at.alpha);
  t = pictureCopies_.Tinted(key, t, look);
  CopyCovering(*t, at.dst, look);
}

// A box in whole pixels within a pixel of the picture's size gets the picture pixel for pixel
// (scaling costs most without a graphics card), cut by a pixel or with its last column or row drawn
// once more: tiles side by side still leave no gap.
void Renderer::CopyCovering(const PictureTexture& t, const SDL_FRect& box, Look look) {
  const PictureSize covers{static_cast<int>(box.w), static_cast<int>(box.h)};
  if (!NearItsOwnSize(t, covers)) {
    Copy(t.texture, &t.area, box, 0.0, look);
    return;
  }
  const int w = std::min(t.area.w, covers.width), h = std::min(t.area.h, covers.height);
  const auto part = [&](int x, int y, int partW, int partH) {
    const SDL_Rect src{t.area.x + std::min(x, w - 1), t.area.y + std::min(y, h - 1), partW, partH};
    Copy(t.texture, &src,
         SDL_FRect{box.x + x, box.y + y, static_cast<float>(partW), static_cast<float>(partH)}, 0.0, look);
  };
  part(0, 0, w, h);
  if (covers.width > w) part(w, 0, 1, h);
  if (covers.height > h) part(0, h, w, 1);
  if (covers.width > w && covers.height > h) part(w, h, 1, 1);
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
  if (const std::optional<Color> plain = PlainColor(node, image, color, fill)) {
    if (image.fillMethod == 0)
      r.w *= fill;
    else if (image.fillMethod == 1)
      r.y += r.h * (1.f - fill), r.h *= fill;
    FillPlain(ToWindow(r), *plain, node.alpha);
    return;
  }
  DrawPicture(node, image, color, fill);
}

std::optional<Color> Renderer::PlainColor(const UiNode& node, const Image& image, Color color, float fill) {
  if (image.sprite.empty()) return color;
  if (node.rotation != 0.f || image.preserveAspect || (image.fillMethod == 2 && fill < 1.f) ||
      pictures_.Scalable(image.sprite.name))
    return std::nullopt;
  const PictureTexture* t = textures_.Texture(image.sprite.name, {});
  if (!t || !t->plain) return std::nullopt;
  const Color p = *t->plain;
  return Color{color.r * p.r, color.g * p.g, color.b * p.b, color.a * p.a};
}

void Renderer::DrawPicture(const UiNode& node, const Image& image, Color color, float fill) {
  const std::string& name = image.sprite.name;
  const Rect r = image.preserveAspect ? KeepAspect(name, node.rect) : node.rect;
  // The size it has at rest, in output pixels: an animation's scale draws the same texture larger or
  // smaller instead of asking for new pictures while it plays.
  const Vec2 animated = AnimatedScale(*node.object);
  if (animated.x < 1e-3f || animated.y < 1e-3f) return;  // shrunk to nothing
  const PictureSize rest = MadeSize(r.w / animated.x * scale_, r.h / animated.y * scale_);
  const bool atRest = std::abs(animated.x - 1.f) < 1e-4f && std::abs(animated.y - 1.f) < 1e-4f;

  const bool sliced = image.slice > 0 && fill >= 1.f;
  if (sliced) {
    if (PictureTexture* whole = textures_.SlicedTexture(name, image.slice, rest, scale_)) {
      CopyAtSize(*whole, r, atRest, node.rotation, Tint(*whole, color, node.alpha));
      return;
    }
  }
  PictureTexture* t = textures_.Texture(name, rest);
  if (!t) return;  // a missing picture was logged; draw nothing rather than a box
  if (software_ && fill >= 1.f && image.slice <= 0 && (t->w != rest.width || t->h != rest.height)) {
    // Scaled once, not every frame.
    if (PictureTexture* scaled = textures_.SlicedTexture(name, 0, rest, scale_)) t = scaled;
  }
  Look look = Tint(*t, color, node.alpha);
  if (fill >= 1.f && image.slice <= 0)
    t = pictureCopies_.Tinted(name + '@' + std::to_string(rest.width) + 'x' + std::to_string(rest.height), t,
                              look);
  if (sliced) {
    DrawSlices(*t, image.slice, r, look);
  } else if (image.fillMethod == 2 && fill < 1.f) {
    const SDL_Color col{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a * node.alpha)};
    DrawRadial(*t, r, fill, col, look.blend);
  } else {
    DrawCut(*t, r, image, fill, atRest, node.rotation, look);
  }
}

// The largest box of the picture's own shape in the middle of `r`.
Rect Renderer::KeepAspect(const std::string& sprite, Rect r) {
  if (const auto own = pictures_.Size(sprite); own && own->width > 0 && own->height > 0) {
    const float k = std::min(r.w / own->width, r.h / own->height);
    r = {r.x + (r.w - own->width * k) * 0.5f, r.y + (r.h - own->height * k) * 0.5f, own->width * k,
         own->height * k};
  }
  return r;
}

void Renderer::DrawSlices(const PictureTexture& t, int slice, const Rect& r, Look look) {
  const int s = std::min({slice, t.w / 2, t.h / 2});
  const float d = std::min({static_cast<float>(s), r.w / 2.f, r.h / 2.f});
  ForEachSlice({t.area.x, t.area.y, t.w, t.h}, s, r, d, [&](const SDL_Rect& src, const Rect& to) {
    const SDL_Rect dst = ToWindow(to);
    if (dst.w > 0 && dst.h > 0) Copy(t.texture, &src, dst, 0.0, look);
  });
  ++copies_;
}

// Radial: a fan of thin triangles clockwise from the top.
void Renderer::DrawRadial(const PictureTexture& t, const Rect& r, float fill, SDL_Color col,
                          SDL_BlendMode blend) {
  const Vec2 c = r.center();
  const int steps = std::max(2, static_cast<int>(64 * fill));
  std::vector<SDL_Vertex> v;
  // Texture coordinates within the picture's area of its texture.
  int fullW = 1, fullH = 1;
  SdlOk(SDL_QueryTexture(t.texture, nullptr, nullptr, &fullW, &fullH), log_);
  const SDL_FPoint uv0{static_cast<float>(t.area.x) / fullW, static_cast<float>(t.area.y) / fullH};
  const SDL_FPoint uvSize{static_cast<float>(t.area.w) / fullW, static_cast<float>(t.area.h) / fullH};
  auto vertex = [&](Vec2 p) {
    return SDL_Vertex{
        {WindowCoordinate(origin_.x + p.x * scale_), WindowCoordinate(origin_.y + p.y * scale_)},
        col,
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
  queue_.Triangles(t.texture, v, Look{{255, 255, 255, 255}, blend});
  ++copies_;
}

// The picture as far as the image's fill reaches: across from the left, or up from the bottom.
void Renderer::DrawCut(const PictureTexture& t, Rect r, const Image& image, float fill, bool atRest,
                       float rotation, Look look) {
  const int tw = t.w, th = t.h;
  SDL_Rect src = t.area;
  if (image.fillMethod == 0) {
    src.w = static_cast<int>(std::lround(tw * fill));
    r.w *= fill;
  } else if (image.fillMethod == 1) {
    const int cut = static_cast<int>(std::lround(th * (1.f - fill)));
    src.y += cut, src.h = th - cut;
    r.y += r.h * (1.f - fill), r.h *= fill;
  }
  if (src.w == tw && src.h == th) {
    CopyAtSize(t, r, atRest, rotation, look);
    return;
  }
  Copy(t.texture, &src, ToWindow(r), -rotation, look);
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

Renderer::ShownText Renderer::Shown(const Text& text, Vec2 size) {
  const Scene& scene = text.gameObject().scene();
  text_.SetTranslations(&scene.texts());
  text_.SetLeastSize(LeastTextSize(scene));
  return text_.Shown(text, size);
}

void Renderer::DrawText(const UiNode& node, const Text& text) {
  const Vec2 animated = AnimatedScale(*node.object);
  const Vec2 rest{node.rect.w / std::max(animated.x, 1e-3f), node.rect.h / std::max(animated.y, 1e-3f)};
  TextTexture* tt = text_.Render(text, rest);
  if (!tt || !tt->texture) return;
  const SDL_Rect box = ToWindow(node.rect);
  const int column = text.alignment % 3, row = text.alignment / 3;
  const int x = box.x + (column == 0 ? 0 : column == 1 ? (box.w - tt->w) / 2 : box.w - tt->w);
  const int y = box.y + (row == 0 ? 0 : row == 1 ? (box.h - tt->h) / 2 : box.h - tt->h);
  Copy(tt->texture, &tt->area, SDL_Rect{x, y, tt->w, tt->h}, -node.rotation, Untinted(node.alpha));
  ++copies_;
}

std::string Renderer::SavePng(const std::filesystem::path& file) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, outW_, outH_, 32, SDL_PIXELFORMAT_ARGB8888);
  std::string problem;
  if (!shot ||
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
    problem = SDL_GetError();
  else
    problem = WritePng(shot, file);
  if (!problem.empty()) log_.Line("The screenshot " + file.string() + " could not be saved: " + problem);
  SDL_FreeSurface(shot);
  return problem;
}

}  // namespace meme
