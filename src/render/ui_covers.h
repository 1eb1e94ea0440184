// What a solid widget hides of the widgets drawn before it: none of that is drawn, and a plain fill
// is drawn only around it, so a panel over a screen of cards costs about what is seen.
#pragma once

#include <cstddef>
#include <vector>

#include "core/math.h"
#include "ui/ui.h"

namespace meme {

class TextureCache;

// A solid area a widget paints, and which widget (its place in the drawing order).
struct Cover {
  size_t index;
  Rect rect;
};

// The large solid areas the widgets paint: plain opaque fills, opaque pictures and the solid middle
// of nine-slice panels; from textures already made only, so finding them makes nothing.
std::vector<Cover> Covers(const std::vector<UiNode>& nodes, const TextureCache& textures);

// What the widgets drawn after `nodes[index]` hide of it: all it may paint, or else the cover that
// hides the most of it (null for none).
struct Hidden {
  bool whole = false;
  const Cover* most = nullptr;
};
Hidden HiddenPart(const std::vector<Cover>& covers, const std::vector<UiNode>& nodes, size_t index);

}  // namespace meme
