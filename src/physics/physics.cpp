#include "physics/physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "core/log.h"

namespace meme {

namespace {

// Box2D keeps its world whole only for finite values of a sane size (a NaN or 1e30 position breaks
// its tree of bounds): every value on its way there is brought within ±kMaxCoordinate, an endless
// one or one that is not a number to 0. A value in range, nearly every one, passes one test.
constexpr float kMaxCoordinate = 1e6f;
float Sane(float v) {
  if (std::abs(v) <= kMaxCoordinate) return v;
  return std::isfinite(v) ? std::copysign(kMaxCoordinate, v) : 0.f;
}
bool InRange(float v) { return std::isfinite(v) && std::abs(v) <= kMaxCoordinate; }
bool InRange(Vec2 v) { return InRange(v.x) && InRange(v.y); }
float Radians(float degrees) { return Sane(degrees) * kDegToRad; }

// A body's angle is never this (see BodyLink::agreedAngle).
constexpr float kNotAgreed = std::numeric_limits<float>::quiet_NaN();

b2Vec2 ToB2(Vec2 v) { return {Sane(v.x), Sane(v.y)}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType B2Type(BodyType type) {
  return type == BodyType::Dynamic     ? b2_dynamicBody
         : type == BodyType::Kinematic ? b2_kinematicBody
                                       : b2_staticBody;
}

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool IsDynamic(b2Fixture* f) { return f->GetBody()->GetType() == b2_dynamicBody; }

uint64_t PairKey(const Collider2D* a, const Collider2D* b) {
  uint64_t x = a->handle().index, y = b->handle().index;
  if (x > y) std::swap(x, y);
  return (x << 32) | y;
}

}  // namespace

// ---- Rigidbody2D -----------------------------------------------------------------------------

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Awake() {
  EnsureBody();
  if (b2Body* b = body()) b->SetLinearVelocity(ToB2(initialVelocity));
}

b2Body* Rigidbody2D::EnsureBody() {
  if (body_.value) return body_.value;
  if (gameObject().isTemplate()) return nullptr;
  PhysicsWorld& world = PhysicsOf(scene());
  b2Body* b = world.CreateBody(gameObject(), bodyType(), this);
  b->SetGravityScale(Sane(gravityScale));
  b->SetLinearDamping(linearDrag);
  b->SetFixedRotation(freezeRotation);
  b->SetSleepingAllowed(!neverSleep);
  b->SetEnabled(gameObject().activeInHierarchy());
  body_.value = b;
  return b;
}

void Rigidbody2D::ApplyMass() {
  b2Body* b = body();
  if (!b || bodyType() != BodyType::Dynamic) return;
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  if (md.mass > 0.f && mass > 0.f) {
    md.I *= mass / md.mass;
    md.mass = mass;
    b->SetMassData(&md);
  }
}

void Rigidbody2D::OnActiveChanged(bool active) {
  if (body()) body()->SetEnabled(active);
}

void Rigidbody2D::OnDestroy() {
  if (!body_.value) return;
  for (auto& c : gameObject().components())
    if (auto* col = dynamic_cast<Collider2D*>(c.get())) col->ForgetFixture();
  PhysicsOf(scene()).DestroyBody(body_.value);
  body_.value = nullptr;
}

void Rigidbody2D::SetBodyType(BodyType type) {
  type_ = static_cast<int32_t>(type);
  if (b2Body* b = body()) {
    PhysicsOf(scene()).Retype(*b, type);
    ApplyMass();
  }
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale = scale;
  if (body()) body()->SetGravityScale(Sane(scale));
}

Vec2 Rigidbody2D::position() const {
  return body() ? FromB2(body()->GetPosition()) : gameObject().position();
}

Vec2 Rigidbody2D::velocity() const { return body() ? FromB2(body()->GetLinearVelocity()) : Vec2{}; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (body()) body()->SetLinearVelocity(ToB2(v));
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (body()) body()->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void Rigidbody2D::MovePosition(Vec2 target) { moveTarget_.value = target; }

// ---- Colliders -------------------------------------------------------------------------------

Collider2D::~Collider2D() = default;

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponent<Rigidbody2D>(); }

void Collider2D::Awake() { Attach(); }

void Collider2D::Attach() {
  if (gameObject().isTemplate() || fixture_.value || passive()) return;
  if (!ShapeInRange() || !InRange(offset) || !InRange(gameObject().scale()) || !InRange(gameObject().position()))
    scene().log().Line("The collider of " + gameObject().name() +
                       " has a size, offset, scale or position that is not a number or beyond ±1e6;"
                       " it is brought within range");
  b2Body* body = nullptr;
  Rigidbody2D* rb = attachedRigidbody();
  if (!rb && (isTrigger || !blocks)) {
    const Vec2 s = gameObject().scale();
    passiveShape_.value = MakeShape({std::abs(s.x), std::abs(s.y)});
    PhysicsOf(scene()).passive_.Add(*this);
    return;
  }
  if (rb) {
    body = rb->EnsureBody();
  } else {
    ownBody_.value = PhysicsOf(scene()).CreateBody(gameObject(), BodyType::Static, nullptr);
    ownBody_.value->SetEnabled(gameObject().activeInHierarchy());
    body = ownBody_.value;
  }
  if (!body) return;
  const Vec2 s = gameObject().scale();
  std::unique_ptr<b2Shape> shape = MakeShape({std::abs(s.x), std::abs(s.y)});
  b2FixtureDef def;
  def.shape = shape.get();
  def.isSensor = isTrigger;
  def.friction = Sane(friction);
  def.restitution = Sane(bounciness);
  def.density = 1.f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_.value = body->CreateFixture(&def);
  if (rb) rb->ApplyMass();
}

void Collider2D::Detach() {
  if (passive()) {
    PhysicsOf(scene()).passive_.Remove(*this);
    passiveShape_.value.reset();
  }
  if (fixture_.value) {
    b2Body* body = fixture_.value->GetBody();
    if (body != ownBody_.value) body->DestroyFixture(fixture_.value);
    fixture_.value = nullptr;
    if (Rigidbody2D* rb = attachedRigidbody()) rb->ApplyMass();
  }
  if (ownBody_.value) {
    PhysicsOf(scene()).DestroyBody(ownBody_.value);
    ownBody_.value = nullptr;
  }
}

void Collider2D::Rebuild() {
  Detach();
  Attach();
}

void Collider2D::OnActiveChanged(bool active) {
  if (ownBody_.value) ownBody_.value->SetEnabled(active);
  if (passive() && active) PhysicsOf(scene()).passive_.Shown(*this);
}

void Collider2D::OnDestroy() { Detach(); }

std::unique_ptr<b2Shape> BoxCollider2D::MakeShape(Vec2 scale) const {
  auto box = std::make_unique<b2PolygonShape>();
  box->SetAsBox(std::max(Sane(size.x * scale.x * 0.5f), 0.005f), std::max(Sane(size.y * scale.y * 0.5f), 0.005f),
                ToB2({offset.x * scale.x, offset.y * scale.y}), 0.f);
  return box;
}

bool BoxCollider2D::ShapeInRange() const { return InRange(size); }

std::unique_ptr<b2Shape> CircleCollider2D::MakeShape(Vec2 scale) const {
  auto circle = std::make_unique<b2CircleShape>();
  circle->m_radius = std::max(Sane(radius * std::max(scale.x, scale.y)), 0.005f);
  circle->m_p = ToB2({offset.x * scale.x, offset.y * scale.y});
  return circle;
}

bool CircleCollider2D::ShapeInRange() const { return InRange(radius); }

const std::string& Collision2D::tag() const { return gameObject->tag; }

// ---- World -----------------------------------------------------------------------------------

class PhysicsWorld::Listener final : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& w) : world_(w) {}
  void BeginContact(b2Contact* contact) override {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    world_.Queue(ColliderOf(a), ColliderOf(b), a->IsSensor() || b->IsSensor());
  }
  // Box2D enables every touching contact again before each step, so this is asked every step.
  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    if (!ColliderOf(contact->GetFixtureA())->blocks || !ColliderOf(contact->GetFixtureB())->blocks)
      contact->SetEnabled(false);
  }

 private:
  PhysicsWorld& world_;
};

