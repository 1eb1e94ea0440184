// Scene objects, components and the generation-checked references between them.
//
// Every GameObject and Component is registered in its scene's Registry under a Handle (slot index
// plus generation). A Ref<T> keeps such a handle: once the target is removed from the scene (at
// the end of the frame in which it was destroyed) the slot's generation moves on and the Ref reads
// null. Nothing between objects holds a raw owning or dangling pointer.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"

namespace meme {

class Registry;
class Scene;
class GameObject;
class Component;
class Collider2D;
struct Collision2D;
struct PointerEvent;
class FieldVisitor;
struct ComponentType;

// A list threaded through its elements, in the order they were added: adding and removing take
// constant time and allocate nothing. Each element carries its own links (the `Links` member).
template <class T>
struct ChainLinks {
  T* prev = nullptr;
  T* next = nullptr;
  bool linked = false;
};

template <class T, ChainLinks<T> T::*Links>
class Chain {
 public:
  void PushBack(T& item) {
    ChainLinks<T>& l = item.*Links;
    if (l.linked) return;
    l = {tail_, nullptr, true};
    (tail_ ? (tail_->*Links).next : head_) = &item;
    tail_ = &item;
    ++size_;
  }
  void Remove(T& item) {
    ChainLinks<T>& l = item.*Links;
    if (!l.linked) return;
    (l.prev ? (l.prev->*Links).next : head_) = l.next;
    (l.next ? (l.next->*Links).prev : tail_) = l.prev;
    l = {};
    --size_;
  }
  T* front() const { return head_; }
  static T* Next(const T& item) { return (item.*Links).next; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  T* head_ = nullptr;
  T* tail_ = nullptr;
  size_t size_ = 0;
};

struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = no object
  bool operator==(const Handle&) const = default;
};

// Common base of everything a Ref can point at.
class Object {
 public:
  Object() = default;
  // A copy is a new object: it is registered on its own and gets its own handle.
  Object(const Object&) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  Handle handle() const { return handle_; }
  Registry* registry() const { return registry_; }

