/*
 * Owns the game objects and carries them from creation to removal. A new object lies dormant until
 * Awaken registers its components by type, calls Awake and queues them for Start, which runs ahead
 * of a fixed step or update once the component is enabled and active. Destroy only marks a
 * subtree; RemoveDestroyed later runs OnDestroy and frees the objects. The type lists and the
 * start queue hold plain pointers, so they are purged before the objects go.
 */
#include "platform/scene.h"

#include <algorithm>

#include "platform/engine.h"

namespace meme {

namespace {

// Points references that lead into the copied tree at the copy's objects.
class RemapVisitor final : public FieldVisitor {
 public:
  explicit RemapVisitor(const std::vector<std::pair<Handle, Object*>>& map) : map_(map) {}

  void Field(std::string_view, int32_t&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, Vec2&) override {}
  void Field(std::string_view, Color&) override {}
  void Field(std::string_view, Sprite&) override {}
  void Field(std::string_view, AudioClip&) override {}
  void Field(std::string_view, LayerMask&) override {}
  void Choice(std::string_view, int32_t&, std::span<const std::string_view>) override {}
  void Field(std::string_view, Binding& b) override { Remap(b.target); }
  void Field(std::string_view, RefBase& ref, const RefTarget&) override { Remap(ref); }
  void Field(std::string_view, Reflectable& record) override { record.VisitFields(*this); }
  void Field(std::string_view name, ListView& list) override {
    for (size_t i = 0; i < list.size(); ++i) list.VisitElement(i, name, *this);
  }

 private:
  // The map pairs the originals' handles with their copies. A target outside the copied tree isn't
  // in it, so that reference keeps pointing at the same object as the original's.
  void Remap(RefBase& ref) {
    const Object* target = ref.object();
    if (!target) return;
    for (const auto& [from, to] : map_)
      if (from == target->handle()) {
        ref.ResetObject(to);
        return;
      }
  }
  const std::vector<std::pair<Handle, Object*>>& map_;
};

}  // namespace

Scene::Scene(Engine& engine, std::string name, const PhysicsSettings& physics)
    : engine_(engine),
      name_(std::move(name)),
      physics_(physics, engine.log()),
      routines_(engine.time(), engine.log()) {}

Scene::~Scene() {
  // Routines go first: their frames may refer to the components below.
  for (const auto& o : objects_) routines_.StopAllOf(*o);
  for (const auto& o : objects_)
    if (o->awake_)
      for (auto& c : o->components_) c->OnDestroy();
  objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent, bool asTemplate) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  // A child of a template is a template too, whatever `asTemplate` says, which keeps Awaken and
  // the tag searches away from it.
  o.template_ = asTemplate || (parent && parent->template_);
  if (parent) SetParent(o, parent);
  return o;
}

void Scene::Awaken(GameObject& root) {
  if (root.template_ || root.awake_) return;
  // Set before the loops, so that a repeated call from an Awake returns at once. Both loops go by
  // index because an Awake may grow the vectors.
  root.awake_ = true;
  for (size_t i = 0; i < root.components_.size(); ++i) ComponentAttached(*root.components_[i]);
  for (size_t i = 0; i < root.children_.size(); ++i) Awaken(*root.children_[i]);
}

void Scene::ComponentAttached(Component& c) {
  byType_[&c.type()].push_back(&c);
  c.Awake();
  pendingStart_.push_back(&c);
}

const std::vector<Component*>& Scene::OfType(const ComponentType& type) const {
  static const std::vector<Component*> none;
  auto it = byType_.find(&type);
  return it == byType_.end() ? none : it->second;
}

void Scene::SetParent(GameObject& child, GameObject* parent) {
  // Read before the links change and set again after them, so the object keeps its place in the
  // world under the new parent.
  const Vec2 worldPos = child.position();
  if (child.parent_) std::erase(child.parent_->children_, &child);
  child.parent_ = parent;
  if (parent) parent->children_.push_back(&child);
  child.SetPosition(worldPos);
}

GameObject& Scene::CloneTree(const GameObject& original, GameObject* parent,
                             std::vector<std::pair<Handle, Object*>>& map) {
  // Made without a parent and linked by hand below, because SetParent would set the position anew,
  // while here the local transform is kept as copied. The copy is not a template even when the
  // original is.
  GameObject& copy = CreateObject(original.name(), nullptr, false);
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.active_ = original.active_;
  copy.transform_ = original.transform_;
  if (parent) {
    copy.parent_ = parent;
    parent->children_.push_back(&copy);
  }
  map.emplace_back(original.handle(), &copy);
  for (const auto& c : original.components_) {
    Component& cc = copy.AttachComponent(c->Clone());
    map.emplace_back(c->handle(), &cc);
  }
  for (const GameObject* child : original.children_) CloneTree(*child, &copy, map);
  return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Vec2 position, float rotation,
                               GameObject* parent) {
  std::vector<std::pair<Handle, Object*>> map;
  GameObject& root = CloneTree(original, parent, map);
  RemapVisitor remap(map);
  // Waits until the whole tree is cloned, since a component may refer to one copied later. The
  // cast passes over the map's game objects. Awaken comes last, so that Awake sees the remapped
  // references and the final position.
  for (const auto& [from, to] : map)
    if (auto* c = dynamic_cast<Component*>(to)) c->VisitFields(remap);
  root.SetPosition(position);
  root.SetRotation(rotation);
  Awaken(root);
  return root;
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  MarkDestroyed(object);
  anyDestroyed_ = true;
}

