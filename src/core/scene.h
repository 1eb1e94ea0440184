// A scene: its objects (in scene order), templates, physics world and routines, and the phases of
// a frame that the engine runs on it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/frame_clock.h"
#include "core/log.h"
#include "core/object.h"
#include "core/reflection.h"
#include "core/routine.h"

namespace meme {

class Engine;              // engine/engine.h: the game's layers above reach it through their scene
class AudioSystem;         // audio/audio.h
class Input;               // ui/input.h
class Notices;             // ui/notices.h
class PictureLibrary;      // render/picture_library.h
class AdvertisingService;  // services/advertising.h
class Translations;        // core/i18n.h

// What the engine hands every scene it builds: the subsystems that components reach through their
// scene, and whether the screens are laid out for fingers (Engine::SetTouchLayout). The subsystems
// are only named here; a component includes the header of each one it uses.
struct SceneServices {
  FrameClock* time = nullptr;
  Log* log = nullptr;
  AudioSystem* audio = nullptr;
  Input* input = nullptr;
  Notices* notices = nullptr;
  PictureLibrary* pictures = nullptr;
  AdvertisingService* adverts = nullptr;
  const Translations* texts = nullptr;
  bool touchLayout = false;
};

// The scene's physics world as the scene sees it (physics/physics.h): each fixed step moves it after
// the step's FixedUpdates, and the contacts it found are handed out once the step is over, so that
// their handlers may create and destroy objects freely. It goes after the scene's objects.
class SceneSimulation {
 public:
  virtual ~SceneSimulation() = default;
  virtual void Step(float dt) = 0;
  virtual void DispatchContacts() = 0;
};

// The scene's objects in scene order, as a range of `const std::unique_ptr<GameObject>&`. Removed
// objects leave gaps that the range skips and that are closed up now and then, so that a removal
// never moves the whole list.
class ObjectList {
 public:
  using Slots = std::vector<std::unique_ptr<GameObject>>;
  class iterator {
   public:
    iterator(Slots::const_iterator at, Slots::const_iterator end) : at_(at), end_(end) { Skip(); }
    const std::unique_ptr<GameObject>& operator*() const { return *at_; }
    iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    bool operator==(const iterator& o) const { return at_ == o.at_; }

   private:
    void Skip() {
      while (at_ != end_ && !*at_) ++at_;
    }
    Slots::const_iterator at_, end_;
  };
  iterator begin() const { return {slots_.begin(), slots_.end()}; }
  iterator end() const { return {slots_.end(), slots_.end()}; }
  size_t size() const { return slots_.size() - gaps_; }
  bool empty() const { return size() == 0; }

