// Reflection of components. A component declares each field once, in its class: one macro names the
// field's type, its name (the scene files' key, exactly as the code spells it) and its kind, and is
// at the same time the member's declaration, with its start value written after it. That one list
// serves the scene loader, Instantiate's reference remapping (templates and button bindings), and the
// automation driver (`get @Type.field`, `set @Type.field`, for every kind).
//
//   class Player : public Component {
//     MEME_COMPONENT(Player)
//    public:
//     static void Operations(OperationTable<Player>& ops) { ops.Add("Crouching", &Player::Crouching); }
//     void Crouching();
//
//     MEME_CONFIG(float, jumpHeight) = 5.f;        // the scene may set it; 5 when it does not
//     MEME_CONFIG(int32_t, lane, kLaneNames) = 0;  // a choice: the scene writes one of the names
//     MEME_CONFIG(Ref<Gun>, gun);                  // optional: the code tests it before use
//     MEME_REQUIRED(Ref<Main>, main);              // the scene must set it, and not to null
//     MEME_STATE(int32_t, health) = 0;             // a run computes it; a scene that sets it is refused
//
//    private:
//     MEME_STATE(float, untilShot) = 0.f;          // private fields work the same way
//   };
//
// Kinds:
// - MEME_CONFIG: what the scene configures; left at the start value when the file says nothing.
// - MEME_REQUIRED: a reference (or list of references, or binding) the component cannot work
//   without. The loader refuses a scene file, templates included, that leaves it out or sets it (or a
//   list element) to null, naming the file, the object's path, the component and the field; the
//   component's code then uses it without a null test where the target lives as long as the
//   component (scene objects that are never destroyed, objects of the same template). A destroyed
//   target reads null: where one can go first (an object that destroys itself), the field says so
//   and the code still tests it. A component that code adds at run time must set these itself.
// - MEME_STATE: what a run computes (health now, timers, flags, references found at start). A scene
//   file that sets it is refused; the driver reads and writes it like any field; Instantiate copies
//   it and remaps the references in it like the rest.
// Rarer forms: MEME_CONFIG_AS(name, member[, names]) lists an existing member under another key
// (MEME_REQUIRED_AS and MEME_STATE_AS the same for the other kinds; the member may sit in a struct:
// `MEME_STATE_AS(timeBtwSpawn, countdown.timeBtwSpawn)`);
// MEME_CONFIG_PROPERTY(Type, name, getter, Setter) a value kept behind a setter that clamps or
// refreshes. A plain struct inside fields derives from Reflectable and starts with
// MEME_RECORD(Name). An abstract base with fields starts with MEME_FIELDS_OF(Base), and each class
// derived from it writes MEME_BASE_FIELDS(Base) after its MEME_COMPONENT.
//
// How it works: each macro also declares a visiting function keyed by the field's line below
// MEME_COMPONENT (so: one field per line, within kMaxLines). At compile time the registry's Add<T>
// collects the lines that hold a field, in order, and keeps one visiting function per type; the
// fields are visited there, where every type a reference names is complete. Scalars need the start
// value written after the macro, as for any member.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/object.h"

namespace meme {

// A picture by name; pictures are generated from parameters and looked up when drawn.
struct Sprite {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const Sprite&) const = default;
};

// A synthesised sound by name.
struct AudioClip {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const AudioClip&) const = default;
};

// A set of physics layers (bit N = layer N).
struct LayerMask {
  uint32_t bits = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

using OpResult = std::variant<std::monostate, int32_t, float, bool, std::string>;

struct Operation {
  std::string name;
  bool takesInt = false;
  std::function<OpResult(Component&, int32_t)> call;
  // Set (beside a `call` that does nothing) when the argument is a scene object named by a binding.
  std::function<OpResult(Component&, GameObject&)> callWithObject = nullptr;
};

// A scene-file binding of a widget event to a public operation of a component.
struct Binding {
  Ref<Component> target;
  const Operation* operation = nullptr;
  int32_t argument = 0;
  Ref<GameObject> objectArgument{};  // the argument of an operation that takes an object

