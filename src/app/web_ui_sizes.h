// What a phone's test reads of the screen: every control and label shown now, as laid out and
// drawn, so that it can tell how big they are on the page.
#pragma once

#include <string>

namespace meme {

class Renderer;
class Scene;

// {"touch": true, "controls": [{"path", "w", "h"}…], "texts": [{"path", "text", "size"}…]}: the
// scene's layout for fingers or not, each shown button and text field with its size, each shown
// label with text and the smallest size its letters are drawn at, all in design pixels.
std::string UiSizesJson(Scene& scene, Renderer& renderer);

}  // namespace meme
