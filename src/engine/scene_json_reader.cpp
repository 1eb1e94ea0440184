/*
 * Reads JSON values into typed fields as VisitFields calls back with each name. A Field overload
 * gets its value from Take, checks its type, then writes the field or throws through Fail; a key
 * left out keeps the field's earlier value. Lists and records are read by nested readers that
 * share the same Pending, where references and bindings wait for the Loader. CheckAllUsed and
 * Stretch come after the visit, because they judge the marks Take left on the keys.
 */
#include "engine/scene_json_reader.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "ui/ui.h"

namespace meme::scene_loading {

JsonReader::JsonReader(Engine& engine, Pending& pending, const json& value, std::string where,
                       bool elementMode, FieldKind elementKind)
    : engine_(engine), pending_(pending), value_(value), where_(std::move(where)), element_(elementMode) {
  if (element_) InheritKind(elementKind);
  // A component visits every field it has and the file sets a few: looked for among the few.
  if (!element_ && value_.is_object())
    for (auto it = value_.begin(); it != value_.end(); ++it) keys_.push_back({it.key(), &*it});
}

// Keys the loader reads itself, such as "type", are passed in `extra`; without that they would be
// refused as unknown, since no Field call marks them.
void JsonReader::CheckAllUsed(std::initializer_list<std::string_view> extra) const {
  for (const Key& k : keys_)
    if (!k.used && std::find(extra.begin(), extra.end(), k.name) == extra.end())
      Fail(k.name, "is not a field of this component");
}

void JsonReader::Stretch(RectTransform& rect) const {
  // operator[] on a const json needs the key to be there, so the caller looks for "stretch" first.
  const json& stretch = value_["stretch"];
  if (stretch != true) Fail("stretch", "expects true (left out for any other layout), not " + Show(stretch));
  CheckAllUsed({"type", "enabled", "stretch", "touch"});
  // CheckAllUsed has passed, so a key marked here is a layout field that cannot stand together
  // with filling the parent.
  for (const Key& k : keys_)
    if (k.used) Fail("stretch", "fills the parent: " + std::string(k.name) + " cannot be set beside it");
  rect.FillParent();
}

void JsonReader::Field(std::string_view name, int32_t& v) {
  if (const json* j = Take(name)) {
    // Compared as 64 bits, so 3000000000 is refused and not cut down to 32 bits. 1.0 is refused
    // too: it parses as a float.
    if (!j->is_number_integer() || j->get<int64_t>() < INT32_MIN || j->get<int64_t>() > INT32_MAX)
      Fail(name, "expects a whole number, not " + Show(*j));
    v = j->get<int32_t>();
  }
}

void JsonReader::Field(std::string_view name, float& v) {
  if (const json* j = Take(name)) v = Number(name, *j);
}

void JsonReader::Field(std::string_view name, bool& v) {
  if (const json* j = Take(name)) {
    if (!j->is_boolean()) Fail(name, "expects true or false, not " + Show(*j));
    v = j->get<bool>();
  }
}

void JsonReader::Field(std::string_view name, std::string& v) {
  if (const json* j = Take(name)) v = Text(name, *j);
}

void JsonReader::Field(std::string_view name, Vec2& v) {
  if (const json* j = Take(name)) {
    if (!j->is_array() || j->size() != 2) Fail(name, "expects [x, y], not " + Show(*j));
    v = {Number(name, (*j)[0]), Number(name, (*j)[1])};
  }
}

void JsonReader::Field(std::string_view name, Color& v) {
  if (const json* j = Take(name)) {
    // Hex for the look, four numbers 0..1 where a value must be exact (0.1 has no hex form).
    if (j->is_array() && j->size() == 4) {
      v = {Number(name, (*j)[0]), Number(name, (*j)[1]), Number(name, (*j)[2]), Number(name, (*j)[3])};
      return;
    }
    // A list of the wrong length gets here too and, being no string, gives nullopt, so one message
    // covers each bad form.
    auto c = j->is_string() ? Color::FromHex(j->get<std::string>()) : std::nullopt;
    if (!c) Fail(name, "expects a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], not " + Show(*j));
    v = *c;
  }
}

void JsonReader::Field(std::string_view name, Sprite& v) {
  if (const json* j = Take(name)) {
    v.name = Text(name, *j);
    // An empty name skips the lookup, so a scene can leave the field without a picture.
    if (!v.name.empty() && !engine_.pictures().Has(v.name))
      Fail(name, "names no picture: \"" + v.name + "\"");
  }
}

void JsonReader::Field(std::string_view name, AudioClip& v) {
  if (const json* j = Take(name)) {
    v.name = Text(name, *j);
    if (!v.name.empty() && !engine_.audio().Has(v)) Fail(name, "names no sound: \"" + v.name + "\"");
  }
}

void JsonReader::Field(std::string_view name, LayerMask& v) {
  if (const json* j = Take(name)) {
    // A plain number is the mask itself, so 9 means the same as the list [0, 3]: 1 << 0 | 1 << 3.
    // A negative number is not unsigned and ends in the error below.
    if (j->is_number_unsigned() && j->get<uint64_t>() <= UINT32_MAX) {
      v.bits = j->get<uint32_t>();
      return;
    }
    if (!j->is_array()) Fail(name, "expects a list of layer numbers, not " + Show(*j));
    // The list replaces the default mask and is not added to it; an empty list leaves no layer
    // set.
    v.bits = 0;
    for (const json& layer : *j) {
      if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
        Fail(name, "has a layer outside 0..31: " + Show(layer));
      v.bits |= 1u << layer.get<int>();
    }
  }
}

void JsonReader::Field(std::string_view name, Binding& v) {
  if (const json* j = Take(name)) {
    // pending_ keeps the field's address, and touch values may be read into a copy that is gone
    // before the bindings are resolved.
    if (touch_) Fail(name, "is a binding: the touch layout changes values, not what a button does");
    if (!j->is_object()) Fail(name, "expects a binding {\"target\", \"op\", …}, not " + Show(*j));
    pending_.bindings.push_back({&v, j, Where(name)});
  }
}

void JsonReader::Field(std::string_view name, RefBase& v, const RefTarget& target) {
  if (const json* j = Take(name)) {
    if (touch_) Fail(name, "is a reference: the touch layout changes values, not what refers to what");
    if (j->is_null()) {
      // Null clears an optional reference at once; a path waits in pending_ until its object can
      // be found.
      if (kind() == FieldKind::Required) Fail(name, "is required and cannot be null");
      v.ResetObject(nullptr);
      return;
    }
    pending_.refs.push_back({&v, target, Text(name, *j), Where(name)});
  }
}

void JsonReader::Field(std::string_view name, ListView& list) {
  if (const json* j = Take(name)) {
    if (!j->is_array()) Fail(name, "expects a list, not " + Show(*j));
    // Sized once, before the visits: a reference in an element leaves its address in pending_, and
    // a later resize could move it.
    list.resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
      const std::string element = std::string(name) + "[" + std::to_string(i) + "]";
      JsonReader reader(engine_, pending_, (*j)[i], Where(element), true, kind());
      reader.touch_ = touch_;
      list.VisitElement(i, element, reader);
    }
  }
}