void Scene::MarkDestroyed(GameObject& object) {
  object.destroyed_ = true;
  for (GameObject* child : object.children_) MarkDestroyed(*child);
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->template_ && !o->destroyed_ && o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

size_t Scene::CountWithTag(std::string_view tag) const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [&](const auto& o) {
    return !o->template_ && !o->destroyed_ && o->tag == tag && o->activeInHierarchy();
  }));
}

// "~Enemy/Body/Head" searches the template roots for "Enemy", then goes through its child "Body"
// to "Head"; a leading "/" searches the other roots, and any other beginning gives null.
GameObject* Scene::FindPath(std::string_view path) const {
  bool templates = false;
  if (path.starts_with('~')) {
    templates = true;
    path.remove_prefix(1);
  } else if (path.starts_with('/')) {
    path.remove_prefix(1);
  } else {
    return nullptr;
  }
  const size_t cut = path.find('/');
  const std::string_view rootName = path.substr(0, cut);
  GameObject* node = nullptr;
  for (const auto& o : objects_)
    if (!o->parent_ && o->template_ == templates && !o->destroyed_ && o->name() == rootName) {
      node = o.get();
      break;
    }
  // Without the npos test, npos + 1 would wrap to 0 and `rest` would be the whole path again.
  std::string_view rest = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
  while (node && !rest.empty()) {
    const size_t next = rest.find('/');
    node = node->FindChild(rest.substr(0, next));
    rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
  }
  return node;
}

std::string Scene::PathOf(const GameObject& object) const {
  std::string path;
  const GameObject* o = &object;
  // Built from the leaf up: for Head under Body under Hero, `path` becomes "/Head", then
  // "/Body/Head", and the result is "/Hero/Body/Head".
  for (; o->parent_; o = o->parent_) path = "/" + o->name() + path;
  return (o->template_ ? "~" : "/") + o->name() + path;
}

void Scene::RunPendingStarts() {
  // Start may create objects whose components start in this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    GameObject& o = c->gameObject();
    if (o.destroyed_) continue;  // still removed from the list below, together with its object
    if (!c->enabled || !o.activeInHierarchy()) continue;
    // Emptied before Start runs, so the component isn't started a second time. Disabled or
    // inactive ones keep their slot and are tried again in the next pass.
    pendingStart_[i] = nullptr;
    c->started_ = true;
    c->Start();
  }
  std::erase(pendingStart_, nullptr);
}

void Scene::FixedStep() {
  RunPendingStarts();
  ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
  // Comes after every FixedUpdate, so that what they changed counts in this same step, and before
  // its contacts are dispatched.
  physics_.Step(FrameClock::kFixedDeltaTime);
  physics_.DispatchContacts();
}

void Scene::UpdateAll() {
  RunPendingStarts();
  ForEachLiveComponent([](Component& c) { c.Update(); });
}

void Scene::RemoveDestroyed() {
  if (!anyDestroyed_) return;
  // Cleared before the callbacks, so a Destroy made by an OnDestroy sets it again for the next
  // call.
  anyDestroyed_ = false;
  std::vector<GameObject*> leaving;
  for (const auto& o : objects_)
    if (o->destroyed_) leaving.push_back(o.get());
  // OnDestroy may create or destroy other objects: those are handled at the end of the next frame.
  for (GameObject* o : leaving) {
    routines_.StopAllOf(*o);
    if (o->awake_)
      for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->OnDestroy();
  }
  std::sort(leaving.begin(), leaving.end());
  auto isLeaving = [&](const GameObject* o) { return std::binary_search(leaving.begin(), leaving.end(), o); };
  // Reads each component's object, so it must run before the objects are freed, and it relies on
  // RunPendingStarts having dropped the null slots.
  std::erase_if(pendingStart_, [&](Component* c) { return isLeaving(&c->gameObject()); });
  for (GameObject* o : leaving)
    if (o->awake_)
      for (const auto& c : o->components_) std::erase(byType_[&c->type()], c.get());
  // A parent that is leaving too needs no unlinking, as its child list goes with it.
  for (GameObject* o : leaving)
    if (o->parent_ && !isLeaving(o->parent_)) std::erase(o->parent_->children_, o);
  std::erase_if(objects_, [&](const auto& o) { return isLeaving(o.get()); });
}

}  // namespace meme
