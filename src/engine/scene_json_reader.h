// A scene file's values read into a component's fields through its field list (reflection.h): each
// value checked against its field's type, names of pictures and sounds against the engine's, and
// references and bindings kept until every object of the file exists.
#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection.h"

namespace meme {

class Engine;
class RectTransform;

namespace scene_loading {

using nlohmann::json;

// What is wrong with a scene file, naming the file and the object's path.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// References and bindings are resolved once every object of the file exists.
struct PendingRef {
  RefBase* ref;
  RefTarget target;
  std::string path;
  std::string where;
};
struct PendingBinding {
  Binding* binding;
  const json* spec;  // in the scene's document, which outlives its load
  std::string where;
};
struct Pending {
  std::vector<PendingRef> refs;
  std::vector<PendingBinding> bindings;
};

// Reads a component's (or record's) fields from a JSON object, or one list element from a value.
class JsonReader final : public FieldVisitor {
 public:
  JsonReader(Engine& engine, Pending& pending, const json& value, std::string where, bool elementMode,
             FieldKind elementKind = FieldKind::Config);

  // A component's "touch" values: any field but references and bindings (the layout for fingers
  // changes how things look and where they stand, not what they are wired to), none required.
  void ForTouch() { touch_ = true; }

  // Every key of the object must have been a field.
  void CheckAllUsed(std::initializer_list<std::string_view> extra = {}) const;
  // "stretch": true, the layout that fills the parent (RectTransform::FillParent), stands for all
  // five layout fields, so it takes none of them beside it.
  void Stretch(RectTransform& rect) const;

  void Field(std::string_view name, int32_t& v) override;
  void Field(std::string_view name, float& v) override;
  void Field(std::string_view name, bool& v) override;
  void Field(std::string_view name, std::string& v) override;
  void Field(std::string_view name, Vec2& v) override;
  void Field(std::string_view name, Color& v) override;
  void Field(std::string_view name, Sprite& v) override;
  void Field(std::string_view name, AudioClip& v) override;
  void Field(std::string_view name, LayerMask& v) override;
  void Field(std::string_view name, Binding& v) override;
  void Field(std::string_view name, RefBase& v, const RefTarget& target) override;
  void Field(std::string_view name, ListView& list) override;
  void Field(std::string_view name, Reflectable& record) override;
  void Choice(std::string_view name, int32_t& v, std::span<const std::string_view> names) override;

  [[noreturn]] void Fail(std::string_view field, const std::string& message) const;
  std::string Where(std::string_view field) const;

 private:
  // The field's value in the file, or null when the file leaves it at its default. A required field
  // must be there; state is what a run computes, so the file may not set it.
  const json* Take(std::string_view name);
  float Number(std::string_view name, const json& j) const;
  std::string Text(std::string_view name, const json& j) const;
  static std::string Show(const json& j);

  Engine& engine_;
  Pending& pending_;
  const json& value_;
  std::string where_;
  bool element_;
  bool touch_ = false;
  struct Key {
    std::string_view name;  // the object's own key
    const json* value;
    bool used = false;
  };
  std::vector<Key> keys_;  // in the object's order, that of the names
};

}  // namespace scene_loading
}  // namespace meme