  // Runs the operation; returns nothing when the target (or the object argument) is gone.
  std::optional<OpResult> Invoke() const {
    Component* c = target.get();
    if (!c || !operation) return std::nullopt;
    if (operation->callWithObject) {
      GameObject* o = objectArgument.get();
      if (!o) return std::nullopt;
      return operation->callWithObject(*c, *o);
    }
    return operation->call(*c, argument);
  }
};

enum class FieldKind : uint8_t { Config, Required, State };

// A plain struct inside a component's fields (an animation state, say), visited field by field.
class Reflectable {
 public:
  virtual ~Reflectable() = default;
  virtual void VisitFields(FieldVisitor& v) = 0;
};

// A list field seen through the visitor: its elements are visited one by one.
class ListView {
 public:
  virtual ~ListView() = default;
  virtual size_t size() const = 0;
  virtual void resize(size_t n) = 0;
  virtual void VisitElement(size_t i, std::string_view name, FieldVisitor& v) = 0;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(std::string_view name, int32_t& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, Vec2& value) = 0;
  virtual void Field(std::string_view name, Color& value) = 0;
  virtual void Field(std::string_view name, Sprite& value) = 0;
  virtual void Field(std::string_view name, AudioClip& value) = 0;
  virtual void Field(std::string_view name, LayerMask& value) = 0;
  virtual void Field(std::string_view name, Binding& value) = 0;
  virtual void Field(std::string_view name, RefBase& value, const RefTarget& target) = 0;
  virtual void Field(std::string_view name, ListView& list) = 0;
  virtual void Field(std::string_view name, Reflectable& record) = 0;
  // An integer stored by name: the scene file writes one of `names`, the field keeps its index.
  virtual void Choice(std::string_view name, int32_t& value, std::span<const std::string_view> names) = 0;

  template <class T>
  void operator()(std::string_view name, T& value);

  // The kind of the field being visited now (a list's elements take the kind of their list).
  FieldKind kind() const { return kind_; }
  template <class T>
  void Declared(FieldKind kind, std::string_view name, T& value) {
    const FieldKind outer = std::exchange(kind_, kind);
    (*this)(name, value);
    kind_ = outer;
  }
  void Declared(FieldKind kind, std::string_view name, int32_t& value,
                std::span<const std::string_view> names) {
    const FieldKind outer = std::exchange(kind_, kind);
    Choice(name, value, names);
    kind_ = outer;
  }

 protected:
  // A visitor that reads the elements of a list field in a visitor of its own passes the kind on.
  void InheritKind(FieldKind kind) { kind_ = kind; }

 private:
  FieldKind kind_ = FieldKind::Config;
};

template <class T>
class VectorListView final : public ListView {
 public:
  explicit VectorListView(std::vector<T>& v) : v_(v) {}
  size_t size() const override { return v_.size(); }
  void resize(size_t n) override { v_.resize(n); }
  void VisitElement(size_t i, std::string_view name, FieldVisitor& visitor) override { visitor(name, v_[i]); }

 private:
  std::vector<T>& v_;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
void FieldVisitor::operator()(std::string_view name, T& value) {
  if constexpr (std::is_base_of_v<RefBase, T>) {
    static const RefTarget target = T::Target();
    Field(name, static_cast<RefBase&>(value), target);
  } else if constexpr (std::is_base_of_v<Reflectable, T>) {
    Field(name, static_cast<Reflectable&>(value));
  } else if constexpr (IsVector<T>::value) {
    VectorListView<typename T::value_type> view(value);
    Field(name, view);
  } else {
    Field(name, value);
  }
}

template <class T>
std::string_view TypeNameOf() {
  if constexpr (std::is_same_v<T, GameObject>)
    return "GameObject";
  else if constexpr (std::is_same_v<T, Component>)
    return "Component";
  else
    return T::kTypeName;
}

template <class T>
RefTarget Ref<T>::Target() {
  return RefTarget{TypeNameOf<T>(), &Ref<T>::Accepts};
}

// The operations a component offers to bindings and the driver.
template <class T>
class OperationTable {
 public:
  explicit OperationTable(std::vector<Operation>& out) : out_(out) {}

