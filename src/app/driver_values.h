// What the automation driver reads and writes: the words of a line, JSON literals, values printed
// as JSON, and one field of a component read or written by name through its reflection.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/reflection.h"

namespace meme {

// A line the driver refuses: its exit code (2 a malformed line, 1 a failed expect) and message.
struct DriverError {
  int code;
  std::string message;
};
[[noreturn]] void Malformed(const std::string& message);

std::vector<std::string> Words(const std::string& line);
// The text after the first `skip` words, as written.
std::string RestAfter(const std::string& line, size_t skip);

// Floats print in their shortest exact form: 1.5000031, not 1.5000030994415283.
nlohmann::json FloatValue(float f);
// Output stays valid JSON whatever the scene or the store holds: bytes that are not UTF-8 print as U+FFFD.
std::string Dump(const nlohmann::json& j);
// A value as a script writes it: JSON, true/false/null, or a bare word that is a text.
nlohmann::json ParseLiteral(const std::string& text);

// Reads one field of a component by name.
class FieldGetter final : public FieldVisitor {
 public:
  explicit FieldGetter(std::string_view wanted) : wanted_(wanted) {}
  bool found = false;
  nlohmann::json value;
  Object* reference = nullptr;  // when the field is a reference

  void Field(std::string_view n, int32_t& v) override;
  void Field(std::string_view n, float& v) override;
  void Field(std::string_view n, bool& v) override;
  void Field(std::string_view n, std::string& v) override;
  void Field(std::string_view n, Vec2& v) override;
  void Field(std::string_view n, Color& v) override;
  void Field(std::string_view n, Sprite& v) override;
  void Field(std::string_view n, AudioClip& v) override;
  void Field(std::string_view n, LayerMask& v) override;
  void Field(std::string_view n, Binding& b) override;
  void Field(std::string_view n, RefBase& r, const RefTarget&) override;
  void Field(std::string_view n, ListView& list) override;
  void Field(std::string_view n, Reflectable&) override;
  void Choice(std::string_view n, int32_t& v, std::span<const std::string_view> names) override;

  // The scene path of an object, or of a component's object; null for none.
  static nlohmann::json PathOf(Object* o);

 private:
  bool Match(std::string_view n);
  std::string wanted_;
};

// Writes one field of a component by name.
class FieldSetter final : public FieldVisitor {
 public:
  FieldSetter(std::string_view wanted, nlohmann::json value) : wanted_(wanted), value_(std::move(value)) {}
  bool found = false;
  std::string problem;

  void Field(std::string_view n, int32_t& v) override;
  void Field(std::string_view n, float& v) override;
  void Field(std::string_view n, bool& v) override;
  void Field(std::string_view n, std::string& v) override;
  void Field(std::string_view n, Vec2& v) override;
  void Field(std::string_view n, Color& v) override;
  void Field(std::string_view n, Sprite& v) override;
  void Field(std::string_view n, AudioClip& v) override;
  void Field(std::string_view n, LayerMask& v) override;
  void Field(std::string_view n, Binding&) override { Refuse(n); }
  void Field(std::string_view n, RefBase&, const RefTarget&) override { Refuse(n); }
  void Field(std::string_view n, ListView&) override { Refuse(n); }
  void Field(std::string_view n, Reflectable&) override { Refuse(n); }
  void Choice(std::string_view n, int32_t& v, std::span<const std::string_view> names) override;

 private:
  bool Match(std::string_view n, bool ok, const char* expected);
  void Refuse(std::string_view n);
  std::string wanted_;
  nlohmann::json value_;
};

}  // namespace meme
