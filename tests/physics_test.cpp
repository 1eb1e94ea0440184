// Physics as the game relies on it: contacts on both objects, the trigger rule, queries, and the
// ways code moves bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "test_world.h"
#include "case_names.h"

namespace meme::testing {
namespace {

// Builds small scenes of unit boxes, runs them for a set number of frames and checks what the
// physics reported or where objects ended up. Box makes and awakens an object with a probe, and
// the probes write to w.events in the form "Ground.Collision:Ball": the receiver's name, the kind
// of contact, then the other object's tag. Query tests ask the PhysicsWorld directly instead. The
// values from 0 up are cast straight to BodyType, so their numbers must match it; kNone stands for
// a collider without a Rigidbody2D.
enum BodyKind { kNone = -1, kDynamic = 0, kKinematic = 1, kStatic = 2 };

// Tag, layer, position, body type, trigger flag and probe are set before Awaken, so the object
// enters the world complete and its first contact is recorded. The collider keeps its default size
// of one unit, half a unit to each side of the position.
GameObject& Box(TestWorld& w, const std::string& name, Vec2 at, const char* tag, BodyKind body,
                bool trigger = false, int layer = 0) {
  GameObject& o = w.scene().CreateObject(name);
  o.tag = tag;
  o.layer = layer;
  o.SetPosition(at);
  // kNone is -1 and has no BodyType to be cast to, so the component is left out altogether.
  if (body != kNone) o.AddComponent<Rigidbody2D>().SetBodyType(static_cast<BodyType>(body));
  o.AddComponent<BoxCollider2D>().isTrigger = trigger;
  w.AddProbe(o);
  w.scene().Awaken(o);
  return o;
}

// The ball's underside starts at 1.0 and the ground's top is at 0.5, so it falls half a unit and
// stays there. The contact then lasts for the rest of the 100 frames and must still count once.
TEST(Contacts, ACollisionReachesBothObjectsOnceWithTheOthersTag) {
  TestWorld w;
  w.NewScene();
  Box(w, "Ground", {0.f, 0.f}, "Ground", kNone);
  Box(w, "Ball", {0.f, 1.5f}, "Ball", kDynamic);
  w.Frames(100);
  EXPECT_EQ(Count(w.events, "Ground.Collision:Ball"), 1);
  EXPECT_EQ(Count(w.events, "Ball.Collision:Ground"), 1);
  EXPECT_EQ(Count(w.events, "Ball.Trigger:Ground"), 0);
}

struct TriggerCase {
  BodyKind trigger;
  BodyKind other;
  bool meet;
};

const char* NameOf(BodyKind body) {
  switch (body) {
    case kNone: return "no body";
    case kStatic: return "static";
    case kKinematic: return "kinematic";
    case kDynamic: return "dynamic";
  }
  // Reached by a value outside the enumerators. Without a default label, the compiler can warn
  // when a new enumerator has no case.
  return "?";
}

void PrintTo(const TriggerCase& c, std::ostream* os) {
  *os << "trigger " << NameOf(c.trigger) << ", other " << NameOf(c.other);
}

class TriggerRule : public ::testing::TestWithParam<TriggerCase> {};

// The mover starts 5 units away and is known to the world before it is placed at 0.3, where the
// unit boxes overlap. The meeting therefore comes from the move and not from how the objects were
// created.
TEST_P(TriggerRule, ATriggerMeetsAMovingColliderWhenEitherHasABody) {
  const TriggerCase c = GetParam();
  TestWorld w;
  w.NewScene(NoGravity());
  Box(w, "Zone", {0.f, 0.f}, "Zone", c.trigger, true);
  GameObject& mover = Box(w, "Mover", {5.f, 0.f}, "Coin", c.other);
  w.Frames(2);
  mover.SetPosition({0.3f, 0.f});  // moving a transform moves its body
  w.Frames(2);
  EXPECT_EQ(Count(w.events, "Zone.Trigger:Coin"), c.meet ? 1 : 0);
  EXPECT_EQ(Count(w.events, "Mover.Trigger:Zone"), c.meet ? 1 : 0);
  w.Frames(5);
  EXPECT_EQ(Count(w.events, "Zone.Trigger:Coin"), c.meet ? 1 : 0) << "reported once while they overlap";
}

// Box2D makes contacts by itself when at least one of the two bodies is dynamic. Here that holds
// for the first and the sixth row; the four between them must be reported all the same. In the
// last row neither side has a body, so nothing is reported.
INSTANTIATE_TEST_SUITE_P(
    Bodies, TriggerRule,
    ::testing::Values(TriggerCase{kDynamic, kNone, true}, TriggerCase{kKinematic, kKinematic, true},
                      TriggerCase{kKinematic, kStatic, true}, TriggerCase{kNone, kKinematic, true},
                      TriggerCase{kStatic, kNone, true}, TriggerCase{kNone, kDynamic, true},
                      TriggerCase{kNone, kNone, false}), ReadableCaseName());

// A body that turns kinematic or static while it lives meets what a trigger of its kind meets.
TEST(Contacts, ABodyThatChangesItsTypeMeetsTriggersByItsNewType) {
  TestWorld w;
  w.NewScene(NoGravity());
  GameObject& zone = Box(w, "Zone", {0.f, 0.f}, "Zone", kDynamic, true);
  w.Frames(1);
  zone.GetComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
  // Made after the type change and already overlapping, so the report can come from the zone's new
  // type alone.
  Box(w, "Wall", {0.3f, 0.f}, "Wall", kNone);
  w.Frames(2);
  EXPECT_EQ(Count(w.events, "Zone.Trigger:Wall"), 1) << "kinematic against a collider's own static body";
  zone.GetComponent<Rigidbody2D>()->SetBodyType(BodyType::Dynamic);
  // Takes the zone away from the wall while it is dynamic again, so that the next part starts with
  // no overlap.
  zone.SetPosition({20.f, 0.f});
  w.Frames(2);
  zone.GetComponent<Rigidbody2D>()->SetBodyType(BodyType::Static);
  Box(w, "Gate", {20.3f, 0.f}, "Gate", kKinematic);
  w.Frames(2);
  EXPECT_EQ(Count(w.events, "Zone.Trigger:Gate"), 1) << "static against kinematic";
}

// The ball would come to rest at y = 1 if the spikes held it. The report must be a collision and
// not a trigger event, although the ball passes through.
TEST(Contacts, AColliderThatDoesNotBlockIsReportedButPushesNothing) {
  for (BodyKind body : {kNone, kKinematic}) {
    TestWorld w;
    w.NewScene();
    GameObject& spikes = w.scene().CreateObject("Spikes");
    spikes.tag = "Spikes";
    if (body != kNone) spikes.AddComponent<Rigidbody2D>().SetBodyType(BodyType::Kinematic);
    // Set before Awaken, which Box does not allow for, so the object is put together by hand.
    spikes.AddComponent<BoxCollider2D>().blocks = false;
    w.AddProbe(spikes);
    w.scene().Awaken(spikes);
    GameObject& ball = Box(w, "Ball", {0.f, 1.5f}, "Ball", kDynamic);
    w.Frames(60);
    EXPECT_EQ(Count(w.events, "Ball.Collision:Spikes"), 1) << body;
    EXPECT_EQ(Count(w.events, "Spikes.Collision:Ball"), 1) << body;
    EXPECT_LT(ball.position().y, -3.f) << "fell through";
  }
}

TEST(Queries, CollidersWithoutABodyAreSeenAsSoonAsTheyComeAndNotOnceTheyGo) {
  TestWorld w;
  w.NewScene(NoGravity());
  w.Frames(1);
  GameObject& coin = Box(w, "Coin", {2.f, 0.f}, "Coin", kNone, true);
  PhysicsWorld& p = PhysicsOf(w.scene());
  // No frame has run since the coin was made, so the query itself has to take in new colliders.
  // The coin is a trigger, and rays meet triggers too.
  auto hit = p.Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().tag, "Coin");
  // The circle reaches down to y = 0.3, below the coin's top edge at 0.5.
  EXPECT_EQ(p.OverlapCircleAll({2.f, 0.8f}, 0.5f).size(), 1u);
  // Switching the coin off must hide it from the very next query, again without a frame between.
  coin.SetActive(false);
  EXPECT_FALSE(p.Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f));
  coin.SetActive(true);
  w.Frames(1);
  EXPECT_TRUE(p.Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f));
  w.scene().Destroy(coin);
  // Destroy is given a frame to take effect before the queries look again.
  w.Frames(1);
  EXPECT_FALSE(p.Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f));
  EXPECT_TRUE(p.OverlapCircleAll({2.f, 0.f}, 0.5f).empty());
}

