/*
 * Keeps a scene's objects alive and findable, and drives their components from Awake through Start
 * and the update passes to OnDestroy. New objects are dormant until Awaken enters their components
 * in the type index and the passes and queues their Start. Destroying only marks a tree and lists
 * it in doomed_; RemoveDestroyed later runs the hooks, unlinks the objects from the indexes and
 * frees them. The indexes, passes and pending list hold plain pointers to components or objects,
 * so an object must be unlinked from them before its slot is reset.
 */
#include "core/scene.h"

#include <algorithm>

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
  // Nested records and list elements come back to this visitor, so references at any depth are
  // remapped.
  void Field(std::string_view, Reflectable& record) override { record.VisitFields(*this); }
  void Field(std::string_view name, ListView& list) override {
    for (size_t i = 0; i < list.size(); ++i) list.VisitElement(i, name, *this);
  }

 private:
  // Looks for the target's handle among the copied originals. A reference to something outside the
  // copied tree finds no match and keeps pointing where it did, so the copy shares that target
  // with the original.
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

// Every component of the tree, each given `visitor`.
void VisitComponents(GameObject& root, FieldVisitor& visitor) {
  for (const auto& c : root.components()) c->VisitFields(visitor);
  for (GameObject* child : root.children()) VisitComponents(*child, visitor);
}

}  // namespace

// The routine scheduler keeps references to the clock and the log, so both pointers in `services`
// must be set by now.
Scene::Scene(Engine& engine, const SceneServices& services, std::string name,
             std::unique_ptr<SceneSimulation> physics)
    : engine_(engine),
      services_(services),
      name_(std::move(name)),
      physics_(std::move(physics)),
      routines_(*services.time, *services.log) {}

Scene::~Scene() {
  // Routines go first: their frames may refer to the components below.
  for (const auto& o : objects_) routines_.StopAllOf(*o);
  // Only awake objects get OnDestroy; templates and objects never awakened had no Awake to match
  // it.
  for (const auto& o : objects_)
    if (o->awake_)
      for (auto& c : o->components_) c->OnDestroy();
  // Members are destroyed in reverse order of declaration, so the type and tag indexes would go
  // before objects_. Clearing here frees the objects while all the other members still exist.
  objects_.slots_.clear();
}

// Children of a template become templates too. The object is not awake yet: its components get no
// Awake, Start or updates until Awaken is called. References to objects survive growth of the
// list, since the slots own them through pointers.
GameObject& Scene::CreateObject(std::string name, GameObject* parent, bool asTemplate) {
  auto& slots = objects_.slots_;
  slots.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *slots.back();
  o.sceneIndex_ = slots.size() - 1;
  o.template_ = asTemplate || (parent && parent->template_);
  // Templates stay out of the tag index, which is why the tag searches need no test for them.
  if (!o.template_) IndexTag(o);
  if (parent) SetParent(o, parent);
  return o;
}

void Scene::Awaken(GameObject& root) {
  if (root.template_ || root.awake_) return;
  root.awake_ = true;
  // Loops by index because an Awake may add components or children, and a growing vector would
  // invalidate iterators.
  for (size_t i = 0; i < root.components_.size(); ++i) ComponentAttached(*root.components_[i]);
  for (size_t i = 0; i < root.children_.size(); ++i) Awaken(*root.children_[i]);
}

// Indexes the component before its Awake, so that type searches made from there already find it.
void Scene::ComponentAttached(Component& c) {
  TypeIndex& index = byType_[&c.type()];
  index.live.PushBack(c);
  index.changed = true;
  if (c.updates_) updates_.Add(c);
  if (c.fixedUpdates_) fixedUpdates_.Add(c);
  c.Awake();
  // pending_ tells that the component has an entry in pendingStart_; QueueStarts relies on it to
  // avoid queueing one twice.
  c.pending_ = true;
  pendingStart_.push_back(&c);
}