class PhysicsWorld::Filter final : public b2ContactFilter {
 public:
  explicit Filter(const PhysicsWorld& w) : world_(w) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return world_.LayersCollide(ColliderOf(a)->gameObject().layer, ColliderOf(b)->gameObject().layer);
  }

 private:
  const PhysicsWorld& world_;
};

// Every scene's simulation is a physics world: the engine makes none of any other kind.
PhysicsWorld& PhysicsOf(const Scene& scene) { return static_cast<PhysicsWorld&>(scene.simulation()); }

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings, Log& log)
    : world_(ToB2(settings.gravity)),
      log_(log),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)) {
  std::fill(std::begin(matrix_), std::end(matrix_), ~0u);
  for (auto [a, b] : settings.ignoredLayerPairs) SetLayersCollide(a, b, false);
  world_.SetContactListener(listener_.get());
  world_.SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
  world_.SetContactListener(nullptr);
  world_.SetContactFilter(nullptr);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
  if (collide) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
}

b2Body* PhysicsWorld::CreateBody(GameObject& object, BodyType type, Rigidbody2D* owner) {
  b2BodyDef def;
  def.type = B2Type(type);
  def.position = ToB2(object.position());
  def.angle = Radians(object.rotation());
  def.userData.pointer = bodies_.size();  // its link's place, kept right by DestroyBody
  b2Body* body = world_.CreateBody(&def);
  bodies_.push_back({body, &object, owner, object.transformVersion(), {}, kNotAgreed});
  if (owner && type != BodyType::Dynamic) ++nonDynamicBodies_;
  return body;
}

