// 2D physics on Box2D 2.4: rigid bodies, box and circle colliders, triggers, layers, queries.
//
// Units are world units (the camera shows ten units from top to bottom). Box2D moves nothing
// faster than 2 units per 0.02 s step, so keep speeds below 100 units/s.
//
// How things meet:
// - Colliders touch when their layers collide (the scene's collision matrix; all pairs by default).
// - A collision (OnCollisionEnter2D) needs a dynamic body on at least one side, as in Box2D.
// - A trigger (OnTriggerEnter2D) meets every collider it overlaps as long as at least one of the
//   two has a Rigidbody2D of any type (dynamic, kinematic or static); two colliders without a
//   Rigidbody2D never meet. So a kinematic coin that is a trigger meets a kinematic or static hero.
// - Both objects hear about a contact, each with the other's collider, once per object pair and
//   step, after the step (so contact handlers may create and destroy objects freely). Only
//   enabled components on active objects are called.
// - A collider without a Rigidbody2D on its object gets a static body of its own that follows the
//   object's transform; moving any transform moves its body at the next step.
// - A collider with `blocks` off still reports its collisions, but neither body is pushed.
// Queries (ray cast, circle overlap) see triggers too, skip layer 2 unless asked for, and a ray does
// not report a collider that contains its origin.
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "core/reflection.h"
#include "core/scene.h"
#include "physics/passive_colliders.h"

namespace meme {

class Log;
class PhysicsWorld;

constexpr int kIgnoreRaycastLayer = 2;
constexpr LayerMask kDefaultRaycastLayers{~(1u << kIgnoreRaycastLayer)};
constexpr LayerMask kAllLayers{~0u};

// Engine-owned state that a copy of a component must not share.
template <class T>
struct RuntimeOnly {
  T value{};
  RuntimeOnly() = default;
  RuntimeOnly(const RuntimeOnly&) {}
  RuntimeOnly& operator=(const RuntimeOnly&) { return *this; }
};

enum class BodyType : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
  MEME_COMPONENT(Rigidbody2D)
 public:
  static constexpr std::string_view kBodyTypeNames[] = {"dynamic", "kinematic", "static"};
  MEME_CONFIG_AS(bodyType, type_, kBodyTypeNames);
  ~Rigidbody2D() override;
  void Awake() override;
  void OnActiveChanged(bool active) override;
  void OnDestroy() override;

  BodyType bodyType() const { return static_cast<BodyType>(type_); }
  void SetBodyType(BodyType type);
  // Where the body is now; its object stands there after every physics step.
  Vec2 position() const;
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // An instant change of momentum (mass × velocity), applied at the centre of mass.
  void AddImpulse(Vec2 impulse);
  // Reaches `target` in the next physics step, moving through the world on the way.
  void MovePosition(Vec2 target);
  // Changes `gravityScale` on a living body too.
  void SetGravityScale(float scale);
  b2Body* body() const { return body_.value; }
  b2Body* EnsureBody();
  void ApplyMass();

  MEME_CONFIG(float, mass) = 1.f;
  MEME_CONFIG(float, gravityScale) = 1.f;
  MEME_CONFIG(float, linearDrag) = 0.f;
  MEME_CONFIG(bool, freezePositionX) = false;
  MEME_CONFIG(bool, freezePositionY) = false;
  MEME_CONFIG(bool, freezeRotation) = false;
  // A body at rest falls asleep, and a sleeping body meets nothing that is moved by its transform
  // (colliders without a body, kinematic bodies): a hero that waits for the world to come to it
  // must never sleep.
  MEME_CONFIG(bool, neverSleep) = false;
  // The velocity the body starts with.
  MEME_CONFIG_AS(velocity, initialVelocity);
  Vec2 initialVelocity;

 private:
  friend class PhysicsWorld;
  int32_t type_ = 0;
  RuntimeOnly<b2Body*> body_;
  RuntimeOnly<std::optional<Vec2>> moveTarget_;
};

class Collider2D : public Component {
 public:
  MEME_FIELDS_OF(Collider2D);
  void Awake() override;
  void OnActiveChanged(bool active) override;
  void OnDestroy() override;
  ~Collider2D() override;

  Rigidbody2D* attachedRigidbody() const;
  b2Fixture* fixture() const { return fixture_.value; }
  // True for a collider kept out of Box2D (see passive_colliders.h): no Rigidbody2D, and a trigger
  // or not blocking.
  bool passive() const { return passiveShape_.value != nullptr; }
  // Rebuilds the shape after a change of size, offset or trigger flag.
  void Rebuild();
  // The body it sat on is gone (its Rigidbody2D left first).
  void ForgetFixture() { fixture_.value = nullptr; }

  MEME_CONFIG(bool, isTrigger) = false;
  MEME_CONFIG(Vec2, offset);
  MEME_CONFIG(float, friction) = 0.4f;
  MEME_CONFIG(float, bounciness) = 0.f;
  // False: contacts with this collider are reported but push nothing apart (a hazard that the hero
  // runs through and is hurt by, rather than one it gets stuck on).
  MEME_CONFIG(bool, blocks) = true;

