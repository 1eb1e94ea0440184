// The scene files write only what differs from the defaults: no component field (nor an object's own
// field, nor a physics setting) holds the value it would have if left out, a RectTransform that
// covers its parent says so with "stretch": true, and a component's "touch" values hold nothing it
// holds off touch as well. The defaults are those of default-constructed components, read through
// reflection, so a default changed in code is followed here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "test_world.h"

namespace meme::testing {
namespace {

using nlohmann::json;

// Reads both spellings of a colour, so "#ffffff" and [1, 1, 1, 1] each match a white default.
// Anything else gives nullopt, which compares unequal to every Color and so is not reported as a
// default.
std::optional<Color> ColorOf(const json& j) {
  if (j.is_string()) return Color::FromHex(j.get<std::string>());
  if (!j.is_array() || j.size() != 4) return std::nullopt;
  // The types are checked first because get<float>() throws on a value that is not a number.
  for (const json& c : j)
    if (!c.is_number()) return std::nullopt;
  return Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

// The file's numbers are narrowed to float before the comparison. As a double, -9.81 differs from
// the float -9.81f, and a default written that way would be missed.
bool SameVec2(const json& j, Vec2 v) {
  return j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number() && j[0].get<float>() == v.x &&
         j[1].get<float>() == v.y;
}

// Visits a default-constructed component (or record) and names each field that `written` (the
// file's object for it) sets to that field's value. On one element of a list it only tells whether
// the element is the default's (`same`), or for a record looks inside it.
class DefaultsFinder final : public FieldVisitor {
 public:
  // `written` and `found` are kept by reference, so both must outlive the finder. This constructor
  // leaves the mode at Fields, where `written` is the object that holds the fields.
  DefaultsFinder(const json& written, std::string where, std::vector<std::string>& found)
      : written_(written), where_(std::move(where)), found_(found) {}

  void Field(std::string_view name, int32_t& v) override {
    // Compared as 64-bit, so a number too large for int32_t cannot wrap round to the default.
    Check(name, [&](const json& j) { return j.is_number_integer() && j.get<int64_t>() == v; });
  }
  void Field(std::string_view name, float& v) override {
    // is_number() also accepts integers, so a 0 in the file matches 0.f.
    Check(name, [&](const json& j) { return j.is_number() && j.get<float>() == v; });
  }
  void Field(std::string_view name, bool& v) override {
    Check(name, [&](const json& j) { return j.is_boolean() && j.get<bool>() == v; });
  }
  void Field(std::string_view name, std::string& v) override {
    Check(name, [&](const json& j) { return j.is_string() && j.get<std::string>() == v; });
  }
  void Field(std::string_view name, Vec2& v) override {
    Check(name, [&](const json& j) { return SameVec2(j, v); });
  }
  void Field(std::string_view name, Color& v) override {
    Check(name, [&](const json& j) { return ColorOf(j) == v; });
  }
  void Field(std::string_view name, Sprite& v) override {
    Check(name, [&](const json& j) { return j.is_string() && j.get<std::string>() == v.name; });
  }
  void Field(std::string_view name, AudioClip& v) override {
    Check(name, [&](const json& j) { return j.is_string() && j.get<std::string>() == v.name; });
  }
  // A mask is written as one unsigned number or as a list of layers that are combined: [0, 3]
  // gives 1 | 8 = 9, the same mask as the number 9.
  void Field(std::string_view name, LayerMask& v) override {
    Check(name, [&](const json& j) {
      if (j.is_number_unsigned()) return j.get<uint64_t>() == v.bits;
      if (!j.is_array()) return false;
      uint32_t bits = 0;
      // `& 31` keeps the shift below the width of uint32_t, since shifting by 32 or more is
      // undefined.
      for (const json& layer : j) bits |= layer.is_number_integer() ? 1u << (layer.get<int>() & 31) : 0u;
      return bits == v.bits;
    });
  }
  void Field(std::string_view name, Binding&) override {
    Check(name, [](const json&) { return false; });  // a written binding always names its target
  }
  void Field(std::string_view name, RefBase& v, const RefTarget&) override {
    Check(name, [&](const json& j) { return j.is_null() && v.IsNull(); });
  }
  // The file holds the choice's name and the component its index, so the index is turned into a
  // name before comparing.
  void Choice(std::string_view name, int32_t& v, std::span<const std::string_view> names) override {
    Check(name, [&](const json& j) {
      return j.is_string() && j.get<std::string>() == names[static_cast<size_t>(v)];
    });
  }
  // First the whole list is compared with the default one, and if equal it is reported once. An
  // empty list against an empty default has equal sizes and nothing to loop over, so it counts as
  // the same. If they differ, the second loop looks inside the elements.
  void Field(std::string_view name, ListView& list) override {
    const json* j = Written(name);
    if (!j || !j->is_array()) return;
    bool same = j->size() == list.size();
    for (size_t i = 0; same && i < j->size(); ++i) {
      // In Compare mode the element itself is the written value. `same_` starts false, so an
      // element that no check matches counts as different and ends the loop.
      DefaultsFinder element((*j)[i], where_, found_, Mode::Compare);
      list.VisitElement(i, name, element);
      same = element.same_;
    }
    if (same || mode_ == Mode::Compare) {
      if (same) Report(name);
      return;
    }
    // Records in the list: each one's fields against those of a new element.
    list.resize(j->size());
    // A plain value inside a list cannot be left out, so Inside mode reports nothing for it and
    // only descends into records. The index goes into the path: the first state of an Animator
    // gives "field states[0]: field duration".
    for (size_t i = 0; i < j->size(); ++i) {
      DefaultsFinder element((*j)[i], Where(name) + "[" + std::to_string(i) + "]", found_, Mode::Inside);
      list.VisitElement(i, name, element);
    }
  }
  void Field(std::string_view name, Reflectable& record) override {
    const json* j = Written(name);
    // In Compare mode a record leaves `same_` false, so a list holding records is taken as
    // different and its records are then searched field by field.
    if (mode_ == Mode::Compare || !j || !j->is_object()) return;
    // Back to Fields mode for the record's own fields, which is how lists and records nested in it
    // are reached as well.
    DefaultsFinder inside(*j, Where(name), found_);
    record.VisitFields(inside);
    // A record written as {} changes nothing and is reported. As an element of a list it is not,
    // because there it adds an element; Report drops it in Inside mode.
    if (j->empty()) Report(name);
  }

 private:
  // Fields: `written_` is an object, values are looked up by name and defaults reported. Compare:
  // `written_` is one list element and the answer goes to `same_`. Inside: `written_` is a list
  // element searched only if it is a record.
  enum class Mode { Fields, Compare, Inside };
  DefaultsFinder(const json& written, std::string where, std::vector<std::string>& found, Mode mode)
      : written_(written), where_(std::move(where)), found_(found), mode_(mode) {}

  // Null only in Fields mode, when the file leaves the field out. The other modes return the
  // element whatever the name, which is why Check can dereference it in Compare mode without a
  // test.
  const json* Written(std::string_view name) const {
    if (mode_ != Mode::Fields) return &written_;
    auto it = written_.find(std::string(name));
    return it == written_.end() ? nullptr : &*it;
  }
  std::string Where(std::string_view name) const {
    return mode_ == Mode::Fields ? where_ + ": field " + std::string(name) : where_;
  }
  template <class Same>
  void Check(std::string_view name, Same&& same) {
    const json* j = Written(name);
    if (mode_ == Mode::Compare)
      same_ = same(*j);
    else if (mode_ == Mode::Fields && j && same(*j))
      Report(name);
  }
  void Report(std::string_view name) {
    if (mode_ == Mode::Compare)
      same_ = true;
    else if (mode_ == Mode::Fields)
      found_.push_back(Where(name) + " is its default");
  }

  const json& written_;
  std::string where_;
  std::vector<std::string>& found_;
  Mode mode_ = Mode::Fields;
  // Set in Compare mode only, and read by the finder that is walking the list.
  bool same_ = false;
};

// An object's own fields as the loader reads them when they are left out.
struct ObjectDefaults : Reflectable {
  MEME_RECORD(ObjectDefaults)
  MEME_CONFIG(std::string, tag);
  MEME_CONFIG(int32_t, layer) = 0;
  MEME_CONFIG(bool, active) = true;
  MEME_CONFIG(Vec2, position);
  MEME_CONFIG(float, rotation) = 0.f;
  MEME_CONFIG(Vec2, scale) = {1.f, 1.f};
  // The int32_t element type plays no part: only emptiness matters. A filled list differs in size
  // from the empty default, and its elements are then visited in Inside mode, where plain values
  // report nothing. DefaultsInFile walks the real components and children itself.
  MEME_CONFIG(std::vector<int32_t>, components);  // an empty list: no components
  MEME_CONFIG(std::vector<int32_t>, children);
};

struct PhysicsDefaults : Reflectable {
  // Gravity is taken from a default PhysicsSettings rather than repeated here, so the two cannot
  // drift apart.
  MEME_RECORD(PhysicsDefaults)
  MEME_CONFIG(Vec2, gravity) = PhysicsSettings{}.gravity;
  MEME_CONFIG(std::vector<int32_t>, ignoreLayerPairs);  // an empty list: no pair
};

// A RectTransform written out field by field that covers its parent, which "stretch" says shorter.
bool WritesTheStretch(const json& spec) {
  // The short form is already in use, so there is nothing to suggest.
  if (spec.contains("stretch")) return false;
  const RectTransform defaults;
  RectTransform stretched;
  // FillParent supplies the layout to compare with, so the test follows it if it changes.
  stretched.FillParent();
  const std::pair<const char*, Vec2 RectTransform::*> layout[] = {
      {"anchorMin", &RectTransform::anchorMin},
      {"anchorMax", &RectTransform::anchorMax},
      {"pivot", &RectTransform::pivot},
      {"anchoredPosition", &RectTransform::anchoredPosition},
      {"sizeDelta", &RectTransform::sizeDelta}};
  // A field left out counts with its default value, so a partial spec is recognised too. All five
  // must match: anchors [0, 0] and [1, 1] with sizeDelta [0, 0] are reported, but with sizeDelta
  // [-16, -16] the rect leaves a margin and stays written out.
  for (const auto& [name, field] : layout) {
    const auto it = spec.find(name);
    if (!SameVec2(it == spec.end() ? json::array({(defaults.*field).x, (defaults.*field).y}) : *it,
                  stretched.*field))
      return false;
  }
  return true;
}

// Names the defaults written in one file (a scene, a part or a template), by file, object path
// within the file, component and field.
class DefaultsInFile {
 public:
  // The registry and the result list are kept by reference and must outlive this object.
  DefaultsInFile(const ComponentRegistry& types, std::string label, std::vector<std::string>& found)
      : types_(types), label_(std::move(label)), found_(found) {}

  void File(const json& root) {
    // Arrays have to be handled first: contains() is false for them, so the next test would take
    // the list for a single object.
    if (root.is_array()) return Objects(root, "");
    // With none of the three scene sections the root is itself one object, as in a template's
    // file. A root with only "physics" still counts as a scene.
    if (!root.contains("objects") && !root.contains("templates") && !root.contains("physics"))
      return Object(root, "");
    if (auto physics = root.find("physics"); physics != root.end()) {
      PhysicsDefaults defaults;
      DefaultsFinder finder(*physics, label_ + ": physics", found_);
      defaults.VisitFields(finder);
    }
    for (const char* section : {"objects", "templates"})
      if (auto it = root.find(section); it != root.end()) Objects(*it, "");
  }

 private:
  void Objects(const json& list, const std::string& parent) {
    // An include entry only points to another file and has no fields of its own to compare.
    for (const json& spec : list)
      if (!spec.contains("include")) Object(spec, parent);
  }

  void Object(const json& spec, const std::string& parent) {
    // The path grows with each level, so child B of A is "/A/B". An object without a name shows as
    // "?".
    const std::string path = parent + "/" + spec.value("name", "?");
    const std::string where = label_ + ": " + path;
    ObjectDefaults defaults;
    DefaultsFinder finder(spec, where, found_);
    defaults.VisitFields(finder);
    for (const json& c : spec.value("components", json::array())) Component(c, where);
    Objects(spec.value("children", json::array()), path);
  }

  void Component(const json& spec, const std::string& object) {
    const std::string type = spec.value("type", "");
    const std::string where = object + ": component " + type;
    const ComponentType* t = types_.Find(type);
    // An unknown type has no defaults to compare with. It is added to the findings so that the
    // test fails instead of passing over it.
    if (!t) {
      found_.push_back(where + " is no component type");
      return;
    }
    std::unique_ptr<meme::Component> defaults = t->create();
    DefaultsFinder finder(spec, where, found_);
    t->visitFields(*defaults, finder);
    // The fallback is the opposite of the default, so a missing field cannot match. With a default
    // of true, leaving it out reads as false and is fine, while a written true is reported.
    if (spec.value("enabled", !defaults->enabled) == defaults->enabled)
      found_.push_back(where + ": field enabled is its default");
    if (type == "RectTransform" && WritesTheStretch(spec))
      found_.push_back(where + " covers its parent: write \"stretch\": true instead");
    if (auto touch = spec.find("touch"); touch != spec.end() && touch->is_object())
      Touch(*t, spec, *touch, where);
  }

  // A touch value that the component holds off touch as well (written beside it, or its default)
  // changes nothing.
  void Touch(const ComponentType& t, const json& spec, const json& touch, const std::string& component) {
    const std::string where = component + ": touch";
    // Collects the touch values with no counterpart beside them, as only these replace a default.
    // With "text" and "fontSize": 16 written beside, a touch of fontSize 16 and bold false reports
    // the first as its value off touch and the second as its default.
    json unwritten = json::object();
    for (const auto& [key, value] : touch.items()) {
      // A touch value that differs from the one beside it is not compared with the default: 22 on
      // touch over 40 off touch is needed, even where 22 is the default.
      if (auto own = spec.find(key); own == spec.end())
        unwritten[key] = value;
      else if (*own == value)
        found_.push_back(where + ": field " + key + " is its value off touch");
    }
    std::unique_ptr<meme::Component> defaults = t.create();
    DefaultsFinder finder(unwritten, where, found_);
    t.visitFields(*defaults, finder);
    // If "enabled" also stands beside the touch values it is not in `unwritten`, so the fallback
    // applies and it is not reported twice.
    if (unwritten.value("enabled", !defaults->enabled) == defaults->enabled)
      found_.push_back(where + ": field enabled is its default");
  }

  const ComponentRegistry& types_;
  std::string label_;
  std::vector<std::string>& found_;
};

// Both sets are needed: a component from either one would otherwise be reported as no component
// type.
ComponentRegistry GameTypes() {
  ComponentRegistry types;
  RegisterEngineComponents(types);
  RegisterGameComponents(types);
  return types;
}

std::vector<std::string> DefaultsIn(const std::string& text, const std::string& label = "test.json") {
  std::vector<std::string> found;
  // The temporary registry lives until the end of this full expression, so the reference to it
  // holds while File runs.
  DefaultsInFile(GameTypes(), label, found).File(json::parse(text));
  return found;
}

TEST(SceneDefaults, EveryDefaultWrittenIsNamedByFileObjectAndField) {
  struct Case {
    const char* text;
    std::vector<std::string> named;
  };
  // The names are in the order they are found, which for a component is the order reflection
  // visits its fields, not that of the text: Image writes color first, but sprite is named first.
  // "enabled" and the stretch hint come after the fields.
  const Case cases[] = {
      {R"({"name": "A", "tag": "Player", "layer": 8, "position": [1, 0], "scale": [2, 1],
           "components": [{"type": "Text", "text": "Ок", "fontSize": 40, "color": "#e94560", "bold": true}]})",
       {}},
      {R"({"name": "A", "tag": "", "active": true, "position": [0, 0], "rotation": 0, "scale": [1, 1],
           "components": [], "children": [{"name": "B", "layer": 0, "children": []}]})",
       {"/A: field tag", "/A: field active", "/A: field position", "/A: field rotation", "/A: field scale",
        "/A: field components", "/A/B: field layer", "/A/B: field children"}},
      {R"({"name": "A", "components": [{"type": "Text", "fontSize": 22, "color": "#ffffff", "alignment": "middleCenter",
           "outlineColor": "#1b1b2f", "enabled": true}]})",
       {"/A: component Text: field fontSize", "/A: component Text: field color",
        "/A: component Text: field alignment", "/A: component Text: field enabled"}},
      {R"({"name": "A", "components": [{"type": "Text", "text": "Ок", "fontSize": 16,
           "touch": {"fontSize": 16, "bold": false, "text": "Да", "enabled": true}}]})",
       {"/A: component Text: touch: field fontSize", "/A: component Text: touch: field bold",
        "/A: component Text: touch: field enabled"}},
      {R"({"name": "A", "components": [{"type": "Image", "color": [1, 1, 1, 1], "sprite": ""},
           {"type": "Button", "onClick": []}, {"type": "PanelSwitch", "target": null}]})",
       {"/A: component Image: field sprite", "/A: component Image: field color",
        "/A: component Button: field onClick", "/A: component PanelSwitch: field target"}},
      {R"({"name": "A", "components": [{"type": "Animator", "states": [{"name": "idle", "loop": true,
           "duration": 1, "tracks": [{"property": "offsetX", "keys": [[0, 0]]}]}]}]})",
       {"/A: component Animator: field states[0]: field duration",
        "/A: component Animator: field states[0]: field loop",
        "/A: component Animator: field states[0]: field tracks[0]: field property"}},
      {R"({"name": "A", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
           "pivot": [0.5, 0.5], "sizeDelta": [0, 0]}]})",
       {"/A: component RectTransform: field pivot", "/A: component RectTransform covers its parent"}},
      {R"({"name": "A", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
           "sizeDelta": [-16, -16]}, {"type": "RectTransform", "stretch": true}]})",
       {}},
      {R"({"physics": {"gravity": [0, -9.81], "ignoreLayerPairs": []}, "objects": [{"include": "a/b"}],
           "templates": [{"name": "T", "position": [0, 0]}]})",
       {"physics: field gravity", "physics: field ignoreLayerPairs", "/T: field position"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> found = DefaultsIn(c.text);
    // Stops here on a mismatch, since the loop below indexes `c.named` by positions in `found`.
    ASSERT_EQ(found.size(), c.named.size()) << ::testing::PrintToString(found);
    for (size_t i = 0; i < found.size(); ++i)
      EXPECT_EQ(found[i].find("test.json: " + c.named[i]), 0u) << found[i];
  }
}

TEST(SceneDefaults, NoSceneFileWritesADefault) {
  const std::filesystem::path scenes = std::filesystem::path(MEME_SOURCE_ASSETS) / "scenes";
  // Built once and shared by all files, as each DefaultsInFile only refers to it.
  const ComponentRegistry types = GameTypes();
  std::vector<std::string> found;
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scenes)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // The label is the path below the scenes folder with forward slashes, so messages read the
    // same on every platform.
    DefaultsInFile(types, entry.path().lexically_relative(scenes).generic_string(), found)
        .File(json::parse(in));
    ++files;
  }
  // Without this, a wrong or empty folder would find no defaults and pass.
  EXPECT_GT(files, 50u) << "the scenes, their parts and templates";
  // One failure for each default, so a single run lists them all.
  for (const std::string& f : found) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace meme::testing