void PhysicsWorld::Retype(b2Body& body, BodyType type) {
  if (body.GetType() != b2_dynamicBody) --nonDynamicBodies_;
  body.SetType(B2Type(type));
  if (type != BodyType::Dynamic) ++nonDynamicBodies_;
}

// The body's link becomes a gap; gaps are closed up once they are half the list, so that the links
// keep their order (contacts are found in it) and a removal costs the same however many bodies.
void PhysicsWorld::DestroyBody(b2Body* body) {
  const size_t at = body->GetUserData().pointer;
  if (at < bodies_.size() && bodies_[at].body == body) {
    if (bodies_[at].rigidbody && body->GetType() != b2_dynamicBody) --nonDynamicBodies_;
    bodies_[at].body = nullptr;
    ++bodyGaps_;
  }
  world_.DestroyBody(body);
  if (bodyGaps_ < 32 || bodyGaps_ * 2 < bodies_.size()) return;
  std::erase_if(bodies_, [](const BodyLink& l) { return l.body == nullptr; });
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i].body->GetUserData().pointer = i;
  bodyGaps_ = 0;
}

void PhysicsWorld::Queue(Collider2D* a, Collider2D* b, bool trigger) {
  pending_.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), trigger});
}

// Before the step, in one pass over the bodies: a transform moved since the last step moves its
// body, and a body's wishes for the step (a move to a target, frozen axes) are set up.
void PhysicsWorld::PrepareBodies(float dt, std::vector<Held>& held) {
  for (BodyLink& link : bodies_) {
    if (!link.body) continue;
    PushTransform(link);
    if (link.rigidbody) Hold(*link.rigidbody, *link.body, dt, held);
  }
}

void PhysicsWorld::PushTransform(BodyLink& link) {
  const GameObject& o = *link.object;
  if (link.syncedVersion == o.transformVersion()) return;
  link.body->SetTransform(ToB2(o.position()), Radians(o.rotation()));
  link.body->SetAwake(true);
  link.syncedVersion = o.transformVersion();
  link.agreedAngle = kNotAgreed;
}