// The component remembers its position plus one, so the first item gets 1 and 0 means that it is
// not in this pass.
void Scene::Pass::Add(Component& c) {
  items_.push_back(&c);
  c.passSlots_[which_] = static_cast<uint32_t>(items_.size());
}

// Blanks the entry instead of erasing it, so the positions stored in the other components stay
// right. Removing a component that is not in the pass does nothing.
void Scene::Pass::Remove(Component& c) {
  uint32_t& slot = c.passSlots_[which_];
  if (slot == 0) return;
  items_[slot - 1] = nullptr;
  slot = 0;
  ++gaps_;
}

void Scene::Pass::Prepare() {
  // Those added since the last pass mostly belong to the newest objects, at the end.
  size_t previous = checked_;
  if (checked_ < items_.size())
    while (previous > 0 && !items_[previous - 1]) --previous;
  bool inOrder = true;
  for (size_t i = checked_; i < items_.size() && inOrder; ++i) {
    if (!items_[i]) continue;
    // With owners at scene indexes 0, 2 and 5 already checked, a new item of object 7 keeps the
    // order, while one of object 1 is less than 5 and forces a sort. Items of the same object
    // compare as equal and pass.
    if (previous > 0 && items_[i]->owner_->sceneIndex_ < items_[previous - 1]->owner_->sceneIndex_)
      inOrder = false;
    previous = i + 1;
  }
  if (!inOrder) {
    std::erase(items_, nullptr);
    gaps_ = 0;
    // The sort key: the object's place in the scene, then the component's place within its object.
    auto placeOf = [](const Component* c) {
      const auto& list = c->owner_->components_;
      size_t k = 0;
      while (k < list.size() && list[k].get() != c) ++k;
      return std::pair{c->owner_->sceneIndex_, k};
    };
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const Component* a, const Component* b) { return placeOf(a) < placeOf(b); });
    Renumber();
  } else if (gaps_ >= 64 && gaps_ * 2 >= items_.size()) {
    std::erase(items_, nullptr);
    gaps_ = 0;
    Renumber();
  }
  checked_ = items_.size();
}

void Scene::Pass::Renumber() {
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->passSlots_[which_] = static_cast<uint32_t>(i + 1);
}

// Inactive objects count here, but templates and destroyed ones do not. Types come in the order of
// a hash map, so callers cannot rely on an order between types.
void Scene::SeeingVisibility(std::vector<Component*>& out) const {
  out.clear();
  for (const auto& [type, index] : byType_)
    if (type->seesVisibility)
      for (Component* c = index.live.front(); c; c = TypeChain::Next(*c))
        if (Counts(c->gameObject(), true)) out.push_back(c);
}

void Scene::QueueStarts(GameObject& o) {
  for (const auto& c : o.components_)
    if (!c->started_ && !c->pending_) {
      c->pending_ = true;
      pendingStart_.push_back(c.get());
    }
}

Component* Scene::LiveOfType(const ComponentType& type) const {
  auto it = byType_.find(&type);
  return it == byType_.end() ? nullptr : it->second.live.front();
}

// The returned list is a snapshot, rebuilt here only if a component of the type came or went since
// the last call. An unknown type gets a shared empty list, so the reference is valid either way.
const std::vector<Component*>& Scene::OfType(const ComponentType& type) const {
  static const std::vector<Component*> none;
  auto it = byType_.find(&type);
  if (it == byType_.end()) return none;
  TypeIndex& index = it->second;
  if (index.changed) {
    index.snapshot.clear();
    for (Component* c = index.live.front(); c; c = TypeChain::Next(*c)) index.snapshot.push_back(c);
    index.changed = false;
  }
  return index.snapshot;
}

void Scene::IndexTag(GameObject& object) {
  auto it = byTag_.find(std::string_view(object.tag.value_));
  if (it == byTag_.end()) it = byTag_.emplace(object.tag.value_, TagChain{}).first;
  it->second.PushBack(object);
}

// Finds the chain by the object's current tag, so it must run before the tag text changes, as
// Retag does.
void Scene::UnindexTag(GameObject& object) {
  if (!object.tagLinks_.linked) return;
  auto it = byTag_.find(std::string_view(object.tag.value_));
  if (it != byTag_.end()) it->second.Remove(object);
}

