#include "render/ui_covers.h"

#include <algorithm>
#include <cmath>

#include "render/output_pixels.h"
#include "render/texture_cache.h"

namespace meme {

namespace {

// The part of the design area a node may paint: its box (a label's with room to spill), in view.
Rect DrawnBounds(const UiNode& node) {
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

}  // namespace

std::vector<Cover> Covers(const std::vector<UiNode>& nodes, const TextureCache& textures) {
  using PictureTexture = TextureCache::PictureTexture;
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
      const PictureTexture* made = textures.Made(image->sprite.name);
      if (!made) continue;
      const PictureTexture& t = *made;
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

Hidden HiddenPart(const std::vector<Cover>& covers, const std::vector<UiNode>& nodes, size_t index) {
  const Rect bounds = DrawnBounds(nodes[index]);
  Hidden hidden;
  float overlap = 0.f;
  for (const Cover& c : covers) {
    if (c.index <= index) continue;
    const Rect both = c.rect.Intersect(bounds);
    if (both.w * both.h >= bounds.w * bounds.h) hidden.whole = true;
    if (both.w * both.h > overlap) hidden.most = &c, overlap = both.w * both.h;
  }
  return hidden;
}

}  // namespace meme