void PhysicsWorld::Hold(Rigidbody2D& rb, b2Body& body, float dt, std::vector<Held>& held) {
  const bool moving = rb.moveTarget_.value.has_value();
  if (!moving && !rb.freezePositionX && !rb.freezePositionY) return;
  Held h{&rb, FromB2(body.GetPosition()), std::nullopt};
  if (moving) {
    h.restoreVelocity = rb.velocity();
    rb.SetVelocity((*rb.moveTarget_.value - h.position) / dt);
    rb.moveTarget_.value.reset();
  }
  Vec2 v = rb.velocity();
  if (rb.freezePositionX) v.x = 0.f;
  if (rb.freezePositionY) v.y = 0.f;
  rb.SetVelocity(v);
  held.push_back(h);
}

void PhysicsWorld::Release(const std::vector<Held>& held) {
  for (const Held& h : held) {
    b2Body* body = h.rb->body();
    b2Vec2 p = body->GetPosition();
    if (h.rb->freezePositionX) p.x = h.position.x;
    if (h.rb->freezePositionY) p.y = h.position.y;
    body->SetTransform(p, body->GetAngle());
    if (h.restoreVelocity) h.rb->SetVelocity(*h.restoreVelocity);
  }
}

namespace {

// An object without a parent takes the whole pose in one write; a local setter given the pose the
// object already has changes nothing.
void PlaceObject(GameObject& o, Vec2 position, float degrees) {
  if (o.parent()) {
    if (position == o.position() && degrees == o.rotation()) return;
    o.SetPosition(position);
    o.SetRotation(degrees);
    return;
  }
  Transform pose = o.local();
  pose.localPosition = position;
  pose.localRotation = degrees;
  o.SetLocal(pose);
}

}  // namespace

// Every object was pushed to its body before the step, so a body that has not left the pose it
// and its object agreed on leaves the object as it is, unread: sleeping bodies cost next to nothing.
void PhysicsWorld::PullTransforms() {
  for (BodyLink& link : bodies_) {
    b2Body* body = link.body;
    if (!body || body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
    const Vec2 p = FromB2(body->GetPosition());
    const float angle = body->GetAngle();
    if (p == link.agreedPosition && angle == link.agreedAngle) continue;
    PlaceObject(*link.object, p, angle / kDegToRad);
    link.syncedVersion = link.object->transformVersion();
    link.agreedPosition = p;
    link.agreedAngle = angle;
  }
}

void PhysicsWorld::Step(float dt) {
  std::vector<Held> held;
  PrepareBodies(dt, held);
  passive_.Update();
  world_.Step(dt, 8, 3);
  Release(held);
  PullTransforms();
  FindTriggerOverlapsWithoutDynamicBody();
  FindPassiveContacts();
}

// The bodies' colliders against the passive ones: a trigger on either side meets any body; a plain
// contact needs a dynamic body, as in Box2D. Reported once, when the overlap begins. A collider on a
// layer that meets none of theirs never looks (in a scene without them, none does).
void PhysicsWorld::FindPassiveContacts() {
  if (!passive_.AnyOn(kAllLayers.bits)) {
    passivePairs_.clear();
    return;
  }
  std::unordered_set<uint64_t> now;
  for (const BodyLink& link : bodies_) {
    b2Body* body = link.body;
    if (!link.rigidbody || !body || !body->IsEnabled()) continue;
    const bool dynamic = body->GetType() == b2_dynamicBody;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* mine = ColliderOf(f);
      if (!passive_.AnyOn(matrix_[mine->gameObject().layer & 31])) continue;
      passive_.Query(f->GetAABB(0), [&](const PassiveCollider& p) {
        const bool trigger = f->IsSensor() || p.collider->isTrigger;
        if (!trigger && !dynamic) return;
        if (!p.collider->gameObject().activeInHierarchy()) return;
        if (!LayersCollide(mine->gameObject().layer, p.layer)) return;
        if (!b2TestOverlap(f->GetShape(), 0, p.shape, 0, body->GetTransform(), p.xf)) return;
        const uint64_t key = PairKey(mine, p.collider);
        if (now.insert(key).second && !passivePairs_.contains(key)) Queue(p.collider, mine, trigger);
      });
    }
  }
  passivePairs_.swap(now);
}