void JsonReader::Field(std::string_view name, Reflectable& record) {
  if (const json* j = Take(name)) {
    if (!j->is_object()) Fail(name, "expects an object, not " + Show(*j));
    JsonReader reader(engine_, pending_, *j, Where(name), false);
    // Passed on so that a record under "touch" may leave out required fields and still refuses
    // references.
    reader.touch_ = touch_;
    record.VisitFields(reader);
    reader.CheckAllUsed();
  }
}

void JsonReader::Choice(std::string_view name, int32_t& v, std::span<const std::string_view> names) {
  if (const json* j = Take(name)) {
    const std::string s = j->is_string() ? j->get<std::string>() : "";
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == s) {
        // The stored number is the place in `names`, so the third name stores 2 and reordering
        // them changes what a scene means.
        v = static_cast<int32_t>(i);
        return;
      }
    std::string allowed;
    for (auto n : names) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
    Fail(name, "expects one of " + allowed + ", not " + Show(*j));
  }
}

void JsonReader::Fail(std::string_view field, const std::string& message) const {
  throw LoadError(element_ ? where_ + ": " + message
                           : where_ + ": field " + std::string(field) + " " + message);
}

std::string JsonReader::Where(std::string_view field) const {
  return element_ ? where_ : where_ + ": field " + std::string(field);
}

const json* JsonReader::Take(std::string_view name) {
  if (element_) return &value_;
  const auto key = std::find_if(keys_.begin(), keys_.end(), [name](const Key& k) { return k.name == name; });
  if (key == keys_.end()) {
    // Touch values list only what differs; the component's own values were checked for required
    // fields before.
    if (kind() == FieldKind::Required && !touch_) Fail(name, "is required but not set");
    return nullptr;
  }
  if (kind() == FieldKind::State) Fail(name, "is state that the game computes; a scene cannot set it");
  key->used = true;
  return key->value;
}

float JsonReader::Number(std::string_view name, const json& j) const {
  if (!j.is_number()) Fail(name, "expects a number, not " + Show(j));
  return j.get<float>();
}

std::string JsonReader::Text(std::string_view name, const json& j) const {
  if (!j.is_string()) Fail(name, "expects a text, not " + Show(j));
  return j.get<std::string>();
}

std::string JsonReader::Show(const json& j) {
  std::string s = j.dump();
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

}  // namespace meme::scene_loading