// Near 1e6 neighbouring floats are 0.0625 apart, still fine enough for a unit box and a circle of
// radius 0.2. The box at 3 shows that distant ones do not hide a near one.
TEST(Queries, CollidersWithoutABodyFarApartAreStillFound) {
  TestWorld w;
  w.NewScene(NoGravity());
  for (float x : {-1.0e6f, 1.0e6f, 3.f}) Box(w, "Coin", {x, 0.f}, "Coin", kNone, true);
  w.Frames(1);  // one grid could not span them: they are looked at one by one
  PhysicsWorld& p = PhysicsOf(w.scene());
  for (float x : {-1.0e6f, 1.0e6f, 3.f}) EXPECT_EQ(p.OverlapCircleAll({x, 0.f}, 0.2f).size(), 1u) << x;
}

TEST(Contacts, IgnoredLayerPairsNeverMeet) {
  TestWorld w;
  PhysicsSettings s = NoGravity();
  s.ignoredLayerPairs = {{8, 9}};
  w.NewScene(s);
  Box(w, "Zone", {0.f, 0.f}, "Zone", kKinematic, true, 8);
  Box(w, "Mover", {0.2f, 0.f}, "Coin", kDynamic, false, 9);
  // The same for colliders without a body, which a body on another layer still meets.
  Box(w, "Ignored", {10.f, 0.f}, "Ignored", kDynamic, false, 9);
  // Layer 10 is in no ignored pair, so this body proves that coins on layer 8 can be met at all;
  // without it, the zero counts could mean that nothing works.
  Box(w, "Hero", {20.f, 0.f}, "Hero", kDynamic, false, 10);
  GameObject& first = Box(w, "Coin", {10.1f, 0.f}, "Coin", kNone, true, 8);
  GameObject& second = Box(w, "Coin", {20.1f, 0.f}, "Coin", kNone, true, 8);
  w.Frames(3);
  EXPECT_EQ(Count(w.events, "Zone.Trigger:Coin"), 0);
  EXPECT_EQ(Count(w.events, "Ignored.Trigger:Coin"), 0);
  EXPECT_EQ(Count(w.events, "Hero.Trigger:Coin"), 1);
  // Removes both colliders that have no body, so the coin made below arrives when none are left.
  // The hero must notice it as a new meeting.
  w.scene().Destroy(first);
  w.scene().Destroy(second);
  w.Frames(2);
  Box(w, "Coin", {20.1f, 0.f}, "Coin", kNone, true, 8);
  w.Frames(2);
  EXPECT_EQ(Count(w.events, "Hero.Trigger:Coin"), 2) << "a coin that comes after the last one went";
}