void Scene::Retag(GameObject& object, std::string_view tag) {
  const bool indexed = object.tagLinks_.linked;
  UnindexTag(object);
  object.tag.value_.assign(tag);
  if (indexed) IndexTag(object);  // an object that is searched for stays so, under its new tag
}

const Scene::TagChain* Scene::WithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  return it == byTag_.end() ? nullptr : &it->second;
}

// Reads the world position before the parent changes and sets it again afterwards, so the child
// stays where it was in the world.
void Scene::SetParent(GameObject& child, GameObject* parent) {
  const Vec2 worldPos = child.position();
  if (child.parent_) std::erase(child.parent_->children_, &child);
  child.parent_ = parent;
  if (parent) parent->children_.push_back(&child);
  child.RefreshActiveInHierarchy();
  child.SetPosition(worldPos);
  child.SkipInterpolation();  // its pose before the step was in another parent's frame
}

GameObject& Scene::CloneTree(const GameObject& original, GameObject* parent,
                             std::vector<std::pair<Handle, Object*>>& map) {
  // Created without a parent and linked by hand below: SetParent would preserve the world
  // position, whereas a copy must keep the original's pose relative to its parent.
  GameObject& copy = CreateObject(original.name(), nullptr, false);
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.active_ = original.active_;
  copy.transform_ = original.transform_;
  copy.TouchTransform();  // nothing has children yet: only its own world pose is worked out anew
  if (parent) {
    copy.parent_ = parent;
    parent->children_.push_back(&copy);
  }
  copy.RefreshActiveInHierarchy();
  // Objects and components both go into the map, since a reference may lead to either.
  map.emplace_back(original.handle(), &copy);
  for (const auto& c : original.components_) {
    Component& cc = copy.AttachComponent(c->Clone());
    map.emplace_back(c->handle(), &cc);
  }
  for (const GameObject* child : original.children_) CloneTree(*child, &copy, map);
  return copy;
}

// The order matters: references can be remapped only once the whole tree is copied and the map
// complete, and Awaken comes last so that each Awake sees remapped references and the final pose.
GameObject& Scene::Instantiate(const GameObject& original, Vec2 position, float rotation,
                               GameObject* parent) {
  std::vector<std::pair<Handle, Object*>> map;
  GameObject& root = CloneTree(original, parent, map);
  RemapVisitor remap(map);
  VisitComponents(root, remap);
  root.SetPosition(position);
  root.SetRotation(rotation);
  Awaken(root);
  return root;
}

void Scene::Destroy(GameObject& object) {
  if (!object.destroyed_) MarkDestroyed(object);
}

// Marks the object and then its children. The destroyed_ flag keeps each object in doomed_ once,
// even if a child was destroyed before its parent; a second entry would make RemoveDestroyed use a
// freed object.
void Scene::MarkDestroyed(GameObject& object) {
  object.destroyed_ = true;
  UnindexTag(object);  // destroyed objects are never found again
  doomed_.push_back(&object);
  for (GameObject* child : object.children_)
    if (!child->destroyed_) MarkDestroyed(*child);
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  if (const TagChain* chain = WithTag(tag))
    for (GameObject* o = chain->front(); o; o = TagChain::Next(*o))
      if (o->activeInHierarchy()) return o;
  return nullptr;
}

size_t Scene::CountWithTag(std::string_view tag) const {
  size_t count = 0;
  if (const TagChain* chain = WithTag(tag))
    for (GameObject* o = chain->front(); o; o = TagChain::Next(*o))
      if (o->activeInHierarchy()) ++count;
  return count;
}

// For "~Coin/Sprite" the mark selects templates, "Coin" names the root and "Sprite" is looked up
// among its children. Only the first matching root is followed, and a path without a leading '~'
// or '/' gives null.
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
  std::string_view rest = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
  while (node && !rest.empty()) {
    const size_t next = rest.find('/');
    node = node->FindChild(rest.substr(0, next));
    rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
  }
  return node;
}