 private:
  friend class Scene;
  Slots slots_;
  size_t gaps_ = 0;
};

class Scene {
 public:
  // `services` outlive the scene (the engine keeps them); the engine makes scenes (Engine::NewScene).
  Scene(Engine& engine, const SceneServices& services, std::string name,
        std::unique_ptr<SceneSimulation> physics);
  ~Scene();
  Scene(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  FrameClock& time() const { return *services_.time; }
  Log& log() const { return *services_.log; }
  AudioSystem& audio() const { return *services_.audio; }
  Input& input() const { return *services_.input; }
  Notices& notices() const { return *services_.notices; }
  PictureLibrary& pictures() const { return *services_.pictures; }
  AdvertisingService& adverts() const { return *services_.adverts; }
  const Translations& texts() const { return *services_.texts; }
  bool touchLayout() const { return services_.touchLayout; }
  const std::string& name() const { return name_; }
  Registry& registry() { return registry_; }
  // The physics world; physics/physics.h reads it as one (PhysicsOf).
  SceneSimulation& simulation() const { return *physics_; }
  RoutineScheduler& routines() { return routines_; }

  // A new object at the end of the scene order. Templates are never updated, drawn or found by the
  // searches below; they are the originals that Instantiate copies.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr, bool asTemplate = false);
  // Brings an object tree to life: its components' Awake runs and their Start is scheduled.
  void Awaken(GameObject& root);
  // A deep copy of `original` (children and components), placed at `position` and `rotation`
  // (world, degrees). References that point inside `original` are remapped to the copy.
  GameObject& Instantiate(const GameObject& original, Vec2 position, float rotation,
                          GameObject* parent = nullptr);
  // The object and its children leave the scene at the end of the frame; until then they finish
  // the frame as usual.
  void Destroy(GameObject& object);
  void SetParent(GameObject& child, GameObject* parent);

  // Searches skip templates, and objects inactive in the hierarchy unless said otherwise. A tag
  // search looks only at the objects with that tag, in the order they took it.
  GameObject* FindWithTag(std::string_view tag) const;
  size_t CountWithTag(std::string_view tag) const;
  // "/Canvas/Panel/Label": names from a root down; "~Coin/Sprite" looks among the templates.
  GameObject* FindPath(std::string_view path) const;
  std::string PathOf(const GameObject& object) const;
  // Components of a named type come from the scene's index of live components by type; others
  // (engine bases such as Collider2D) from a walk over the objects.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    if constexpr (requires { T::kTypeName; }) {
      for (Component* c = LiveOfType(ComponentTypeOf<T>()); c; c = TypeChain::Next(*c))
        if (Counts(c->gameObject(), includeInactive)) return static_cast<T*>(c);
    } else {
      for (const auto& o : objects_)
        if (Counts(*o, includeInactive))
          if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    if constexpr (requires { T::kTypeName; }) {
      for (Component* c = LiveOfType(ComponentTypeOf<T>()); c; c = TypeChain::Next(*c))
        if (Counts(c->gameObject(), includeInactive)) out.push_back(static_cast<T*>(c));
    } else {
      for (const auto& o : objects_)
        if (Counts(*o, includeInactive))
          for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Live components of exactly this type, in the order they came into the scene. The list stays as
  // it is until the next call after a change.
  const std::vector<Component*>& OfType(const ComponentType& type) const;
  // Every live component, of an inactive object too, whose type hears of its object's becoming
  // visible or invisible, into `out` (emptied first).
  void SeeingVisibility(std::vector<Component*>& out) const;
  const ObjectList& objects() const { return objects_; }

  // Frame phases, in the order the engine calls them.
  void RunPendingStarts();
  void FixedStep();
  // Fixed steps run so far, and whether one is running now (see StepMotion).
  uint64_t fixedStepCount() const { return fixedSteps_; }
  bool inFixedStep() const { return inFixedStep_; }
  void UpdateAll();
  void TickRoutines() { routines_.Tick(); }
  void RemoveDestroyed();

 private:
  friend class Component;
  friend class GameObject;
  friend class Tag;
  using TypeChain = Chain<Component, &Component::typeLinks_>;
  using TagChain = Chain<GameObject, &GameObject::tagLinks_>;
  struct TypeIndex {
    TypeChain live;
    std::vector<Component*> snapshot;  // what OfType hands out
    bool changed = false;
  };
  // The live components a pass calls (those whose type has an Update, or a FixedUpdate), in scene
  // order: by object, then as the object lists them. A new one goes at the end, and the list is
  // sorted again only when that was out of order; a removed one leaves a gap, closed up once gaps
  // are half the list. Each entry knows whether its component is due (started, on an object active
  // in the hierarchy and, in the Update pass, not skipping), so that a pass reads only the
  // components it calls.
  class Pass {
   public:
    explicit Pass(int which) : which_(which) {}
    void Add(Component& c);
    void Remove(Component& c);
    void Refresh(const Component& c);  // after a change of what makes it due
    // Calls fn(Component&) on every due, enabled one; those added meanwhile wait for the next pass.
    template <class Fn>
    void Run(Fn&& fn) {
      Prepare();
      const size_t count = items_.size();
      for (size_t i = 0; i < count; ++i) {
        // The calls read components and their objects from all over the heap: asked for a few
        // entries ahead, their memory is on its way while the calls before them run.
        if (i + kAhead < count) Prefetch(items_[i + kAhead]);
        const Entry& e = items_[i];
        if (e.due && e.component->enabled) fn(*e.component);
      }
    }

   private:
    struct Entry {
      Component* component = nullptr;  // null: a gap
      GameObject* owner = nullptr;
      bool due = false;
    };
    static constexpr size_t kAhead = 8;
    static void Prefetch(const Entry& e) {
      if (!e.due) return;
      __builtin_prefetch(e.component);
      __builtin_prefetch(e.owner);
    }
    bool Due(const Component& c) const;
    void Prepare();
    void Renumber();
    int which_;  // its slot in Component::passSlots_
    std::vector<Entry> items_;
    size_t gaps_ = 0;
    size_t checked_ = 0;  // items up to here are known to be in scene order
  };
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  void ComponentAttached(Component& c);
  uint64_t NextTransformStamp() { return ++transformStamps_; }
  void RefreshPasses(const Component& c);  // its start, its object's activity or its skipping changed
  // The components of a live object that was just switched on and have not started join the
  // list of Starts to run.
  void QueueStarts(GameObject& o);
  void MarkDestroyed(GameObject& object);
  void Retag(GameObject& object, std::string_view tag);
  void IndexTag(GameObject& object);
  void UnindexTag(GameObject& object);
  const TagChain* WithTag(std::string_view tag) const;
  Component* LiveOfType(const ComponentType& type) const;
  bool Unlink(GameObject& object);
  void CloseGaps();
  static bool Counts(const GameObject& o, bool includeInactive) {
    return !o.isTemplate() && !o.destroyed() && (includeInactive || o.activeInHierarchy());
  }
  GameObject& CloneTree(const GameObject& original, GameObject* parent,
                        std::vector<std::pair<Handle, Object*>>& map);

  Engine& engine_;
  const SceneServices& services_;
  std::string name_;
  Registry registry_;
  std::unique_ptr<SceneSimulation> physics_;
  RoutineScheduler routines_;
  ObjectList objects_;
  std::vector<Component*> pendingStart_;
  Pass updates_{0}, fixedUpdates_{1};
  mutable std::unordered_map<const ComponentType*, TypeIndex> byType_;
  std::unordered_map<std::string, TagChain, TextHash, std::equal_to<>> byTag_;
  std::vector<GameObject*> doomed_;  // destroyed in this frame, removed at its end
  uint64_t fixedSteps_ = 0;
  uint64_t transformStamps_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace meme