// The boxes' near faces are at 0.5 (Ghost), 1.5 (Wall) and 4.5 (Enemy), so the tag of the hit
// tells which layers the ray took into account.
TEST(Queries, RayCastReturnsTheFirstHitWithinItsLengthAndMask) {
  TestWorld w;
  w.NewScene(NoGravity());
  Box(w, "Near", {2.f, 0.f}, "Wall", kNone, false, 0);
  Box(w, "Far", {5.f, 0.f}, "Enemy", kNone, false, 3);
  Box(w, "Skipped", {1.f, 0.f}, "Ghost", kNone, false, kIgnoreRaycastLayer);
  w.Frames(1);
  PhysicsWorld& p = PhysicsOf(w.scene());
  auto hit = p.Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().tag, "Wall");
  EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
  // The mask holds layer 3 alone, so the ray passes the wall on layer 0 and reaches the enemy
  // behind it.
  hit = p.Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f, LayerMask{1u << 3});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().tag, "Enemy");
  // The ghost's face at 0.5 is within this length, so the miss also shows that the default mask
  // leaves its layer out.
  EXPECT_FALSE(p.Raycast({0.f, 0.f}, {1.f, 0.f}, 1.f)) << "the wall starts beyond the ray's length";
  hit = p.Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().tag, "Ghost") << "layer 2 only when asked for";
}

// Box2D's own ray cast reports no hit on a polygon that contains the start point, so this case
// needs separate handling. Without it, the ray from x = 5.3 would answer with Beyond, whose face
// is at 6.5.
TEST(Queries, ARayThatStartsInsideAColliderMeetsItAtOnce) {
  TestWorld w;
  w.NewScene(NoGravity());
  Box(w, "Body", {0.f, 0.f}, "Body", kDynamic, false, 0);
  Box(w, "Passive", {5.f, 0.f}, "Passive", kNone, true, 3);
  Box(w, "Beyond", {7.f, 0.f}, "Beyond", kNone, false, 3);
  w.Frames(1);
  PhysicsWorld& p = PhysicsOf(w.scene());
  for (const auto& [from, tag] :
       {std::pair{Vec2{0.2f, 0.1f}, "Body"}, std::pair{Vec2{5.3f, -0.2f}, "Passive"}}) {
    auto hit = p.Raycast(from, {1.f, 0.f}, 10.f, kAllLayers);
    ASSERT_TRUE(hit) << tag;
    EXPECT_EQ(hit->collider->gameObject().tag, tag);
    EXPECT_EQ(hit->distance, 0.f);
  }
  // The start is still inside Passive, but that is on layer 3 and the mask asks for layer 0.
  EXPECT_FALSE(p.Raycast({5.3f, 0.f}, {1.f, 0.f}, 1.f, LayerMask{1u << 0})) << "only on the ray's layers";
}