  template <class R>
  void Add(std::string name, R (T::*fn)()) {
    out_.push_back({std::move(name), false, [fn](Component& c, int32_t) -> OpResult {
                      return Wrap([&] { return (static_cast<T&>(c).*fn)(); });
                    }});
  }
  template <class R>
  void Add(std::string name, R (T::*fn)(int32_t)) {
    out_.push_back({std::move(name), true, [fn](Component& c, int32_t arg) -> OpResult {
                      return Wrap([&] { return (static_cast<T&>(c).*fn)(arg); });
                    }});
  }
  template <class R>
  void Add(std::string name, R (T::*fn)(const GameObject&)) {
    out_.push_back({std::move(name), false, [](Component&, int32_t) -> OpResult { return std::monostate{}; },
                    [fn](Component& c, GameObject& o) -> OpResult {
                      return Wrap([&] { return (static_cast<T&>(c).*fn)(o); });
                    }});
  }

 private:
  template <class F>
  static OpResult Wrap(F&& f) {
    using R = decltype(f());
    if constexpr (std::is_void_v<R>) {
      f();
      return std::monostate{};
    } else {
      return OpResult{f()};
    }
  }
  std::vector<Operation>& out_;
};

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  // Visits the fields declared with MEME_CONFIG / MEME_REQUIRED / MEME_STATE; set when the type is
  // registered, where every type its references name is complete.
  void (*visitFields)(Component&, FieldVisitor&) = nullptr;
  std::vector<Operation> operations;
  // Whether the type has an Update or FixedUpdate of its own: the scene calls only those that do.
  bool updates = true, fixedUpdates = true;
  // Whether it hears of its object's becoming visible or invisible: only such objects are judged.
  bool seesVisibility = true;

  const Operation* FindOperation(std::string_view op) const {
    for (const auto& o : operations)
      if (o.name == op) return &o;
    return nullptr;
  }
};

namespace reflection_detail {

// A field's slot: its owner class and its line below the owner's MEME_FIELDS_OF.
template <class Owner, int Line>
struct Slot {};
inline constexpr int kMaxLines = 160;

// The lines of a class that hold a field, in order.
struct FieldLines {
  std::array<int, kMaxLines> line{};
  size_t count = 0;
};

struct Access {
  template <class T, int Line>
  static constexpr bool kHasSlot = requires {
    T::meme_slot_(Slot<T, Line>{});
  };

  template <class T, int... Line>
  static constexpr FieldLines FindLines(std::integer_sequence<int, Line...>) {
    FieldLines found;
    ((kHasSlot<T, Line> ? void(found.line[found.count++] = Line) : void()), ...);
    return found;
  }
  // Found once per class, at compile time.
  template <class T>
  static constexpr FieldLines kLines = FindLines<T>(std::make_integer_sequence<int, kMaxLines>{});

