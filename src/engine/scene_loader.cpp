/*
 * Turns scene files into live scenes and reads the game's settings file. A SceneDocument is made
 * first: the parsed tree plus, through PartReader, the parts it includes. BuildScene then walks it
 * with a Loader, which creates objects and components, resolves the references and bindings
 * gathered on the way, and awakens the top objects last. Faults inside travel as LoadError or json
 * exceptions, and the public scene functions turn them into an error text and an empty result.
 * Compiled scene files hold the same tree in binary form. Settings are apart from all this and can
 * report several faults at once.
 */
#include "engine/scene_loader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/asset_file.h"
#include "core/baked_assets.h"
#include "core/byte_stream.h"
#include "engine/engine.h"
#include "engine/scene_json_reader.h"

namespace meme {

using nlohmann::json;

// Owns the JSON that a build points into: a PendingBinding holds a pointer to its spec here, so
// the document must outlive BuildScene. A build only reads it, so one document can serve several
// scenes.
class SceneDocument {
 public:
  std::string label;
  json root;
  // Every part the file includes, directly or through other parts, by name ("menu/boxes_panel"):
  // its file's label and its objects.
  struct Part {
    std::string label;
    json objects;
  };
  std::map<std::string, Part> parts;
};

namespace {

using scene_loading::JsonReader;
using scene_loading::LoadError;
using scene_loading::Pending;
using scene_loading::PendingBinding;
using scene_loading::PendingRef;

bool ReadText(const std::filesystem::path& file, std::string& out) {
  auto text = ReadAssetFile(file);
  if (!text) return false;
  out = std::move(*text);
  return true;
}

// ---- Parts: {"include": "menu/boxes_panel"} in a list of objects ------------------------------

constexpr size_t kMaxIncludeDepth = 16;
// The depth limit alone does not bound the work: in a chain of sixteen parts, each including the
// next one twice, the last would be built 32768 times.
constexpr size_t kMaxIncludes = 4096;  // parts built in one scene, a part used twice counting twice
// Objects inside objects, parts included counting: the game's own scenes go a dozen deep.
constexpr size_t kMaxObjectDepth = 64;

// The value of an object's key, or null (for a key it lacks, or a value that is no object).
const json* Member(const json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The key alone decides, whatever stands beside it; PartReader::Include then refuses an object
// that mixes an include with other keys.
bool IsInclude(const json& spec) { return Member(spec, "include") != nullptr; }

// A part's name is a few plain words joined by "/": nothing that could leave the scenes folder.
bool IsPartName(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  // Length of the current word. Zero at a slash or at the end means an empty word, so "/menu",
  // "menu//box" and "menu/" are refused; ".." fails because a dot is not an allowed character.
  size_t word = 0;
  // isalnum is undefined for negative values, which bytes beyond ASCII can be where char is
  // signed; hence the cast.
  for (char c : name) {
    if (c == '/') {
      if (word == 0) return false;
      word = 0;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') {
      ++word;
    } else {
      return false;
    }
  }
  return word > 0;
}

// ---- Scene files compiled at build time: the JSON tree, each value after a byte that says its kind.

enum class Kind : uint8_t { kNull, kFalse, kTrue, kInteger, kUnsigned, kFloat, kText, kList, kObject };
// Deeper than any scene file nests (objects a dozen deep, their values a few more): a damaged file
// cannot run the reader out of stack.
constexpr int kMaxCompiledDepth = 512;

// Writes a value depth first: the kind byte, then a count or the content. ReadJson mirrors it case
// by case, so the two change together, and so does the order of Kind, whose numbers are what gets
// stored.
void WriteJson(ByteWriter& out, const json& j) {
  const auto kind = [&](Kind k) { out.Put(static_cast<uint8_t>(k)); };
  switch (j.type()) {
    case json::value_t::boolean: kind(j.get<bool>() ? Kind::kTrue : Kind::kFalse); break;
    case json::value_t::number_integer: {  // zigzag: small negative numbers take few bytes too
      const int64_t n = j.get<int64_t>();
      kind(Kind::kInteger);
      // The sign moves to the lowest bit: 3 becomes 6, and -3 becomes 5 (-6 with all its bits
      // flipped).
      out.PutCount(static_cast<uint64_t>(n) << 1 ^ (n < 0 ? ~uint64_t{0} : 0));
      break;
    }
    // Kept apart from kInteger so the tree comes back with the same number types as a parse gives;
    // the number form of a LayerMask is accepted only when unsigned.
    case json::value_t::number_unsigned:
      kind(Kind::kUnsigned);
      out.PutCount(j.get<uint64_t>());
      break;
    case json::value_t::number_float:
      kind(Kind::kFloat);
      out.Put(j.get<double>());
      break;
    case json::value_t::string:
      kind(Kind::kText);
      out.Put(j.get_ref<const std::string&>());
      break;
    case json::value_t::array:
      kind(Kind::kList);
      out.PutCount(j.size());
      for (const json& item : j) WriteJson(out, item);
      break;
    case json::value_t::object:
      kind(Kind::kObject);
      out.PutCount(j.size());
      for (auto it = j.begin(); it != j.end(); ++it) {
        out.Put(it.key());
        WriteJson(out, *it);
      }
      break;
    default: kind(Kind::kNull); break;  // null; a parse makes nothing else
  }
}

// Damage is not thrown. The reader is marked as failed and null stands in for the value, so a
// result means nothing until ReadCompiledSceneFile has asked the reader whether it is done.
json ReadJson(ByteReader& in, int depth = 0) {
  if (!in.Check(depth < kMaxCompiledDepth)) return nullptr;
  switch (static_cast<Kind>(in.Get<uint8_t>())) {
    case Kind::kNull: return nullptr;
    case Kind::kFalse: return false;
    case Kind::kTrue: return true;
    case Kind::kInteger: {
      const uint64_t n = in.Whole();
      // Undoes the zigzag: 5 >> 1 is 2, and as the low bit is set all bits flip, giving -3; 6
      // gives 3.
      return static_cast<int64_t>(n >> 1 ^ (n & 1 ? ~uint64_t{0} : 0));
    }
    case Kind::kUnsigned: return in.Whole();
    case Kind::kFloat: return in.Get<double>();
    case Kind::kText: return std::string(in.Text());
    case Kind::kList: {
      json list = json::array();
      json::array_t& items = list.get_ref<json::array_t&>();
      // The loop below also stops once the reader has failed, so a damaged count does not fill the
      // list with nulls.
      const size_t n = in.Count(1);
      items.reserve(n);
      while (items.size() < n && !in.failed()) items.push_back(ReadJson(in, depth + 1));
      return list;
    }
    case Kind::kObject: {
      json object = json::object();
      json::object_t& members = object.get_ref<json::object_t&>();
      for (size_t n = in.Count(2); n > 0 && !in.failed(); --n) {
        // Read in a statement of its own: the key comes before its value in the data, and the
        // order in which a call's arguments are evaluated is not fixed.
        std::string key(in.Text());
        // WriteJson stores the keys in the object's sorted order, so the end is the right place
        // and each insertion is cheap. It is only a hint: a key out of order still lands where it
        // belongs.
        members.emplace_hint(members.end(), std::move(key), ReadJson(in, depth + 1));
      }
      return object;
    }
  }
  // Reached when the kind byte matches none of the cases.
  in.Check(false);
  return nullptr;
}

// The file's JSON: compiled where the build compiled this text, else parsed (a json::exception for
// a text that is not JSON).
json ParseFile(const std::string& label, const std::string& text, const BakedAssets* baked) {
  const std::optional<std::string> compiled = baked ? baked->Find(label, text) : std::nullopt;
  // A compiled tree that cannot be read whole is dropped and the text parsed in its place, so bad
  // compiled data costs time but does not stop the load.
  std::optional<json> tree = compiled ? ReadCompiledSceneFile(*compiled) : std::nullopt;
  return tree ? std::move(*tree) : json::parse(text);
}

// Reads, checks and keeps every part a document includes, refusing unsafe names and cycles. Parts
// are named relative to the folder of the top file; so are the labels in messages.
class PartReader {
 public:
  // The label's folder keeps its slash: "scenes/main.json" gives "scenes/". Without a slash rfind
  // returns npos, npos + 1 wraps to 0, and the prefix is empty.
  PartReader(SceneDocument& doc, std::filesystem::path folder, const BakedAssets* baked)
      : doc_(doc),
        folder_(std::move(folder)),
        labelFolder_(doc.label.substr(0, doc.label.rfind('/') + 1)),
        baked_(baked) {}

  // Walks the same lists as Loader::Objects: both sections and the children below them. An include
  // found by the build but not here would fail there as a part that was not read.
  void ReadAll() {
    if (!doc_.root.is_object()) return;  // the build names the fault
    for (const char* section : {"objects", "templates"})
      if (auto it = doc_.root.find(section); it != doc_.root.end()) List(*it, doc_.label);
  }

 private:
  // Depth starts again at 1 in each part, because a part is read once however many places include
  // it; Loader::Object measures the real depth. A value that is no list is passed over here and
  // refused by the build.
  void List(const json& list, const std::string& label, size_t depth = 1) {
    if (!list.is_array()) return;
    if (depth > kMaxObjectDepth && !list.empty()) throw LoadError(label + ": objects nest deeper than 64 levels");
    for (const json& spec : list) {
      if (IsInclude(spec))
        Include(spec, label);
      else if (spec.is_object())
        if (auto it = spec.find("children"); it != spec.end()) List(*it, label, depth + 1);
    }
  }

  void Include(const json& spec, const std::string& label) {
    const json& name = spec["include"];
    if (spec.size() != 1 || !name.is_string())
      throw LoadError(label + ": an include stands alone: {\"include\": \"folder/name\"}");
    const std::string part = name.get<std::string>();
    if (!IsPartName(part))
      throw LoadError(label + ": include \"" + part +
                      "\" is not a part name (words of letters, digits, _ and -, joined by /)");
    // Must come before the lookup in doc_.parts: a part is entered there before its own includes
    // are read, so a cycle would otherwise pass as already read. If a includes b and b includes a,
    // open_ holds a and b, and the message shows "a → b → a".
    if (std::find(open_.begin(), open_.end(), part) != open_.end()) {
      std::string chain;
      for (const std::string& p : open_) chain += p + " → ";
      throw LoadError(label + ": include \"" + part + "\" makes a cycle: " + chain + part);
    }
    if (doc_.parts.count(part)) return;  // read and checked already
    if (open_.size() >= kMaxIncludeDepth)
      throw LoadError(label + ": include \"" + part + "\" nests parts too deep");
    const std::string partLabel = labelFolder_ + part + ".json";
    std::string text;
    // With no folder an include is refused, where an empty path would have meant the working
    // directory.
    if (folder_.empty() || !ReadText(folder_ / (part + ".json"), text))
      throw LoadError(label + ": include \"" + part + "\": " + partLabel + " cannot be read");
    json content;
    try {
      content = ParseFile(partLabel, text, baked_);
    } catch (const json::exception& e) {
      throw LoadError(partLabel + ": not valid JSON: " + e.what());
    }
    // A lone object becomes a list of one, so List and Loader::Include handle a single form.
    if (content.is_object()) content = json::array({std::move(content)});
    if (!content.is_array()) throw LoadError(partLabel + ": a part holds one object or a list of objects");
    // This reference stays good while List adds further parts, because a std::map does not move
    // its entries.
    SceneDocument::Part& entry = doc_.parts[part];
    entry = {partLabel, std::move(content)};
    open_.push_back(part);
    List(entry.objects, partLabel);
    open_.pop_back();
  }

  SceneDocument& doc_;
  std::filesystem::path folder_;
  std::string labelFolder_;
  const BakedAssets* baked_;
  std::vector<std::string> open_;  // the parts being read, outermost first
};

// Builds one scene from one document and is used once, since includes_ and pending_ gather over
// the whole build. It stops at the first fault with an exception and undoes nothing: BuildScene
// throws the half-built scene away.
class Loader {
 public:
  Loader(Engine& engine, Scene& scene, const SceneDocument& document)
      : engine_(engine), scene_(scene), document_(document), label_(document.label) {}

  // The order matters. References and bindings may point at objects further down the file or in
  // the other section, so both sections are built before any is resolved. Awakening comes last,
  // when the fields are filled in. Templates are built and resolved but not awakened here.
  void Build(const json& root) {
    if (!root.is_object()) throw LoadError(label_ + ": a scene file holds one JSON object");
    for (const auto& [key, v] : root.items())
      if (key != "physics" && key != "objects" && key != "templates")
        throw LoadError(label_ + ": unknown section \"" + key + "\" (physics, objects, templates)");
    std::vector<GameObject*> roots;
    if (auto it = root.find("objects"); it != root.end()) roots = Objects(*it, nullptr, false, "objects");
    if (auto it = root.find("templates"); it != root.end()) Objects(*it, nullptr, true, "templates");
    for (const PendingRef& r : pending_.refs) Resolve(r);
    for (const PendingBinding& b : pending_.bindings) Resolve(b);
    for (GameObject* o : roots) scene_.Awaken(*o);
  }

 private:
  // Returns the objects of this list only, not their children. An include's objects are put in at
  // its place: A, an include of B and C, then D gives A, B, C, D.
  std::vector<GameObject*> Objects(const json& list, GameObject* parent, bool templates,
                                   const std::string& section) {
    if (!list.is_array()) throw LoadError(label_ + ": " + section + " must be a list of objects");
    std::vector<GameObject*> out;
    for (const json& spec : list) {
      if (IsInclude(spec)) {
        std::vector<GameObject*> part = Include(spec, parent, templates);
        out.insert(out.end(), part.begin(), part.end());
      } else {
        out.push_back(&Object(spec, parent, templates));
      }
    }
    return out;
  }

  // A part's objects stand where it is included; messages about them name the part's file.
  std::vector<GameObject*> Include(const json& spec, GameObject* parent, bool templates) {
    const std::string name = spec["include"].is_string() ? spec["include"].get<std::string>() : "";
    auto it = document_.parts.find(name);
    if (it == document_.parts.end()) throw LoadError(label_ + ": include \"" + name + "\" was not read");
    if (++includes_ > kMaxIncludes) throw LoadError(label_ + ": the scene includes too many parts");
    // Swapped only while the part's objects are built, so later siblings are again reported under
    // the outer file. Pending entries copy the label into their `where`, so faults found when
    // resolving still name the part's file.
    const std::string outer = std::exchange(label_, it->second.label);
    std::vector<GameObject*> out = Objects(it->second.objects, parent, templates, "part");
    label_ = outer;
    return out;
  }

  // An object's own fields, found in one pass over its keys.
  struct ObjectFields {
    // These point into the spec and are null for a key it lacks, which is how Object knows to use
    // a default.
    const json *name = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr, *position = nullptr,
               *rotation = nullptr, *scale = nullptr, *components = nullptr, *children = nullptr;
    std::string unknown;  // the first key that is none of them

    explicit ObjectFields(const json& spec) {
      if (!spec.is_object()) return;
      const std::pair<std::string_view, const json**> kFields[] = {
          {"name", &name},         {"tag", &tag},           {"layer", &layer}, {"active", &active},
          {"position", &position}, {"rotation", &rotation}, {"scale", &scale}, {"components", &components},
          {"children", &children}};
      for (auto it = spec.begin(); it != spec.end(); ++it) {
        const auto field = std::find_if(std::begin(kFields), std::end(kFields),
                                        [&](const auto& f) { return f.first == it.key(); });
        if (field != std::end(kFields))
          *field->second = &*it;
        else if (unknown.empty())
          unknown = it.key();
      }
    }
  };

  // Creates the object, sets its own fields, then its components, then its children by way of
  // Objects. Name and depth are checked before creation; an unknown key is reported after it, when
  // the object has a path to name.
  GameObject& Object(const json& spec, GameObject* parent, bool templates) {
    // Until the object exists a message can only name its parent, or "~" or "/" at the top of
    // templates or objects.
    const auto inParent = [&] {
      return label_ + ": " + (parent ? scene_.PathOf(*parent) : (templates ? "~" : "/"));
    };
    const ObjectFields f(spec);
    if (!f.name || !f.name->is_string()) throw LoadError(inParent() + ": every object needs a \"name\" text");
    // Counts the new object and its ancestors: with 63 above it the depth is 64 and passes, with
    // 64 it is refused. Walking up the real parents crosses part borders, which PartReader does
    // not count.
    size_t depth = 1;
    for (const GameObject* up = parent; up; up = up->parent())
      if (++depth > kMaxObjectDepth) throw LoadError(inParent() + ": objects nest deeper than 64 levels");
    GameObject& o = scene_.CreateObject(f.name->get<std::string>(), parent, templates);
    const std::string path = scene_.PathOf(o);
    const std::string where = label_ + ": " + path;
    if (!f.unknown.empty()) throw LoadError(where + ": unknown object field \"" + f.unknown + "\"");
    // get throws a json exception when a value has the wrong type; it is caught here so the
    // message can name the object. A LoadError thrown inside passes through unchanged.
    try {
      o.tag = f.tag ? f.tag->get<std::string>() : std::string{};
      o.layer = f.layer ? f.layer->get<int>() : 0;
      if (o.layer < 0 || o.layer > 31) throw LoadError(where + ": layer must be 0..31");
      o.SetActive(f.active ? f.active->get<bool>() : true);
      o.SetLocal({Pair(f.position, "position", Vec2{}, where), f.rotation ? f.rotation->get<float>() : 0.f,
                  Pair(f.scale, "scale", Vec2{1.f, 1.f}, where)});
    } catch (const json::exception& e) {
      throw LoadError(where + ": " + e.what());
    }
    if (f.components) {
      if (!f.components->is_array()) throw LoadError(where + ": components must be a list");
      for (const json& c : *f.components) Component(c, o, where);
    }
    if (f.children) Objects(*f.children, &o, templates, path + " children");
    return o;
  }

  // The fallback is for a missing key only; a value of the wrong shape is an error.
  static Vec2 Pair(const json* value, const char* key, Vec2 fallback, const std::string& where) {
    if (!value) return fallback;
    const json& v = *value;
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      throw LoadError(where + ": " + key + " expects [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
  }

  void Component(const json& spec, GameObject& o, const std::string& where) {
    const json* typeName = Member(spec, "type");
    if (!typeName || !typeName->is_string()) throw LoadError(where + ": every component needs a \"type\"");
    const std::string type = typeName->get<std::string>();
    const ComponentType* t = engine_.components().Find(type);
    if (!t) throw LoadError(where + ": unknown component type \"" + type + "\"");
    // "class" is needed because this method's name hides the type. The component is attached
    // before its fields are read, as pending_ keeps addresses inside it until the end of the
    // build.
    class Component& c = o.AttachComponent(t->create());
    JsonReader reader(engine_, pending_, spec, where + ": component " + type, false);
    const json* enabled = Member(spec, "enabled");
    c.enabled = enabled ? enabled->get<bool>() : true;
    c.VisitFields(reader);
    // On any other component "stretch" goes through CheckAllUsed like a normal key and is refused
    // unless the type has such a field.
    if (auto* rect = dynamic_cast<RectTransform*>(&c); rect && Member(spec, "stretch"))
      reader.Stretch(*rect);
    else
      reader.CheckAllUsed({"type", "enabled", "touch"});
    if (const json* touch = Member(spec, "touch"))
      Touch(*touch, c, *t, where + ": component " + type + ": touch");
  }

  // A component's "touch" values stand in for its own in the layout for fingers; in the other
  // layout they are checked all the same, on a copy of the component that nothing uses.
  void Touch(const json& values, class Component& c, const ComponentType& type, const std::string& where) {
    if (!values.is_object()) throw LoadError(where + " must be an object of the fields that differ on touch");
    const std::unique_ptr<class Component> unused = engine_.touchLayout() ? nullptr : type.create();
    class Component& target = unused ? *unused : c;
    JsonReader reader(engine_, pending_, values, where, false);
    // Has to be set before the visit, which would otherwise demand the required fields again.
    reader.ForTouch();
    target.VisitFields(reader);
    reader.CheckAllUsed({"enabled"});
    if (auto it = values.find("enabled"); it != values.end()) {
      if (!it->is_boolean()) throw LoadError(where + ": enabled expects true or false");
      target.enabled = it->get<bool>();
    }
  }

  // The object itself is tried first, then its components in turn, and the first one the target
  // accepts is taken. With two components of a fitting type the later one cannot be reached by
  // path.
  void Resolve(const PendingRef& r) {
    GameObject* target = scene_.FindPath(r.path);
    if (!target) throw LoadError(r.where + ": no object at \"" + r.path + "\"");
    if (r.target.accepts(target)) {
      r.ref->ResetObject(target);
      return;
    }
    for (const auto& c : target->components())
      if (r.target.accepts(c.get())) {
        r.ref->ResetObject(c.get());
        return;
      }
    throw LoadError(r.where + ": \"" + r.path + "\" has no " + std::string(r.target.typeName));
  }

  // Finds the object by path, then the first component that has the operation, limited to one type
  // if "component" is given. That first match is final: an unsuitable "arg" is an error even if a
  // later component has an operation of the same name.
  void Resolve(const PendingBinding& b) {
    const json& s = *b.spec;
    auto text = [&](const char* key) -> std::string {
      auto it = s.find(key);
      if (it == s.end() || !it->is_string()) throw LoadError(b.where + ": needs \"" + key + "\" as a text");
      return it->get<std::string>();
    };
    for (const auto& [key, v] : s.items())
      if (key != "target" && key != "component" && key != "op" && key != "arg")
        throw LoadError(b.where + ": unknown binding field \"" + key + "\" (target, component, op, arg)");
    const std::string path = text("target"), op = text("op");
    GameObject* target = scene_.FindPath(path);
    if (!target) throw LoadError(b.where + ": no object at \"" + path + "\"");
    const std::string wanted = s.contains("component") ? text("component") : "";
    for (const auto& c : target->components()) {
      if (!wanted.empty() && c->type().name != wanted) continue;
      if (const Operation* operation = c->type().FindOperation(op)) {
        const bool hasArg = s.contains("arg");
        // Here "arg" is an object's path, looked up now and kept as a pointer, so it is required
        // and must be a text.
        if (operation->callWithObject) {
          const std::string argument = text("arg");
          GameObject* object = scene_.FindPath(argument);
          if (!object) throw LoadError(b.where + ": \"arg\": no object at \"" + argument + "\"");
          b.binding->target = c.get();
          b.binding->operation = operation;
          b.binding->objectArgument = object;
          return;
        }
        if (operation->takesInt && !hasArg) throw LoadError(b.where + ": " + op + " needs an \"arg\"");
        if (!operation->takesInt && hasArg) throw LoadError(b.where + ": " + op + " takes no \"arg\"");
        if (hasArg && !s["arg"].is_number_integer())
          throw LoadError(b.where + ": \"arg\" must be a whole number");
        // Written after the checks, so a binding is filled in completely or left as it was.
        b.binding->target = c.get();
        b.binding->operation = operation;
        b.binding->argument = hasArg ? s["arg"].get<int32_t>() : 0;
        return;
      }
    }
    throw LoadError(b.where + ": no operation \"" + op + "\" on " +
                    (wanted.empty() ? path : wanted + " at " + path));
  }

  Engine& engine_;
  Scene& scene_;
  const SceneDocument& document_;
  std::string label_;  // the file whose objects are being built
  size_t includes_ = 0;
  // Filled by the JsonReaders of all components and their nested readers; Build goes through it
  // once every object exists.
  Pending pending_;
};

}  // namespace

// Returns null with `error` set on failure. On success `error` is not touched, so the pointer is
// what tells the two apart.
std::shared_ptr<const SceneDocument> ReadSceneDocument(const std::filesystem::path& file,
                                                       const std::string& label, std::string& error,
                                                       const BakedAssets* baked) {
  std::string text;
  if (!ReadText(file, text)) {
    error = label + ": the file cannot be read";
    return nullptr;
  }
  return ParseSceneDocument(text, label, error, file.parent_path(), baked);
}

std::shared_ptr<const SceneDocument> ParseSceneDocument(const std::string& text, const std::string& label,
                                                        std::string& error,
                                                        const std::filesystem::path& partsFolder,
                                                        const BakedAssets* baked) {
  auto doc = std::make_shared<SceneDocument>();
  // Set before PartReader is made, whose constructor takes the folder for the parts' labels from
  // it.
  doc->label = label;
  try {
    doc->root = ParseFile(label, text, baked);
  } catch (const json::exception& e) {
    error = label + ": not valid JSON: " + e.what();
    return nullptr;
  }
  try {
    PartReader(*doc, partsFolder, baked).ReadAll();
  } catch (const LoadError& e) {
    error = e.what();
    return nullptr;
  }
  return doc;
}

// Checks JSON syntax and nothing more: a well-formed text that is no scene compiles, and is
// refused only when it is built.
std::optional<std::string> CompileSceneFile(std::string_view text, std::string& error) {
  try {
    ByteWriter out;
    WriteJson(out, json::parse(text));
    return out.Take();
  } catch (const json::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
    return std::nullopt;
  }
}

std::optional<json> ReadCompiledSceneFile(std::string_view compiled) {
  ByteReader in(compiled);
  json tree = ReadJson(in);
  if (!in.done()) return std::nullopt;
  return tree;
}

// Physics is read first because NewScene takes the settings as an argument. A root that is no
// object skips that block and is refused by Loader::Build.
std::unique_ptr<Scene> BuildScene(Engine& engine, const std::string& name, const SceneDocument& document,
                                  std::string& error) {
  PhysicsSettings physics;
  try {
    if (auto it = document.root.find("physics"); document.root.is_object() && it != document.root.end()) {
      for (const auto& [key, v] : it->items())
        if (key != "gravity" && key != "ignoreLayerPairs")
          throw LoadError(document.label + ": unknown physics field \"" + key + "\"");
      // at() throws a json exception for a missing element, so a gravity of one number ends in the
      // second catch as an error text.
      if (auto g = it->find("gravity"); g != it->end())
        physics.gravity = {(*g).at(0).get<float>(), (*g).at(1).get<float>()};
      if (auto p = it->find("ignoreLayerPairs"); p != it->end())
        for (const json& pair : *p)
          physics.ignoredLayerPairs.emplace_back(pair.at(0).get<int>(), pair.at(1).get<int>());
    }
    // Owned here while it is built, so an exception from Build destroys the unfinished scene and
    // the caller gets null.
    auto scene = engine.NewScene(name, physics);
    Loader(engine, *scene, document).Build(document.root);
    return scene;
  } catch (const LoadError& e) {
    error = e.what();
  } catch (const json::exception& e) {
    error = document.label + ": " + e.what();
  }
  return nullptr;
}

namespace {

// The settings the game reads, each a text; "promoCodes" is a list of texts.
constexpr std::string_view kTextSettings[] = {
    "startScene",        "communityUrl", "otherAppUrl",   "storeGame1Url",   "storeGame2Url",
    "storeDeveloperUrl", "adverts",      "advertsAppKey", "advertsTestMode", "advertsRewardCurrency"};

bool IsTextSetting(const std::string& key) {
  return std::find(std::begin(kTextSettings), std::end(kTextSettings), key) != std::end(kTextSettings);
}

// The settings file's text as JSON, or nothing, with `fail` told where it stops being JSON.
template <class Fail>
std::optional<json> ParseSettings(const std::string& text, const Fail& fail) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // The library's text starts with a bracketed tag such as "[json.exception.parse_error.101] ";
    // the part after "] " is what a reader of the message needs.
    const std::string what = e.what();
    fail("not valid JSON at byte " + std::to_string(e.byte) + " (" + what.substr(what.find("] ") + 2) + ")");
  } catch (const json::exception& e) {  // a number beyond a double's range
    const std::string what = e.what();
    fail("not JSON that can be read (" + what.substr(what.find("] ") + 2) + ")");
  }
  return std::nullopt;
}

}  // namespace

// Returns a Settings whatever happens, with the entries that could be read. `fail` notes a fault
// both in fault_ and in `error`, while `refuse` adds to `error` only, so the choice between them
// decides whether the object itself remembers the problem.
Settings Settings::Read(const std::filesystem::path& file, std::string& error) {
  Settings s;
  const std::string label = file.filename().string();
  const auto fail = [&](const std::string& why) {
    s.fault_ += (s.fault_.empty() ? "" : "; ") + why;
    error += (error.empty() ? "" : "; ") + label + ": " + why;
  };
  std::string text;
  if (!ReadText(file, text)) {
    // This form of exists does not throw; if the check itself fails it answers false, and the file
    // counts as absent.
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
      fail("the file cannot be read");
    else
      error = label + ": the file cannot be read";  // a build without settings runs on the defaults
    return s;
  }
  const std::optional<json> parsed = ParseSettings(text, fail);
  if (!parsed) return s;
  const json& root = *parsed;
  if (!root.is_object()) {
    fail("a settings file holds one JSON object of names and their values");
    return s;
  }
  const auto refuse = [&](const std::string& key, const std::string& why) {
    error += (error.empty() ? "" : "; ") + label + ": \"" + key + "\" " + why;
  };
  for (const auto& [key, v] : root.items()) {
    // A text is kept under whatever key it has; only for the names in kTextSettings is another
    // type a fault.
    if (v.is_string()) s.values_[key] = v.get<std::string>();
    if (IsTextSetting(key) && !v.is_string()) fail("\"" + key + "\" is not a text");
    if (!v.is_array()) continue;
    std::vector<std::string> texts;
    for (const json& item : v)
      if (item.is_string()) texts.push_back(item.get<std::string>());
    // One entry that is no text drops the whole list: ["a", 1] yields one text for two entries. An
    // empty list matches and is kept.
    if (texts.size() == v.size())
      s.lists_[key] = std::move(texts);
    else if (key == kPromoCodes)
      fail("\"" + key + "\" holds something other than texts");
    else
      refuse(key, "holds something other than texts");
  }
  if (const auto codes = root.find(kPromoCodes); codes != root.end() && !codes->is_array())
    fail(std::string("\"") + kPromoCodes + "\" is not a list");
  // Empty when the key is missing or its list was refused above, so a fault already told is not
  // followed by a second message about the codes.
  if (const std::vector<std::string> entries = s.GetList(kPromoCodes); !entries.empty()) {
    std::string why;
    if (auto codes = SecretList::Read(entries, kPromoCodeCount, why))
      s.promoCodes_ = std::move(*codes);
    else
      refuse(kPromoCodes, why + "; no promo code works until the list is mended");
  }
  return s;
}

// A missing key and a value that was no text both give an empty text, the same as a setting that
// is empty in the file.
std::string Settings::Get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string{} : it->second;
}

// Returns a copy, so the caller may change it freely; a list that was refused while reading looks
// the same as an empty one.
std::vector<std::string> Settings::GetList(const std::string& key) const {
  auto it = lists_.find(key);
  return it == lists_.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace meme