// The circle spans x from 0.1 to 1.1. A ends at 0.5 and B begins at 0.7, so both are touched, one
// with a body and one a trigger without; C begins at 3.5.
TEST(Queries, CircleOverlapFindsEveryColliderItTouches) {
  TestWorld w;
  w.NewScene(NoGravity());
  Box(w, "A", {0.f, 0.f}, "A", kDynamic);
  Box(w, "B", {1.2f, 0.f}, "B", kNone, true);
  Box(w, "C", {4.f, 0.f}, "C", kNone);
  w.Frames(1);
  std::vector<std::string> tags;
  for (Collider2D* c : PhysicsOf(w.scene()).OverlapCircleAll({0.6f, 0.f}, 0.5f))
    tags.push_back(c->gameObject().tag);
  // Sorted because the order in which colliders are returned is not part of what is tested.
  std::sort(tags.begin(), tags.end());
  EXPECT_EQ(tags, (std::vector<std::string>{"A", "B"}));
}

TEST(Bodies, ImpulseVelocityAndMoveToPosition) {
  TestWorld w;
  w.NewScene(NoGravity());
  GameObject& ball = Box(w, "Ball", {0.f, 0.f}, "Ball", kDynamic);
  auto& rb = *ball.GetComponent<Rigidbody2D>();
  rb.mass = 2.f;
  // Brings the new mass to the live body before the impulse, which then gives 10 / 2 = 5 units per
  // second.
  rb.ApplyMass();
  rb.AddImpulse({0.f, 10.f});
  EXPECT_NEAR(rb.velocity().y, 5.f, 1e-4f) << "an impulse changes momentum at once";
  // Replaces the upward speed of 5, it does not add to it. Fifty steps of 0.02 s are one second,
  // so x becomes 1.
  rb.SetVelocity({1.f, 0.f});
  w.Frames(50);
  EXPECT_NEAR(ball.position().x, 1.f, 1e-3f);

  GameObject& platform = Box(w, "Platform", {0.f, 5.f}, "Platform", kKinematic);
  platform.GetComponent<Rigidbody2D>()->MovePosition({1.f, 6.f});
  w.Frames(1);
  EXPECT_NEAR(platform.position().x, 1.f, 1e-4f);
  EXPECT_NEAR(platform.position().y, 6.f, 1e-4f);
  // If the move went on at the same pace of one unit a step, five more frames would take x from 1
  // to 6.
  w.Frames(5);
  EXPECT_NEAR(platform.position().x, 1.f, 1e-4f) << "the move ends with its step";
}

// Geometry that is not a number or far out of range (from a scene file or a script) never reaches
// Box2D as it is: the collider is brought within range with a log line, and the world goes on.
struct BadGeometry {
  const char* what;
  Vec2 size, offset, scale, position;
};

void PrintTo(const BadGeometry& g, std::ostream* os) { *os << g.what; }

class OutOfRange : public ::testing::TestWithParam<BadGeometry> {};

// The odd object gets its bad values before Awaken, so its collider is built from them. The ball
// landing on the ground is the witness that the simulation still works, and the log line must name
// the object so that its source can be found.
TEST_P(OutOfRange, GeometryIsBroughtWithinRangeAndTheWorldGoesOn) {
  const BadGeometry& g = GetParam();
  TestWorld w;
  w.NewScene();
  Box(w, "Ground", {0.f, 0.f}, "Ground", kNone);
  GameObject& odd = w.scene().CreateObject("Odd");
  odd.SetPosition(g.position);
  odd.SetLocalScale(g.scale);
  odd.AddComponent<Rigidbody2D>();
  auto& box = odd.AddComponent<BoxCollider2D>();
  box.size = g.size;
  box.offset = g.offset;
  w.scene().Awaken(odd);
  Box(w, "Ball", {0.f, 1.5f}, "Ball", kDynamic);
  w.Frames(100);
  EXPECT_EQ(Count(w.events, "Ball.Collision:Ground"), 1) << g.what;
  EXPECT_TRUE(std::isfinite(odd.position().x) && std::isfinite(odd.position().y)) << g.what;
  const auto lines = w.log.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("The collider of Odd"); }))
      << g.what;
}