 private:
  friend class Registry;
  Handle handle_;
  Registry* registry_ = nullptr;
};

class Registry {
 public:
  Handle Add(Object& object);
  void Remove(Object& object);
  Object* Get(Handle handle) const {
    if (handle.generation == 0 || handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

// What a reference field accepts; used by the scene loader to check a reference's target.
struct RefTarget {
  std::string_view typeName;
  bool (*accepts)(const Object*);
};

class RefBase {
 public:
  Object* object() const { return registry_ ? registry_->Get(handle_) : nullptr; }
  bool IsNull() const { return object() == nullptr; }
  void ResetObject(Object* target) {
    registry_ = target ? target->registry() : nullptr;
    handle_ = target ? target->handle() : Handle{};
  }

 protected:
  Registry* registry_ = nullptr;
  Handle handle_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(T* target) { ResetObject(target); }  // NOLINT: a Ref is made from a pointer as naturally as a pointer
  Ref& operator=(T* target) {
    ResetObject(target);
    return *this;
  }

  T* get() const { return static_cast<T*>(object()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  static bool Accepts(const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }
  static RefTarget Target();
};

// What an animator adds to an object's drawing (never to its physics). Offset and alpha carry over to
// the drawing of its child objects.
struct VisualPose {
  Vec2 offset;
  Vec2 scale{1.f, 1.f};
  float rotation = 0.f;
  float alpha = 1.f;
};

struct Transform {
  Vec2 localPosition;
  float localRotation = 0.f;  // degrees about z, counter-clockwise
  Vec2 localScale{1.f, 1.f};
};

// How the latest fixed step moved an object (physics, or its FixedUpdate), so that the drawing can
// show it between its poses before and after that step. Game logic always sees the real pose.
struct StepMotion {
  Vec2 fromPosition;  // local pose before the step
  float fromRotation = 0.f;
  uint64_t step = 0;     // the scene's fixed step this is about
  uint64_t version = 0;  // the transform version that step left; any later write is a jump
  bool glides = false;   // false: made or placed in that step, drawn where it is
};

// Engine base of every component. Hooks are empty; a component overrides those it needs.
class Component : public Object {
 public:
  Component() = default;
  // Copies configured fields only: a copy starts unstarted and belongs to no object yet.
  Component(const Component& other) : Object(other), enabled(other.enabled) {}
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Scene& scene() const;
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  virtual const ComponentType& type() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Visits the fields the component declares (reflection.h).
  void VisitFields(FieldVisitor& v);

  // Lifecycle and events, called by the scene.
  virtual void Awake() {}  // the object has entered a live scene (also when it is inactive)
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnActiveChanged(bool /*activeInHierarchy*/) {}
  // The player chose another language (Engine::SetLanguage): texts the component set are set again.
  // Also called before Start, on a component that has only woken.
  virtual void OnLanguageChanged() {}
  virtual void OnDestroy() {}
  // True for a component that drives its object's `visual` pose (an animator): no other may write it.
  virtual bool drivesVisual() const { return false; }

  // Routines and delayed calls that end with this component's object (see routine.h).
  uint64_t StartCoroutine(class Routine routine);
  void StopCoroutine(uint64_t id);
  uint64_t Invoke(std::function<void()> fn, float seconds);

  // While set, the scene's Update pass goes by without calling or even reading the component: for
  // one whose Update has nothing to do until something else wakes it. A copy starts unset.
  void SkipUpdates(bool skip);
  bool skipsUpdates() const { return skipsUpdates_; }

  bool enabled = true;

 private:
  friend class GameObject;
  friend class Scene;
  friend class RoutineScheduler;
  GameObject* owner_ = nullptr;
  bool started_ = false;
  bool updates_ = true, fixedUpdates_ = true;  // from its type, kept here for the scene's passes
  bool skipsUpdates_ = false;
  bool pending_ = false;  // in the scene's list of Starts to run (one of an inactive object is not)
  ChainLinks<Component> typeLinks_;  // its place in the scene's index of live components by type
  uint32_t routines_ = 0;           // its first routine in the scheduler, plus one (0: none)
  uint32_t passSlots_[2] = {0, 0};  // its places in the scene's Update and FixedUpdate passes, plus one
};

// An object's tag. Setting it keeps the scene's index of objects by tag up to date, so that a tag
// search looks only at the objects that bear the tag.
class Tag {
 public:
  explicit Tag(GameObject& owner) : owner_(owner) {}
  Tag(const Tag&) = delete;
  Tag& operator=(const Tag& other) { return *this = std::string_view(other.value_); }
  Tag& operator=(std::string_view value);
  operator const std::string&() const { return value_; }  // NOLINT: reads as the text it holds
  const std::string& str() const { return value_; }
  friend bool operator==(const Tag& a, std::string_view b) { return a.value_ == b; }
  friend std::string operator+(const std::string& a, const Tag& b) { return a + b.value_; }
  friend std::string operator+(const Tag& a, const std::string& b) { return a.value_ + b; }
  friend std::ostream& operator<<(std::ostream& out, const Tag& t);

 private:
  friend class Scene;
  GameObject& owner_;
  std::string value_;
};

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  Tag tag{*this};
  int layer = 0;
  VisualPose visual;

  Scene& scene() const { return *scene_; }
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isTemplate() const { return template_; }
  bool destroyed() const { return destroyed_; }

  // Transform. World values compose the parents' transforms; they are worked out once after each
  // change of this object's transform or a parent's, so every write goes through a setter.
  const Transform& local() const { return transform_; }
  // A local setter given the value the transform already has changes nothing.
  void SetLocalPosition(Vec2 local);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec2 scale);
  void SetLocal(const Transform& local);
  Vec2 position() const { return World().position; }
  void SetPosition(Vec2 world);
  float rotation() const { return World().rotation; }  // world rotation, degrees
  void SetRotation(float worldDegrees);
  Vec2 scale() const { return World().scale; }
  Vec2 up() const { return Vec2{0.f, 1.f}.rotated(rotation()); }
  Vec2 right() const { return Vec2{1.f, 0.f}.rotated(rotation()); }
  // Changes each time the transform is written, its own or one above it; physics uses it to notice
  // a moved object.
  uint64_t transformVersion() const;
  const StepMotion& stepMotion() const { return motion_; }
  // Drawn where it is now, with no glide from where the last step found it: a jump made inside
  // FixedUpdate (a transform set outside the fixed steps is always drawn where it is).
  void SkipInterpolation();

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* FindChild(std::string_view name) const;
  // Whether one of its components drives `visual` (Component::drivesVisual).
  bool visualDriven() const;

  // Components
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  T& AddComponent() {
    return static_cast<T&>(AttachComponent(std::make_unique<T>()));
  }
  Component& AttachComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls `fn(Component&)` on every component of this object.
  template <class Fn>
  void ForEachComponent(Fn&& fn) {
    for (size_t i = 0; i < components_.size(); ++i) fn(*components_[i]);
  }

 private:
  friend class Scene;
  friend class Tag;
  struct WorldPose {
    Vec2 position;
    float rotation = 0.f;
    Vec2 scale{1.f, 1.f};
    uint64_t version = 0;  // the transform version it was worked out for
  };
  const WorldPose& World() const {
    const uint64_t version = transformVersion();
    if (world_.version != version) ComposeWorld(version);
    return world_;
  }
  void ComposeWorld(uint64_t version) const;
  void NotifyActiveChanged();
  void RefreshActiveInHierarchy();  // after a change of its own switch or of its parent
  void BeforeTransformWrite();
  void AfterTransformWrite();
  void WriteLocal(const Transform& t);
  void TouchTransform();  // a new version for this object, and so for everything below it

  // What a move reads and writes comes first and together: a frame moves thousands of objects.
  Scene* scene_;
  GameObject* parent_ = nullptr;
  Transform transform_;
  bool active_ = true;
  bool activeInHierarchy_ = true;  // active, and so is every parent
  bool template_ = false;
  bool awake_ = false;
  bool destroyed_ = false;
  bool leaving_ = false;  // in the batch the scene is removing now
  uint64_t transformStamp_ = 0;  // the scene's stamp of its latest write
  std::vector<GameObject*> children_;
  mutable WorldPose world_;
  StepMotion motion_;
  std::vector<std::unique_ptr<Component>> components_;
  size_t sceneIndex_ = 0;  // its place in the scene's list of objects
  ChainLinks<GameObject> tagLinks_;  // its place among the live objects with its tag
  std::string name_;
};

// The latest stamp of its own writes and of those above it. The scene hands out ever larger stamps,
// so a move changes the version of everything below without a visit to each.
inline uint64_t GameObject::transformVersion() const {
  uint64_t version = transformStamp_;
  for (const GameObject* up = parent_; up; up = up->parent_)
    if (up->transformStamp_ > version) version = up->transformStamp_;
  return version;
}

// Inline: the visibility pass asks it of every sprite it judges, in every frame.
inline bool Component::isActiveAndEnabled() const { return enabled && owner_ && owner_->activeInHierarchy(); }

}  // namespace meme