// Walks up to the root, putting each name in front; the root decides between '~' and '/'.
std::string Scene::PathOf(const GameObject& object) const {
  std::string path;
  const GameObject* o = &object;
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
    if (!o.activeInHierarchy()) {  // waits out of the list until its object is switched on
      pendingStart_[i] = nullptr;
      c->pending_ = false;
      continue;
    }
    // A disabled component keeps its entry and is looked at again on every run until it is
    // enabled.
    if (!c->enabled) continue;
    // The entry and flags are settled before the call, so if Start switches its object off and on,
    // QueueStarts does not queue the component again.
    pendingStart_[i] = nullptr;
    c->pending_ = false;
    c->started_ = true;
    c->Start();
  }
  std::erase(pendingStart_, nullptr);
}

void Scene::FixedStep() {
  RunPendingStarts();
  ++fixedSteps_;
  inFixedStep_ = true;
  fixedUpdates_.Run([](Component& c) { c.FixedUpdate(); });
  physics_->Step(FrameClock::kFixedDeltaTime);
  // Cleared before the contacts go out, so their handlers already see the step as over.
  inFixedStep_ = false;
  physics_->DispatchContacts();
}

void Scene::UpdateAll() {
  RunPendingStarts();
  updates_.Run([](Component& c) { c.Update(); });
}

// Each leaving object costs only what it owns: its routines, its components' hooks and index
// entries, and its place in the object list (a gap, closed up once gaps are half the list).
void Scene::RemoveDestroyed() {
  if (doomed_.empty()) return;
  std::vector<GameObject*> leaving;
  leaving.swap(doomed_);
  // OnDestroy may create or destroy other objects: those are handled at the end of the next frame.
  for (GameObject* o : leaving) {
    o->leaving_ = true;
    routines_.StopAllOf(*o);
    if (o->awake_)
      for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->OnDestroy();
  }
  // Unlinking waits until every OnDestroy has run, so those hooks still find the whole group
  // linked together.
  bool unstarted = false;
  for (GameObject* o : leaving) unstarted |= Unlink(*o);
  // Must come before the slots are reset, since the test reads each component's object.
  if (unstarted) std::erase_if(pendingStart_, [](Component* c) { return c->gameObject().leaving_; });
  for (GameObject* o : leaving) {  // only now: a child still looks at its parent above
    objects_.slots_[o->sceneIndex_].reset();
    ++objects_.gaps_;
  }
  if (objects_.gaps_ >= 64 && objects_.gaps_ * 2 >= objects_.slots_.size()) CloseGaps();
}

// Takes the object out of everything that points at it; true if one of its components still
// waits for its Start.
bool Scene::Unlink(GameObject& o) {
  routines_.StopAllOf(o);  // also those its OnDestroy may have started
  bool unstarted = false;
  if (o.awake_)
    for (const auto& c : o.components_) {
      TypeIndex& index = byType_[&c->type()];
      index.live.Remove(*c);
      index.changed = true;
      updates_.Remove(*c);
      fixedUpdates_.Remove(*c);
      unstarted |= c->pending_;
    }
  // A parent that is leaving too takes its child list with it, so erasing from it would be wasted
  // work.
  if (o.parent_ && !o.parent_->leaving_) std::erase(o.parent_->children_, &o);
  for (GameObject* child : o.children_)
    if (!child->leaving_) {  // given to it after it was destroyed: it stays, as a root
      child->parent_ = nullptr;
      child->TouchTransform();
      child->RefreshActiveInHierarchy();
    }
  return unstarted;
}

// Closing up keeps the relative order, so the passes, which compare scene indexes, remain sorted.
void Scene::CloseGaps() {
  auto& slots = objects_.slots_;
  std::erase(slots, nullptr);
  for (size_t i = 0; i < slots.size(); ++i) slots[i]->sceneIndex_ = i;
  objects_.gaps_ = 0;
}

}  // namespace meme