 protected:
  virtual std::unique_ptr<b2Shape> MakeShape(Vec2 scale) const = 0;
  // The shape's own measure (a box's size, a circle's radius) is finite and within range.
  virtual bool ShapeInRange() const = 0;

 private:
  friend class PhysicsWorld;
  void Attach();
  void Detach();
  RuntimeOnly<b2Fixture*> fixture_;
  RuntimeOnly<b2Body*> ownBody_;  // only for a blocking collider without a Rigidbody2D
  RuntimeOnly<std::unique_ptr<b2Shape>> passiveShape_;
  RuntimeOnly<uint32_t> passiveEntry_;  // its entry in the index, plus one
  friend class PassiveColliderIndex;
};

class BoxCollider2D : public Collider2D {
  MEME_COMPONENT(BoxCollider2D)
  MEME_BASE_FIELDS(Collider2D);

 public:
  MEME_CONFIG(Vec2, size) = {1.f, 1.f};

 protected:
  std::unique_ptr<b2Shape> MakeShape(Vec2 scale) const override;
  bool ShapeInRange() const override;
};

class CircleCollider2D : public Collider2D {
  MEME_COMPONENT(CircleCollider2D)
  MEME_BASE_FIELDS(Collider2D);

 public:
  MEME_CONFIG(float, radius) = 0.5f;

 protected:
  std::unique_ptr<b2Shape> MakeShape(Vec2 scale) const override;
  bool ShapeInRange() const override;
};

struct Collision2D {
  Collider2D* collider;  // the other object's collider
  GameObject* gameObject;
  const std::string& tag() const;
};

struct RaycastHit {
  Collider2D* collider;
  Vec2 point;
  Vec2 normal;
  float distance;
  float fraction;
};

struct PhysicsSettings {
  Vec2 gravity{0.f, -9.81f};
  std::vector<std::pair<int, int>> ignoredLayerPairs;
};

class PhysicsWorld final : public SceneSimulation {
 public:
  PhysicsWorld(const PhysicsSettings& settings, Log& log);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;

  // Pushes moved transforms to their bodies, steps the world by `dt`, writes bodies back to their
  // transforms and collects the contacts that began. Contact callbacks run in DispatchContacts.
  void Step(float dt) override;
  void DispatchContacts() override;

  // The first collider on `mask`'s layers along the ray. One that holds the origin is hit at once
  // (distance 0): a ray that starts inside a collider meets it, as a bullet that an enemy walked
  // onto does.
  std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                    LayerMask mask = kDefaultRaycastLayers) const;
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                            LayerMask mask = kDefaultRaycastLayers) const;

  bool LayersCollide(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);

  b2World& world() { return world_; }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  struct BodyLink {
    b2Body* body;
    GameObject* object;
    Rigidbody2D* rigidbody;  // null for a collider's own static body
    uint64_t syncedVersion;
    // The body's pose when its object last took it or already stood there; an angle that is not a
    // number while the object has been moved since.
    Vec2 agreedPosition;
    float agreedAngle;
  };
  struct PendingContact {
    Ref<Collider2D> a, b;
    bool trigger;
  };
  // A body held to its wishes for one step: where it was, and the velocity a move replaced.
  struct Held {
    Rigidbody2D* rb;
    Vec2 position;
    std::optional<Vec2> restoreVelocity;
  };
  class Listener;
  class Filter;

  b2Body* CreateBody(GameObject& object, BodyType type, Rigidbody2D* owner);
  void DestroyBody(b2Body* body);
  void Retype(b2Body& body, BodyType type);
  void PrepareBodies(float dt, std::vector<Held>& held);
  static void PushTransform(BodyLink& link);
  static void Hold(Rigidbody2D& rb, b2Body& body, float dt, std::vector<Held>& held);
  static void Release(const std::vector<Held>& held);
  void PullTransforms();
  void FindTriggerOverlapsWithoutDynamicBody();
  void FindPassiveContacts();
  Collider2D* ColliderHolding(Vec2 point, LayerMask mask) const;
  void Queue(Collider2D* a, Collider2D* b, bool trigger);

  b2World world_;
  Log& log_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  uint32_t matrix_[32];
  std::vector<BodyLink> bodies_;  // a destroyed body leaves a gap (null) until they are closed up
  size_t bodyGaps_ = 0;
  size_t nonDynamicBodies_ = 0;  // of Rigidbody2Ds: only they look for trigger overlaps themselves
  std::vector<PendingContact> pending_;
  std::unordered_set<uint64_t> triggerPairs_;  // overlapping trigger pairs found by our own pass
  mutable PassiveColliderIndex passive_;
  std::unordered_set<uint64_t> passivePairs_;  // bodies' colliders overlapping passive ones, last step
};

// The scene's physics world (the engine gives every scene one).
PhysicsWorld& PhysicsOf(const Scene& scene);

}  // namespace meme