  template <class T, size_t... K>
  static void VisitLines(T& self, FieldVisitor& v, std::index_sequence<K...>) {
    (self.meme_field_(v, Slot<T, kLines<T>.line[K]>{}), ...);
  }
  template <class T>
  static void VisitAll(T& self, FieldVisitor& v) {
    if constexpr (requires { typename T::meme_base_; }) VisitAll<typename T::meme_base_>(self, v);
    if constexpr (kLines<T>.count > 0) VisitLines(self, v, std::make_index_sequence<kLines<T>.count>{});
  }
};

}  // namespace reflection_detail

template <class T>
ComponentType& MutableComponentTypeOf() {
  static ComponentType type = [] {
    ComponentType t;
    t.name = std::string(T::kTypeName);
    t.create = [] { return std::make_unique<T>(); };
    // `&T::Update` names Component's own when T (and every base between) leaves it out.
    t.updates = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    t.fixedUpdates = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    t.seesVisibility = !std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()> ||
                       !std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>;
    if constexpr (requires(OperationTable<T> & ops) { T::Operations(ops); }) {
      OperationTable<T> ops(t.operations);
      T::Operations(ops);
    }
    return t;
  }();
  return type;
}

template <class T>
const ComponentType& ComponentTypeOf() {
  return MutableComponentTypeOf<T>();
}

// Component types by name, for scene files and the driver.
class ComponentRegistry {
 public:
  template <class T>
  void Add() {
    ComponentType& t = MutableComponentTypeOf<T>();
    t.visitFields = [](Component& c, FieldVisitor& v) {
      reflection_detail::Access::VisitAll(static_cast<T&>(c), v);
    };
    types_[t.name] = &t;
  }
  const ComponentType* Find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, const ComponentType*> types_;
};

// The bookkeeping that lets a class declare fields (a component's MEME_COMPONENT includes it).
#define MEME_FIELDS_OF(ClassName)             \
  using meme_self_ = ClassName;               \
  static constexpr int meme_line_ = __LINE__; \
  friend struct ::meme::reflection_detail::Access

#define MEME_COMPONENT(ClassName)                                                                          \
 public:                                                                                                   \
  static constexpr std::string_view kTypeName = #ClassName;                                                \
  const ::meme::ComponentType& type() const override { return ::meme::ComponentTypeOf<ClassName>(); }      \
  std::unique_ptr<::meme::Component> Clone() const override { return std::make_unique<ClassName>(*this); } \
  MEME_FIELDS_OF(ClassName);                                                                               \
                                                                                                           \
 private:

// A plain struct of fields inside a component's fields (a list element, say).
#define MEME_RECORD(ClassName)                             \
 public:                                                   \
  MEME_FIELDS_OF(ClassName);                               \
  void VisitFields(::meme::FieldVisitor& v) override {     \
    ::meme::reflection_detail::Access::VisitAll(*this, v); \
  }

// The fields of `Base` (declared with MEME_FIELDS_OF) come first.
#define MEME_BASE_FIELDS(Base) using meme_base_ = Base

#define MEME_FIELD_SLOT_(kind, name, ...)                                                     \
  static void meme_slot_(::meme::reflection_detail::Slot<meme_self_, __LINE__ - meme_line_>); \
  template <class MemeVisitor>                                                                \
  void meme_field_(MemeVisitor& meme_visitor_,                                                \
                   ::meme::reflection_detail::Slot<meme_self_, __LINE__ - meme_line_>) {      \
    meme_visitor_.Declared(kind, #name, __VA_ARGS__);                                         \
  }                                                                                           \
  static_assert(__LINE__ - meme_line_ < ::meme::reflection_detail::kMaxLines,                 \
                "a field sits too far below MEME_COMPONENT; raise kMaxLines")

#define MEME_CONFIG(Type, name, ...)                                                  \
  MEME_FIELD_SLOT_(::meme::FieldKind::Config, name, name __VA_OPT__(, ) __VA_ARGS__); \
  Type name
#define MEME_REQUIRED(Type, name)                            \
  MEME_FIELD_SLOT_(::meme::FieldKind::Required, name, name); \
  Type name
#define MEME_STATE(Type, name, ...)                                                  \
  MEME_FIELD_SLOT_(::meme::FieldKind::State, name, name __VA_OPT__(, ) __VA_ARGS__); \
  Type name
#define MEME_CONFIG_AS(name, member, ...) \
  MEME_FIELD_SLOT_(::meme::FieldKind::Config, name, member __VA_OPT__(, ) __VA_ARGS__)
#define MEME_STATE_AS(name, member, ...) \
  MEME_FIELD_SLOT_(::meme::FieldKind::State, name, member __VA_OPT__(, ) __VA_ARGS__)
#define MEME_REQUIRED_AS(name, member) MEME_FIELD_SLOT_(::meme::FieldKind::Required, name, member)
#define MEME_CONFIG_PROPERTY(Type, name, getter, Setter)                                      \
  static void meme_slot_(::meme::reflection_detail::Slot<meme_self_, __LINE__ - meme_line_>); \
  template <class MemeVisitor>                                                                \
  void meme_field_(MemeVisitor& meme_visitor_,                                                \
                   ::meme::reflection_detail::Slot<meme_self_, __LINE__ - meme_line_>) {      \
    Type meme_value_ = getter;                                                                \
    meme_visitor_.Declared(::meme::FieldKind::Config, #name, meme_value_);                    \
    if (!(meme_value_ == (getter))) Setter(meme_value_);                                      \
  }                                                                                           \
  static_assert(__LINE__ - meme_line_ < ::meme::reflection_detail::kMaxLines,                 \
                "a field sits too far below MEME_COMPONENT; raise kMaxLines")

}  // namespace meme
