// A headless world for tests: the real engine with in-memory services, stepped by hand.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "engine/engine.h"
#include "physics/physics.h"
#include "render/rendering.h"
#include "ui/ui.h"

namespace meme::testing {

// Records the hooks it receives, prefixed with its object's name: "A.Start", "A.Update" …
class Probe : public Component {
  MEME_COMPONENT(Probe)
 public:
  static void Operations(OperationTable<Probe>& ops) {
    ops.Add("Hit", &Probe::Hit);
    ops.Add("Add", &Probe::Add);
    ops.Add("Total", &Probe::Total);
  }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnCollisionEnter2D(const Collision2D& c) override { Note("Collision:" + c.tag()); }
  void OnTriggerEnter2D(Collider2D& other) override { Note("Trigger:" + other.gameObject().tag); }
  void OnBecameVisible() override { Note("Visible"); }
  void OnBecameInvisible() override { Note("Invisible"); }
  void OnBeginDrag(const PointerEvent& e) override {
    Note("BeginDrag");
    drag = e.delta;
  }
  void OnDestroy() override { Note("Destroy"); }

  void Hit() { Note("Hit"); }
  void Add(int32_t n) { total += n; }
  int32_t Total() { return total; }

  void Note(const std::string& what) {
    if (log) log->push_back(gameObject().name() + "." + what);
  }

  std::vector<std::string>* log = nullptr;
  std::function<void(Probe&)> onStart, onUpdate;
  MEME_CONFIG(int32_t, total) = 0;
  Vec2 drag;
  MEME_CONFIG(Ref<Probe>, buddy);
  MEME_CONFIG(Ref<GameObject>, child);
};

inline int Count(const std::vector<std::string>& events, const std::string& what) {
  return static_cast<int>(std::count(events.begin(), events.end(), what));
}

// A world where nothing falls, for tests of motion and contacts.
inline PhysicsSettings NoGravity() {
  PhysicsSettings s;
  s.gravity = {0.f, 0.f};
  return s;
}

class TestWorld {
 public:
  // `gameScenes` loads the game's own scene files instead of the test fixtures; `settings` replaces
  // config/settings.json.
  explicit TestWorld(bool gameScenes = false, const std::filesystem::path& settings = {})
      : clock_(*ParseIsoUtc("2026-01-01T00:00:00Z")), random_(1), store_(ProgressStore::InMemory(log)) {
    RegisterEngineComponents(registry_);
    RegisterEngineComponents(engineTypes_);
    RegisterGameComponents(registry_);
    registry_.Add<Probe>();
    AssetPaths assets = AssetPaths::Locate(std::filesystem::path(MEME_SOURCE_ASSETS) / "none");
    if (!gameScenes) assets.scenes = std::filesystem::path(MEME_TEST_FIXTURES) / "scenes";
    if (!settings.empty()) assets.settingsFile = settings;
    engine_ = std::make_unique<Engine>(
        assets, Services{&log, &clock_, &random_, store_.get(), &clipboard_, &browser, "test-device"},
        registry_, false);
    engine_->SetThreadedLoading(false);
    RegisterGameContent(*engine_);
  }

  Engine& engine() { return *engine_; }
  ProgressStore& store() { return *store_; }
  // A component type of a test, for scene files and the driver.
  template <class T>
  void Register() {
    registry_.Add<T>();
  }

  // Gives each required reference of `c` that is still null a stand-in, so that a fixture built in
  // code sets only what its tests look at: the scene's game component of the wanted type if there
  // is one (its controller, its sound player), else a new object carrying one (whose own required
  // references are filled the same way). An engine part (a label, a picture, a button) is never
  // shared: the fixture's own label would show what the stand-in's owner writes.
  void FillRequired(Component& c);
  // FillRequired for every component of the scene's objects made so far.
  void FillAllRequired();
  ManualUtcClock& clock() { return clock_; }

  // An empty scene, made the active one.
  Scene& NewScene(PhysicsSettings physics = {}) {
    engine_->SetScene(engine_->NewScene("test", physics));
    return *engine_->scene();
  }
  Scene& scene() { return *engine_->scene(); }

  GameObject& Spawn(const std::string& name, Vec2 position = {}) {
    GameObject& o = scene().CreateObject(name);
    o.SetPosition(position);
    scene().Awaken(o);
    return o;
  }
  // Brings to life every object made so far with CreateObject, each tree from its root.
  void AwakenAll() {
    for (const auto& o : scene().objects())
      if (!o->parent()) scene().Awaken(*o);
  }
  // An object of the active scene that starts hidden, and one that carries a text label.
  GameObject& Hidden(const std::string& name) {
    GameObject& o = scene().CreateObject(name);
    o.SetActive(false);
    return o;
  }
  Text& Label(const std::string& name) { return scene().CreateObject(name).AddComponent<Text>(); }

  Probe& AddProbe(GameObject& o) {
    Probe& p = o.AddComponent<Probe>();
    p.log = &events;
    return p;
  }

  // Frames of 0.02 s by default: one physics step each at time scale 1.
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }

  Log log{false};
  RecordingBrowser browser;
  std::vector<std::string> events;

 private:
  ComponentRegistry registry_;
  ComponentRegistry engineTypes_;  // the engine's own components, of registry_
  ManualUtcClock clock_;
  RandomSource random_;
  std::unique_ptr<ProgressStore> store_;
  MemoryClipboard clipboard_;
  std::unique_ptr<Engine> engine_;
};

// Visits the required references only; the rest of the fields stay as they are.
class StandIns final : public FieldVisitor {
 public:
  explicit StandIns(std::function<Object*(const RefTarget&, std::string_view)> make)
      : make_(std::move(make)) {}
  void Field(std::string_view, int32_t&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, Vec2&) override {}
  void Field(std::string_view, Color&) override {}
  void Field(std::string_view, Sprite&) override {}
  void Field(std::string_view, AudioClip&) override {}
  void Field(std::string_view, LayerMask&) override {}
  void Field(std::string_view, Binding&) override {}
  void Field(std::string_view, ListView&) override {}
  void Field(std::string_view, Reflectable&) override {}
  void Choice(std::string_view, int32_t&, std::span<const std::string_view>) override {}
  void Field(std::string_view name, RefBase& ref, const RefTarget& target) override {
    if (kind() == FieldKind::Required && ref.IsNull()) ref.ResetObject(make_(target, name));
  }

 private:
  std::function<Object*(const RefTarget&, std::string_view)> make_;
};

inline void TestWorld::FillRequired(Component& c) {
  StandIns standIns([this](const RefTarget& target, std::string_view field) -> Object* {
    const bool wantsObject = target.typeName == "GameObject";
    if (!wantsObject && !engineTypes_.Find(target.typeName))
      for (const auto& o : scene().objects())
        for (const auto& existing : o->components())
          if (target.accepts(existing.get())) return existing.get();
    GameObject& o = scene().CreateObject(std::string(field));
    Object* made = &o;
    if (!wantsObject) {
      const ComponentType* type = registry_.Find(target.typeName);
      if (!type) return nullptr;
      Component& component = o.AttachComponent(type->create());
      FillRequired(component);
      made = &component;
    }
    scene().Awaken(o);
    return made;
  });
  c.VisitFields(standIns);
}

inline void TestWorld::FillAllRequired() {
  std::vector<Component*> all;
  for (const auto& o : scene().objects())
    for (const auto& c : o->components()) all.push_back(c.get());
  for (Component* c : all) FillRequired(*c);
}

}  // namespace meme::testing
