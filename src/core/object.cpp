/*
 * Gives scene objects their handles, active state, pose and components, and passes what concerns
 * the whole scene on to it. Active state and pose both flow from parent to child: a switch is
 * pushed down the tree, while a world pose is composed from the parent's. Every pose write runs
 * BeforeTransformWrite, the change, TouchTransform and AfterTransformWrite in that order, so that
 * the pose a fixed step found is saved before it is overwritten.
 */
#include "core/object.h"

#include <algorithm>
#include <ostream>

#include "core/reflection.h"
#include "core/routine.h"
#include "core/scene.h"

namespace meme {

Handle Registry::Add(Object& object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& slot = slots_[index];
  slot.object = &object;
  // The generation moves on here and in Remove, so an old handle no longer matches a reused slot:
  // a handle of generation 5 finds 6 after removal and 7 after reuse.
  if (++slot.generation == 0) slot.generation = 1;  // 0 means "no object"
  object.handle_ = {index, slot.generation};
  object.registry_ = this;
  return object.handle_;
}

void Registry::Remove(Object& object) {
  const Handle h = object.handle_;
  // A second removal, or an object the slot does not hold, changes nothing, so an index cannot
  // enter `free_` twice.
  if (h.generation == 0 || h.index >= slots_.size() || slots_[h.index].object != &object) return;
  slots_[h.index].object = nullptr;
  if (++slots_[h.index].generation == 0) slots_[h.index].generation = 1;
  free_.push_back(h.index);
  object.handle_ = {};
}

Tag& Tag::operator=(std::string_view value) {
  if (value_ != value) owner_.scene().Retag(owner_, value);
  return *this;
}

std::ostream& operator<<(std::ostream& out, const Tag& t) { return out << t.value_; }

Scene& Component::scene() const { return owner_->scene(); }

// A type that was never registered (one a program makes in code only) shows no fields.
void Component::VisitFields(FieldVisitor& v) {
  if (const auto& visit = type().visitFields) visit(*this, v);
}

// Needs an attached component, since the scene is reached through `owner_`.
uint64_t Component::StartCoroutine(Routine routine) {
  return scene().routines().Start(*this, std::move(routine));
}
void Component::StopCoroutine(uint64_t id) { scene().routines().Stop(id); }
uint64_t Component::Invoke(std::function<void()> fn, float seconds) {
  return scene().routines().Invoke(*this, std::move(fn), seconds);
}

void Component::SkipUpdates(bool skip) {
  if (skip == skipsUpdates_) return;
  skipsUpdates_ = skip;
  // Without an owner there is no scene to tell, and only the flag is kept.
  if (owner_) scene().RefreshPasses(*this);
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  scene.registry().Add(*this);
  TouchTransform();
  motion_.step = scene.fixedStepCount();  // an object made in a step appears, it does not glide in
}

GameObject::~GameObject() {
  // The components are still alive here, as members are destroyed after this body; the scene must
  // outlive the object.
  for (auto& c : components_) scene_->registry().Remove(*c);
  scene_->registry().Remove(*this);
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  const bool wasActive = activeInHierarchy_;
  active_ = active;
  // The whole subtree is refreshed before anyone is notified, so callbacks see its final state.
  // Under an inactive parent only `active_` changes and no callback runs.
  RefreshActiveInHierarchy();
  if (wasActive != activeInHierarchy_) NotifyActiveChanged();
}

void GameObject::RefreshActiveInHierarchy() {
  const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // and so for everything below it
  activeInHierarchy_ = now;
  if (awake_)
    for (const auto& c : components_) scene_->RefreshPasses(*c);
  if (now && awake_ && !template_ && !destroyed_) scene_->QueueStarts(*this);
  // Children read this object's `activeInHierarchy_`, so it has to be set first.
  for (GameObject* child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::NotifyActiveChanged() {
  if (!awake_) return;
  const bool now = activeInHierarchy();
  for (auto& c : components_) c->OnActiveChanged(now);
  // A child switched off by itself was inactive before and after, so its branch has nothing to
  // hear.
  for (GameObject* child : children_)
    if (child->active_) child->NotifyActiveChanged();
}

void GameObject::ComposeWorld(uint64_t version) const {
  if (!parent_) {
    world_ = {transform_.localPosition, transform_.localRotation, transform_.localScale, version};
    return;
  }
  const WorldPose& up = parent_->World();
  // Scale, then rotation, then position: under a parent at (10,0), turned 90 degrees and scaled by
  // 2, local (3,0) becomes (6,0), then (0,6), then (10,6).
  const Vec2 scaled{transform_.localPosition.x * up.scale.x, transform_.localPosition.y * up.scale.y};
  world_ = {up.position + scaled.rotated(up.rotation),
            up.rotation + transform_.localRotation,
            {up.scale.x * transform_.localScale.x, up.scale.y * transform_.localScale.y},
            version};
}

void GameObject::SetPosition(Vec2 world) {
  BeforeTransformWrite();
  if (!parent_) {
    transform_.localPosition = world;
  } else {
    const WorldPose& up = parent_->World();
    // Undoes ComposeWorld's steps in reverse. An axis the parent scales to 0 cannot be inverted,
    // so its local coordinate becomes 0.
    const Vec2 local = (world - up.position).rotated(-up.rotation);
    transform_.localPosition = {up.scale.x != 0.f ? local.x / up.scale.x : 0.f,
                                up.scale.y != 0.f ? local.y / up.scale.y : 0.f};
  }
  TouchTransform();
  AfterTransformWrite();
}

void GameObject::SetRotation(float worldDegrees) {
  BeforeTransformWrite();
  transform_.localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
  TouchTransform();
  AfterTransformWrite();
}

void GameObject::WriteLocal(const Transform& t) {
  // Writing the same pose takes no new stamp and starts no motion; SetPosition and SetRotation do
  // not make this check.
  if (t.localPosition == transform_.localPosition && t.localRotation == transform_.localRotation &&
      t.localScale == transform_.localScale)
    return;
  BeforeTransformWrite();
  transform_ = t;
  TouchTransform();
  AfterTransformWrite();
}

void GameObject::SetLocalPosition(Vec2 local) {
  Transform t = transform_;
  t.localPosition = local;
  WriteLocal(t);
}

void GameObject::SetLocalRotation(float degrees) {
  Transform t = transform_;
  t.localRotation = degrees;
  WriteLocal(t);
}

void GameObject::SetLocalScale(Vec2 scale) {
  Transform t = transform_;
  t.localScale = scale;
  WriteLocal(t);
}

void GameObject::SetLocal(const Transform& local) { WriteLocal(local); }

// The first write in a fixed step keeps the pose the step found; the last one's version marks
// the pose the step left.
void GameObject::BeforeTransformWrite() {
  const uint64_t step = scene_->fixedStepCount();
  // Later writes in the same step stop here, so the saved pose remains the one from before the
  // first.
  if (!scene_->inFixedStep() || motion_.step == step) return;
  motion_ = {transform_.localPosition, transform_.localRotation, step, 0, true};
}

void GameObject::AfterTransformWrite() {
  if (scene_->inFixedStep()) motion_.version = transformVersion();
}

void GameObject::SkipInterpolation() {
  // Marking the step as already saved keeps later writes in it from turning `glides` back on; the
  // first write of a later step does so again.
  motion_.step = scene_->fixedStepCount();
  motion_.glides = false;
}

void GameObject::TouchTransform() { transformStamp_ = scene_->NextTransformStamp(); }

GameObject* GameObject::FindChild(std::string_view childName) const {
  // Looks at direct children only; the first of several with the same name wins.
  for (GameObject* c : children_)
    if (c->name_ == childName) return c;
  return nullptr;
}

bool GameObject::visualDriven() const {
  return std::any_of(components_.begin(), components_.end(), [](const auto& c) { return c->drivesVisual(); });
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner and update flags are set before the scene hears of the component. The reference `c`
  // survives the move below, which hands over the pointer and leaves the component in place.
  c.owner_ = this;
  c.updates_ = c.type().updates;
  c.fixedUpdates_ = c.type().fixedUpdates;
  scene_->registry().Add(c);
  components_.push_back(std::move(component));
  if (awake_ && !template_) scene_->ComponentAttached(c);
  return c;
}

}  // namespace meme