// Comparisons with NaN are false, so a plain clamp between two limits lets it through; it has to
// be tested for by itself.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Each row spoils one field and leaves the others ordinary. 1e30 and 1e20 are finite, but their
// squares exceed the largest float, about 3.4e38, and would turn infinite in area or length
// calculations.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfRange,
    ::testing::Values(BadGeometry{"a size that is not a number", {kNaN, 1.f}, {}, {1.f, 1.f}, {50.f, 0.f}},
                      BadGeometry{"a size of 1e30", {1e30f, 1.f}, {}, {1.f, 1.f}, {50.f, 0.f}},
                      BadGeometry{"an endless offset", {1.f, 1.f}, {kInf, 0.f}, {1.f, 1.f}, {50.f, 0.f}},
                      BadGeometry{"a scale of 1e20", {1.f, 1.f}, {}, {1e20f, 1.f}, {50.f, 0.f}},
                      BadGeometry{"a position that is not a number", {1.f, 1.f}, {}, {1.f, 1.f}, {kNaN, 0.f}},
                      BadGeometry{"a position of -1e30", {1.f, 1.f}, {}, {1.f, 1.f}, {-1e30f, 1e30f}}), ReadableCaseName());

// An object stands where its body is after every step: awake, asleep, turning, under a parent, and
// when code moves it while its body sleeps.
TEST(Bodies, ObjectsStandWhereTheirBodiesAre) {
  TestWorld w;
  w.NewScene();
  Box(w, "Ground", {0.f, 0.f}, "Ground", kNone);
  GameObject& ball = Box(w, "Ball", {0.f, 1.5f}, "Ball", kDynamic);
  GameObject& spinner = Box(w, "Spinner", {5.f, 5.f}, "Spinner", kKinematic);
  GameObject& parent = w.Spawn("Parent", {-6.f, 2.f});
  parent.SetRotation(90.f);
  GameObject& child = Box(w, "Child", {-6.f, 4.f}, "Child", kDynamic);
  // The parent is turned by 90 degrees, so a fall along world y is a change along the child's
  // local x. Copying the body's position into the local one would fail here.
  w.scene().SetParent(child, &parent);
  spinner.GetComponent<Rigidbody2D>()->body()->SetAngularVelocity(1.f);
  auto expectAtBody = [](const GameObject& o, const char* when) {
    const b2Body* b = o.GetComponent<Rigidbody2D>()->body();
    EXPECT_NEAR(o.position().x, b->GetPosition().x, 1e-5f) << o.name() << ", " << when;
    EXPECT_NEAR(o.position().y, b->GetPosition().y, 1e-5f) << o.name() << ", " << when;
    // Box2D measures angles in radians and the object in degrees.
    EXPECT_NEAR(o.rotation(), b->GetAngle() / kDegToRad, 1e-3f) << o.name() << ", " << when;
  };
  w.Frames(150);
  // An assertion, because the part below is meaningless unless the ball really sleeps.
  ASSERT_FALSE(ball.GetComponent<Rigidbody2D>()->body()->IsAwake()) << "came to rest";
  // One radian per second for 150 steps of 0.02 s is 3 radians, about 172 degrees.
  EXPECT_GT(spinner.rotation(), 100.f);
  for (const GameObject* o : {&ball, &spinner, &child}) expectAtBody(*o, "after a while");
  // Box2D does not simulate sleeping bodies, so the move has to wake this one or it would hang at
  // y = 4. It comes to rest at y = 1, half a box above the ground's top at 0.5.
  ball.SetPosition({0.f, 4.f});
  w.Frames(1);
  expectAtBody(ball, "moved by code while asleep");
  EXPECT_LT(ball.position().y, 4.f) << "woken, it falls";
  w.Frames(150);
  EXPECT_NEAR(ball.position().y, 1.f, 0.05f) << "back on the ground";
  expectAtBody(ball, "asleep again");
}

TEST(Bodies, FrozenAxesStayPut) {
  TestWorld w;
  w.NewScene();
  GameObject& hero = Box(w, "Hero", {0.f, 0.f}, "Player", kDynamic);
  auto& rb = *hero.GetComponent<Rigidbody2D>();
  // Set on a live body with no further call. Unfrozen, the speed of 3 would carry the hero 1.2
  // units in 20 steps.
  rb.freezePositionX = true;
  rb.SetVelocity({3.f, 0.f});
  w.Frames(20);
  EXPECT_FLOAT_EQ(hero.position().x, 0.f);
  EXPECT_LT(hero.position().y, -0.1f) << "gravity still pulls along the free axis";
}

}  // namespace
}  // namespace meme::testing
