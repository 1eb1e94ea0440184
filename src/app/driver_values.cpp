/*
 * Turns script text into JSON values and carries such values in and out of component fields. The
 * word helpers cut up a line, ParseLiteral makes a JSON value of the written text, and a
 * FieldSetter holds that value while a component's fields are presented to it by name. A
 * FieldGetter works the other way and leaves JSON that Dump can print. Both visitors skip fields
 * of other names and report a hit through `found`, which they do not reset, so each lookup needs a
 * fresh visitor. An unreadable literal throws DriverError, while a value that does not suit its
 * field is reported in `problem`.
 */
#include "app/driver_values.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <sstream>

#include "core/scene.h"

namespace meme {

using nlohmann::json;

void Malformed(const std::string& message) { throw DriverError{2, message}; }

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Keeps the spacing inside the rest, which joining Words again would lose. With "set  A/B  two
// words" and skip 2, `i` stops at 3, then at 8, and the text from 10 on is returned. Too few words
// give an empty string.
std::string RestAfter(const std::string& line, size_t skip) {
  size_t i = 0;
  for (size_t n = 0; n < skip; ++n) {
    i = line.find_first_not_of(" \t", i);
    if (i == std::string::npos) return {};
    i = line.find_first_of(" \t", i);
    if (i == std::string::npos) return {};
  }
  i = line.find_first_not_of(" \t", i);
  return i == std::string::npos ? std::string{} : line.substr(i);
}

// Widening 0.1f directly would print 0.10000000149011612; going through its shortest text gives
// the double 0.1. JSON has no NaN or infinity, so those become null.
json FloatValue(float f) {
  if (!std::isfinite(f)) return nullptr;
  return std::stod(fmt::format("{}", f));
}

// Indent -1 keeps the value on one line, as the line-by-line output needs. The default error
// handler would throw on invalid UTF-8.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

json ParseLiteral(const std::string& text) {
  if (text.empty()) Malformed("a value is missing");
  if (text == "true") return true;
  if (text == "false") return false;
  if (text == "null") return nullptr;
  const char c = text.front();
  if (c == '"' || c == '[' || c == '{' || c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
    json j = json::parse(text, nullptr, false);
    if (!j.is_discarded()) return j;
    // Only text opening like a string, array or object must parse: `[1,` is an error, but `3rd`
    // falls through and becomes a text.
    if (c == '"' || c == '[' || c == '{') Malformed("cannot read the value " + text);
  }
  return text;  // a bare word is a text
}

// ---- FieldGetter -----------------------------------------------------------------------------

void FieldGetter::Field(std::string_view n, int32_t& v) {
  if (Match(n)) value = v;
}
void FieldGetter::Field(std::string_view n, float& v) {
  if (Match(n)) value = FloatValue(v);
}
void FieldGetter::Field(std::string_view n, bool& v) {
  if (Match(n)) value = v;
}
void FieldGetter::Field(std::string_view n, std::string& v) {
  if (Match(n)) value = v;
}
void FieldGetter::Field(std::string_view n, Vec2& v) {
  if (Match(n)) value = json::array({FloatValue(v.x), FloatValue(v.y)});
}
void FieldGetter::Field(std::string_view n, Color& v) {
  if (Match(n)) value = v.ToHex();
}
void FieldGetter::Field(std::string_view n, Sprite& v) {
  if (Match(n)) value = v.name;
}
void FieldGetter::Field(std::string_view n, AudioClip& v) {
  if (Match(n)) value = v.name;
}
void FieldGetter::Field(std::string_view n, LayerMask& v) {
  if (Match(n)) value = v.bits;
}
void FieldGetter::Field(std::string_view n, Binding& b) {
  if (Match(n)) value = b.operation ? json(b.operation->name) : json(nullptr);
}
void FieldGetter::Field(std::string_view n, RefBase& r, const RefTarget&) {
  if (!Match(n)) return;
  // The object itself is kept beside its printed path, so a caller can go on from it.
  reference = r.object();
  value = PathOf(reference);
}
void FieldGetter::Field(std::string_view n, ListView& list) {
  if (n != wanted_) return;
  json arr = json::array();
  for (size_t i = 0; i < list.size(); ++i) {
    // Each element is visited under the list's own name, so a getter wanting that same name picks
    // it up. It must be a new one, since `found` would block the second element.
    FieldGetter element(n);
    list.VisitElement(i, n, element);
    arr.push_back(element.value);
  }
  found = true;
  value = arr;
}
void FieldGetter::Field(std::string_view n, Reflectable&) {
  if (Match(n)) value = "(record)";
}
void FieldGetter::Choice(std::string_view n, int32_t& v, std::span<const std::string_view> names) {
  // A number outside the names prints as itself: with two names, 1 gives the second name and 5
  // gives 5.
  if (Match(n))
    value = v >= 0 && static_cast<size_t>(v) < names.size() ? json(std::string(names[static_cast<size_t>(v)]))
                                                            : json(v);
}

json FieldGetter::PathOf(Object* o) {
  GameObject* go = dynamic_cast<GameObject*>(o);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(o)) go = &c->gameObject();
  return go ? json(go->scene().PathOf(*go)) : json(nullptr);
}