// Box2D makes contacts only where a dynamic body takes part; a trigger must also meet kinematic
// and static bodies, so those pairs are found here, by overlap, and reported once when they begin.
// A pair needs a Rigidbody2D on one side, so only the (few) non-dynamic bodies that belong to a
// Rigidbody2D are asked what they overlap, and a scene without any skips the pass; colliders
// without one never meet each other.
void PhysicsWorld::FindTriggerOverlapsWithoutDynamicBody() {
  if (nonDynamicBodies_ == 0) {
    triggerPairs_.clear();
    return;
  }
  std::unordered_set<uint64_t> now;
  for (const BodyLink& link : bodies_) {
    b2Body* body = link.body;
    if (!link.rigidbody || !body || body->GetType() == b2_dynamicBody || !body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* mine = ColliderOf(f);
      auto visit = [&](b2Fixture* other) {
        b2Body* otherBody = other->GetBody();
        if (otherBody == body || IsDynamic(other) || !otherBody->IsEnabled()) return;
        if (!f->IsSensor() && !other->IsSensor()) return;
        Collider2D* o = ColliderOf(other);
        if (!LayersCollide(mine->gameObject().layer, o->gameObject().layer)) return;
        if (!b2TestOverlap(f->GetShape(), 0, other->GetShape(), 0, body->GetTransform(),
                           otherBody->GetTransform()))
          return;
        // Both sides may have a Rigidbody2D: the pair is met from each of them, and counted once.
        Collider2D* trigger = f->IsSensor() ? mine : o;
        Collider2D* touched = trigger == mine ? o : mine;
        const uint64_t key = PairKey(trigger, touched);
        if (now.insert(key).second && !triggerPairs_.contains(key)) Queue(trigger, touched, true);
      };
      struct Callback final : b2QueryCallback {
        decltype(visit)& fn;
        explicit Callback(decltype(visit)& f_) : fn(f_) {}
        bool ReportFixture(b2Fixture* fixture) override {
          fn(fixture);
          return true;
        }
      } callback(visit);
      world_.QueryAABB(&callback, f->GetAABB(0));
    }
  }
  triggerPairs_.swap(now);
}

void PhysicsWorld::DispatchContacts() {
  if (pending_.empty()) return;
  std::vector<PendingContact> contacts;
  contacts.swap(pending_);
  // One callback per object pair and kind, however many fixtures touched.
  std::unordered_set<uint64_t> seen[2];  // [trigger]
  auto deliver = [](GameObject& to, Collider2D& other, bool trigger) {
    if (to.destroyed() || !to.activeInHierarchy()) return;
    Collision2D collision{&other, &other.gameObject()};
    to.ForEachComponent([&](Component& c) {
      if (!c.enabled || !c.started()) return;
      if (trigger)
        c.OnTriggerEnter2D(other);
      else
        c.OnCollisionEnter2D(collision);
    });
  };
  for (const PendingContact& pc : contacts) {
    Collider2D* a = pc.a.get();
    Collider2D* b = pc.b.get();
    if (!a || !b) continue;
    GameObject& oa = a->gameObject();
    GameObject& ob = b->gameObject();
    if (oa.destroyed() || ob.destroyed()) continue;
    uint64_t x = oa.handle().index, y = ob.handle().index;
    if (x > y) std::swap(x, y);
    if (!seen[pc.trigger].insert((x << 32) | y).second) continue;
    deliver(oa, *b, pc.trigger);
    deliver(ob, *a, pc.trigger);
  }
}

namespace {

class RayCallback final : public b2RayCastCallback {
 public:
  explicit RayCallback(LayerMask mask) : mask_(mask) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    Collider2D* c = ColliderOf(fixture);
    if (!mask_.Contains(c->gameObject().layer) || !c->gameObject().activeInHierarchy()) return -1.f;
    if (!best || fraction < best->fraction)
      best = RaycastHit{c, FromB2(point), FromB2(normal), 0.f, fraction};
    return fraction;  // clip the ray: only closer hits matter from now on
  }
  std::optional<RaycastHit> best;

