// Scene files (assets/scenes/NAME.json) and the build settings file, read and checked.
//
// A scene file:
//   { "physics": { "gravity": [0, -9.81], "ignoreLayerPairs": [[8, 9]] },
//     "objects":   [ OBJECT, ... ],      the scene's own objects, in scene order
//     "templates": [ OBJECT, ... ] }     originals for Instantiate; never updated or drawn
//   OBJECT = { "name": "Hero", "tag": "Player", "layer": 0, "active": true,
//              "position": [x, y], "rotation": degrees, "scale": [sx, sy],
//              "components": [ { "type": "SpriteRenderer", "sprite": "test/hero", ... } ],
//              "children": [ OBJECT, ... ] }
// In any list of objects (objects, templates, children) an element { "include": "menu/boxes_panel" }
// stands for the objects of the part file scenes/menu/boxes_panel.json: one OBJECT or a list of
// them, which may include further parts. Part names are words of letters, digits, _ and - joined
// by "/", taken from the folder of the scene file; a part that includes itself, directly or not,
// fails the load. Paths are those of the finished scene, whichever file an object comes from.
// A reference field names an object by its path, "/Root/Child" among the scene's objects or
// "~Template/Child" among the templates; a reference to a component takes that object's first
// component of the field's type. A binding is { "target": PATH, "component": TYPE (optional),
// "op": NAME, "arg": INT (for operations that take one) or PATH (for those that take an object) }.
// A colour is "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] with each from 0 to 1. A component may carry
// "touch": { FIELD: VALUE, ..., "enabled": false } beside its fields: the values that replace them
// in the layout for fingers (Engine::touchLayout); references and bindings stay as they are.
// A field left out keeps the default of its component (or object: no tag, layer 0, active, at
// [0, 0], unrotated, scale [1, 1]); a file writes only what differs from it. A RectTransform that
// covers its parent is { "type": "RectTransform", "stretch": true } (RectTransform::FillParent),
// with no layout field beside it.
// Everything is checked: an unknown component type, field, picture, sound, operation or path, or a
// value of the wrong type, fails the load with a message naming the file and the object's path.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/secrets.h"

namespace meme {

class BakedAssets;
class Engine;
class Scene;

class SceneDocument;

// Reads and parses a scene file and every part it includes; safe to call on any thread. `label`
// names the file in messages ("scenes/menu.json"; a part's label replaces its file name) and, in
// `baked`, its compiled form, taken in place of the parse where the build compiled this text.
[[nodiscard]] std::shared_ptr<const SceneDocument> ReadSceneDocument(const std::filesystem::path& file,
                                                                     const std::string& label,
                                                                     std::string& error,
                                                                     const BakedAssets* baked = nullptr);

// The same for a scene file's text already in memory, its parts read from `partsFolder` (without
// one, an include fails).
[[nodiscard]] std::shared_ptr<const SceneDocument> ParseSceneDocument(
    const std::string& text, const std::string& label, std::string& error,
    const std::filesystem::path& partsFolder = {}, const BakedAssets* baked = nullptr);

// A scene file or part compiled for assets.bake (core/baked_assets.h): its JSON tree, each value
// after a byte that says its kind; nothing, with `error`, for a text that is not JSON.
[[nodiscard]] std::optional<std::string> CompileSceneFile(std::string_view text, std::string& error);
// The tree CompileSceneFile wrote, read back without scanning any text; nothing for bytes it did not
// write whole (damaged, cut short).
[[nodiscard]] std::optional<nlohmann::json> ReadCompiledSceneFile(std::string_view compiled);

// Builds the scene's objects and components and brings them to life. Null, with `error` set, when
// anything in the file is wrong.
[[nodiscard]] std::unique_ptr<Scene> BuildScene(Engine& engine, const std::string& name,
                                                const SceneDocument& document, std::string& error);

// Build settings: a flat JSON object of names to texts (store addresses, community page …) or to
// arrays of texts (the promo codes' hashes).
class Settings {
 public:
  // The promo codes: one hash entry per slot, in slot order, of one salt and cost (services/secrets.h).
  static constexpr const char* kPromoCodes = "promoCodes";
  static constexpr size_t kPromoCodeCount = 13;

  // What cannot be used is left out, with `error` saying why: a list that holds something other than
  // texts, or a promo code list that is not one (an empty list, like an absent one, holds no codes).
  // A missing file holds no settings: the defaults.
  [[nodiscard]] static Settings Read(const std::filesystem::path& file, std::string& error);
  // What keeps these settings from running the game, empty when nothing does (also in Read's
  // `error`): a file that is there but cannot be read, text that is not JSON (at which byte), anything
  // but one object, a setting the game reads holding a value of another type (naming it).
  const std::string& fault() const { return fault_; }
  std::string Get(const std::string& key) const;
  // The texts of an array entry, in order; empty when absent or not an array of texts.
  std::vector<std::string> GetList(const std::string& key) const;
  // Empty when the build has no promo codes or its list was refused.
  const SecretList& promoCodes() const { return promoCodes_; }

 private:
  std::map<std::string, std::string> values_;
  std::map<std::string, std::vector<std::string>> lists_;
  SecretList promoCodes_;
  std::string fault_;
};

}  // namespace meme