bool FieldGetter::Match(std::string_view n) {
  if (n != wanted_ || found) return false;
  found = true;
  return true;
}

// ---- FieldSetter -----------------------------------------------------------------------------

void FieldSetter::Field(std::string_view n, int32_t& v) {
  if (Match(n, value_.is_number_integer(), "a whole number")) v = value_.get<int32_t>();
}
void FieldSetter::Field(std::string_view n, float& v) {
  if (Match(n, value_.is_number(), "a number")) v = value_.get<float>();
}
void FieldSetter::Field(std::string_view n, bool& v) {
  if (Match(n, value_.is_boolean(), "true or false")) v = value_.get<bool>();
}
void FieldSetter::Field(std::string_view n, std::string& v) {
  if (Match(n, value_.is_string(), "a text")) v = value_.get<std::string>();
}
void FieldSetter::Field(std::string_view n, Vec2& v) {
  const bool ok = value_.is_array() && value_.size() == 2 && value_[0].is_number() && value_[1].is_number();
  if (Match(n, ok, "[x, y]")) v = {value_[0].get<float>(), value_[1].get<float>()};
}
void FieldSetter::Field(std::string_view n, Color& v) {
  // Worked out for every colour field visited, before the name is compared, so it must tolerate a
  // value that is no string.
  const auto c = value_.is_string() ? Color::FromHex(value_.get<std::string>()) : std::nullopt;
  if (Match(n, c.has_value(), "a colour #RRGGBB[AA]")) v = *c;
}
void FieldSetter::Field(std::string_view n, Sprite& v) {
  if (Match(n, value_.is_string(), "a picture name")) v.name = value_.get<std::string>();
}
void FieldSetter::Field(std::string_view n, AudioClip& v) {
  if (Match(n, value_.is_string(), "a sound name")) v.name = value_.get<std::string>();
}
void FieldSetter::Field(std::string_view n, LayerMask& v) {
  // Parsed whole numbers count as unsigned only without a minus sign, so -1 is refused here though
  // an int32_t field takes it.
  if (Match(n, value_.is_number_unsigned(), "a layer mask")) v.bits = value_.get<uint32_t>();
}
void FieldSetter::Choice(std::string_view n, int32_t& v, std::span<const std::string_view> names) {
  if (n != wanted_ || found) return;
  found = true;
  for (size_t i = 0; i < names.size(); ++i)
    if (value_.is_string() && names[i] == value_.get<std::string>()) {
      v = static_cast<int32_t>(i);
      return;
    }
  problem = "expects one of its named values";
}

// `found` is set even when the value is refused: false means no such field, true with a `problem`
// means the field exists but kept its old value.
bool FieldSetter::Match(std::string_view n, bool ok, const char* expected) {
  if (n != wanted_ || found) return false;
  found = true;
  if (!ok) problem = std::string("expects ") + expected;
  return ok;
}

void FieldSetter::Refuse(std::string_view n) {
  if (n != wanted_ || found) return;
  found = true;
  problem = "cannot be set by a script";
}

}  // namespace meme