 private:
  LayerMask mask_;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                LayerMask mask) const {
  const Vec2 dir = direction.normalized();
  if (distance <= 0.f || dir == Vec2{}) return std::nullopt;
  if (Collider2D* holder = ColliderHolding(origin, mask)) return RaycastHit{holder, origin, -dir, 0.f, 0.f};
  RayCallback callback(mask);
  const Vec2 end = origin + dir * distance;
  world_.RayCast(&callback, ToB2(origin), ToB2(end));
  if (passive_.AnyOn(mask.bits)) {  // a ray for layers no such collider is on skips the index
    const b2RayCastInput ray{ToB2(origin), ToB2(end), 1.f};
    b2AABB box;
    box.lowerBound = b2Min(ray.p1, ray.p2);
    box.upperBound = b2Max(ray.p1, ray.p2);
    passive_.Query(box, [&](const PassiveCollider& p) {
      if (!mask.Contains(p.layer) || !p.collider->gameObject().activeInHierarchy()) return;
      b2RayCastOutput out;
      if (!p.shape->RayCast(&out, ray, p.xf, 0)) return;
      if (callback.best && out.fraction >= callback.best->fraction) return;
      const b2Vec2 point = ray.p1 + out.fraction * (ray.p2 - ray.p1);
      callback.best = RaycastHit{p.collider, FromB2(point), FromB2(out.normal), 0.f, out.fraction};
    });
  }
  if (callback.best) callback.best->distance = callback.best->fraction * distance;
  return callback.best;
}

Collider2D* PhysicsWorld::ColliderHolding(Vec2 point, LayerMask mask) const {
  const b2Vec2 p = ToB2(point);
  struct Callback final : b2QueryCallback {
    b2Vec2 p;
    LayerMask mask;
    Collider2D* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!mask.Contains(c->gameObject().layer) || !c->gameObject().activeInHierarchy() || !f->TestPoint(p))
        return true;
      found = c;
      return false;
    }
  } callback;
  callback.p = p;
  callback.mask = mask;
  b2AABB box;
  box.lowerBound = p;
  box.upperBound = p;
  world_.QueryAABB(&callback, box);
  if (callback.found || !passive_.AnyOn(mask.bits)) return callback.found;
  Collider2D* found = nullptr;
  passive_.Query(box, [&](const PassiveCollider& c) {
    if (found || !mask.Contains(c.layer) || !c.collider->gameObject().activeInHierarchy()) return;
    if (c.shape->TestPoint(c.xf, p)) found = c.collider;
  });
  return found;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) const {
  std::vector<Collider2D*> out;
  b2CircleShape circle;
  circle.m_radius = std::max(Sane(radius), 0.f);
  b2Transform at;
  at.Set(ToB2(center), 0.f);
  struct Callback final : b2QueryCallback {
    const b2CircleShape* circle;
    b2Transform at;
    LayerMask mask;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!mask.Contains(c->gameObject().layer) || !f->GetBody()->IsEnabled()) return true;
      if (b2TestOverlap(circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) out->push_back(c);
      return true;
    }
  } callback;
  callback.circle = &circle;
  callback.at = at;
  callback.mask = mask;
  callback.out = &out;
  b2AABB box;
  box.lowerBound = ToB2(center - Vec2{radius, radius});
  box.upperBound = ToB2(center + Vec2{radius, radius});
  world_.QueryAABB(&callback, box);
  passive_.Query(box, [&](const PassiveCollider& p) {
    if (!mask.Contains(p.layer) || !p.collider->gameObject().activeInHierarchy()) return;
    if (b2TestOverlap(&circle, 0, p.shape, 0, at, p.xf)) out.push_back(p.collider);
  });
  return out;
}

}  // namespace meme
