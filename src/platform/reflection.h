// Reflection of components: each component lists its configurable fields once (VisitFields) and
// its public operations once (an operations table). That one list serves the scene loader,
// Instantiate's reference remapping, button bindings in scene files and the automation driver.
//
//   class Player : public Component {
//     MEME_COMPONENT(Player)
//    public:
//     void VisitFields(FieldVisitor& v) override { v("jumpHeight", jumpHeight); v("main", main); }
//     static void Operations(OperationTable<Player>& ops) { ops.Add("Crouching", &Player::Crouching); }
//   };
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/object.h"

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
  std::vector<Operation> operations;

  const Operation* FindOperation(std::string_view op) const {
    for (const auto& o : operations)
      if (o.name == op) return &o;
    return nullptr;
  }
};

template <class T>
const ComponentType& ComponentTypeOf() {
  static const ComponentType type = [] {
    ComponentType t;
    t.name = std::string(T::kTypeName);
    t.create = [] { return std::make_unique<T>(); };
    if constexpr (requires(OperationTable<T> & ops) { T::Operations(ops); }) {
      OperationTable<T> ops(t.operations);
      T::Operations(ops);
    }
    return t;
  }();
  return type;
}

// Component types by name, for scene files and the driver.
class ComponentRegistry {
 public:
  template <class T>
  void Add() {
    const ComponentType& t = ComponentTypeOf<T>();
    types_[t.name] = &t;
  }
  const ComponentType* Find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, const ComponentType*> types_;
};

#define MEME_COMPONENT(ClassName)                                                                          \
 public:                                                                                                   \
  static constexpr std::string_view kTypeName = #ClassName;                                                \
  const ::meme::ComponentType& type() const override { return ::meme::ComponentTypeOf<ClassName>(); }      \
  std::unique_ptr<::meme::Component> Clone() const override { return std::make_unique<ClassName>(*this); } \
                                                                                                           \
 private:

}  // namespace meme
