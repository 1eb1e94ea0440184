/*
 * Walks the laid-out UI once and fills two JSON lists: controls with their layout size, labels
 * with the size their letters are drawn at.
 */
#include "app/web_ui_sizes.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "render/renderer.h"
#include "ui/ui.h"

namespace meme {

std::string UiSizesJson(Scene& scene, Renderer& renderer) {
  nlohmann::json controls = nlohmann::json::array(), texts = nlohmann::json::array();
  for (const UiNode& node : LayoutUi(scene)) {
    const GameObject& o = *node.object;
    if (o.GetComponent<Button>() || o.GetComponent<InputField>())
      controls.push_back({{"path", scene.PathOf(o)}, {"w", node.rect.w}, {"h", node.rect.h}});
    const Text* text = o.GetComponent<Text>();
    // Disabled labels and those with nothing but spaces or newlines are left out.
    if (!text || !text->enabled || text->text.find_first_not_of(" \n") == std::string::npos) continue;
    const Renderer::ShownText shown = renderer.Shown(*text, {node.rect.w, node.rect.h});
    texts.push_back({{"path", scene.PathOf(o)}, {"text", shown.text}, {"size", shown.leastSize}});
  }
  // The replace handler swaps invalid UTF-8 for a substitute character where dump would otherwise
  // throw; -1 keeps the JSON on one line.
  return nlohmann::json{{"touch", scene.engine().touchLayout()}, {"controls", controls}, {"texts", texts}}
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace meme
