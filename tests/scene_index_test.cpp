// The scene's indexes (objects by tag, components by type, routines by owner, the object list, the
// Update passes) and what objects keep worked out (their world pose, whether they are active in the
// hierarchy) stay right while objects change tags, parents and switches, come and go in crowds and are
// destroyed in the middle of a frame.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "test_world.h"

namespace meme::testing {
namespace {

TEST(TagIndex, FollowsTagChangesAndForgetsDestroyedObjects) {
  TestWorld w;
  Scene& s = w.NewScene();
  GameObject& a = w.Spawn("A");
  GameObject& b = w.Spawn("B");
  a.tag = "Enemy";
  b.tag = "Enemy";
  EXPECT_EQ(s.FindWithTag("Enemy"), &a) << "the first to take the tag";

  a.tag = "Coin";
  EXPECT_EQ(s.FindWithTag("Enemy"), &b);
  EXPECT_EQ(s.FindWithTag("Coin"), &a);
  EXPECT_EQ(s.CountWithTag("Enemy"), 1u);
  a.tag = "Enemy";
  EXPECT_EQ(s.FindWithTag("Enemy"), &b) << "a tag taken again goes to the end";
  EXPECT_EQ(s.CountWithTag("Coin"), 0u);

  s.Destroy(b);
  EXPECT_EQ(s.FindWithTag("Enemy"), &a) << "destroyed: not found, even before it is removed";
  b.tag = "Player";
  EXPECT_EQ(s.FindWithTag("Player"), nullptr) << "a destroyed object's new tag is not searched either";
  w.Frames(1);
  EXPECT_EQ(s.CountWithTag("Enemy"), 1u);

  GameObject& original = s.CreateObject("Original", nullptr, true);
  original.tag = "Walker";
  EXPECT_EQ(s.FindWithTag("Walker"), nullptr) << "templates are never found";
  GameObject& copy = s.Instantiate(original, {}, 0.f);
  EXPECT_EQ(s.FindWithTag("Walker"), &copy);

  GameObject& parent = w.Spawn("Parent");
  GameObject& child = s.CreateObject("Child", &parent);
  child.tag = "Hidden";
  parent.SetActive(false);
  EXPECT_EQ(s.FindWithTag("Hidden"), nullptr) << "inactive in the hierarchy";
  parent.SetActive(true);
  EXPECT_EQ(s.FindWithTag("Hidden"), &child);
}

// Two thirds of a crowd are destroyed during the frame, from inside another object's Update: the rest
// keeps its scene order, the destroyed ones finish the frame, and nothing points at them after.
TEST(ObjectList, KeepsSceneOrderThroughCrowdsDestroyedMidFrame) {
  TestWorld w;
  Scene& s = w.NewScene();
  Probe& killer = w.AddProbe(w.Spawn("Killer"));
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 300; ++i) {
    std::string name = "P";
    name += std::to_string(i);
    GameObject& o = w.Spawn(name);
    o.tag = "Crowd";
    w.AddProbe(o);
    crowd.push_back(&o);
  }
  w.Frames(1);
  w.events.clear();
  killer.onUpdate = [&](Probe&) {
    for (size_t i = 0; i < crowd.size(); ++i)
      if (i % 3 != 1) s.Destroy(*crowd[i]);
    w.Spawn("Late");  // made during the frame: updates from the next one on
    killer.onUpdate = nullptr;
  };
  w.Frames(1);
  EXPECT_EQ(Count(w.events, "P299.Update"), 1) << "destroyed during the frame, it still finishes it";
  EXPECT_EQ(Count(w.events, "P0.Destroy"), 1);
  EXPECT_EQ(s.objects().size(), 1u + 100u + 1u);
  EXPECT_EQ(s.CountWithTag("Crowd"), 100u);
  EXPECT_EQ(s.FindWithTag("Crowd"), crowd[1]);

  w.events.clear();
  w.Frames(1);
  std::vector<std::string> order;
  for (const auto& o : s.objects()) order.push_back(o->name());
  ASSERT_EQ(order.size(), 102u);
  EXPECT_EQ(order.front(), "Killer");
  EXPECT_EQ(order[1], "P1");
  EXPECT_EQ(order[2], "P4");
  EXPECT_EQ(order[100], "P298");
  EXPECT_EQ(order.back(), "Late");
  std::vector<std::string> updates;
  for (const std::string& e : w.events)
    if (e.ends_with(".Update")) updates.push_back(e.substr(0, e.size() - 7));
  EXPECT_EQ(updates, std::vector<std::string>(order.begin(), order.end() - 1))
      << "updates follow the scene order (the unprobed late object aside)";
}

TEST(TypeIndex, DropsRemovedComponentsAndKeepsTheOrderTheyCameIn) {
  TestWorld w;
  Scene& s = w.NewScene();
  Probe& first = w.AddProbe(w.Spawn("First"));
  Probe& second = w.AddProbe(w.Spawn("Second"));
  Probe& third = w.AddProbe(w.Spawn("Third"));
  ASSERT_EQ(s.OfType(ComponentTypeOf<Probe>()).size(), 3u);
  s.Destroy(first.gameObject());
  EXPECT_EQ(s.FindObjectOfType<Probe>(), &second) << "a destroyed object's components are not found";
  w.Frames(1);
  EXPECT_EQ(s.OfType(ComponentTypeOf<Probe>()), (std::vector<Component*>{&second, &third}));
  EXPECT_EQ(s.FindObjectsOfType<Probe>(), (std::vector<Probe*>{&second, &third}));
  Probe& fourth = w.AddProbe(w.Spawn("Fourth"));
  s.Destroy(second.gameObject());
  w.Frames(1);
  EXPECT_EQ(s.FindObjectsOfType<Probe>(), (std::vector<Probe*>{&third, &fourth}));
  EXPECT_EQ(s.OfType(ComponentTypeOf<Probe>()), (std::vector<Component*>{&third, &fourth}));
}

Routine NoteEvery(Probe& p, float seconds) {
  for (;;) {
    co_await WaitForSeconds{seconds};
    p.Note("tick");
  }
}

Routine DestroyOwnObject(Probe& p) {
  co_await NextFrame{};
  p.scene().Destroy(p.gameObject());
  co_await NextFrame{};
  p.Note("after own destroy");  // the object is gone by now: never reached
}

TEST(RoutineIndex, ARemovedObjectsRoutinesStopAndOthersGoOn) {
  TestWorld w;
  Scene& s = w.NewScene();
  GameObject& doomed = w.Spawn("Doomed");
  Probe& parentProbe = w.AddProbe(doomed);
  GameObject& child = s.CreateObject("Child", &doomed);
  Probe& childProbe = w.AddProbe(child);
  s.Awaken(child);
  Probe& other = w.AddProbe(w.Spawn("Other"));
  Probe& selfDestroyer = w.AddProbe(w.Spawn("Self"));
  w.Frames(1);
  w.events.clear();
  int calls = 0;
  parentProbe.StartCoroutine(NoteEvery(parentProbe, 0.02f));
  childProbe.StartCoroutine(NoteEvery(childProbe, 0.02f));
  childProbe.Invoke([&] { ++calls; }, 0.05f);
  const RoutineId otherId = other.StartCoroutine(NoteEvery(other, 0.02f));
  selfDestroyer.StartCoroutine(DestroyOwnObject(selfDestroyer));
  w.Frames(1);
  EXPECT_EQ(Count(w.events, "Doomed.tick"), 1);
  EXPECT_EQ(Count(w.events, "Child.tick"), 1);

  s.Destroy(doomed);
  w.Frames(1);  // its routines still run in the frame it is destroyed in
  w.events.clear();
  w.Frames(10);
  EXPECT_EQ(Count(w.events, "Doomed.tick"), 0);
  EXPECT_EQ(Count(w.events, "Child.tick"), 0);
  EXPECT_EQ(calls, 0) << "the child's delayed call went with it";
  EXPECT_EQ(Count(w.events, "Self.after own destroy"), 0);
  EXPECT_EQ(Count(w.events, "Other.tick"), 10) << "another object's routine goes on";
  EXPECT_EQ(s.routines().active(), 1u);

  // Slots of stopped routines are used again; a stale id must not stop the new one.
  Probe& late = w.AddProbe(w.Spawn("Late"));
  w.Frames(1);
  late.StartCoroutine(NoteEvery(late, 0.02f));
  other.StopCoroutine(otherId);
  other.StopCoroutine(otherId);
  w.events.clear();
  w.Frames(3);
  EXPECT_EQ(Count(w.events, "Other.tick"), 0);
  EXPECT_EQ(Count(w.events, "Late.tick"), 3);
}

TEST(RoutineIndex, DueRoutinesRunInTheOrderTheyWereStarted) {
  TestWorld w;
  w.NewScene();
  Probe& a = w.AddProbe(w.Spawn("A"));
  Probe& b = w.AddProbe(w.Spawn("B"));
  w.Frames(1);
  w.events.clear();
  a.Invoke([&] { a.Note("late wake"); }, 0.04f);
  b.Invoke([&] { b.Note("early wake"); }, 0.02f);
  w.Frames(1, 0.05);  // both are due by the same tick
  std::erase_if(w.events, [](const std::string& e) { return !e.ends_with("wake"); });
  EXPECT_EQ(w.events, (std::vector<std::string>{"A.late wake", "B.early wake"}));
}

// The world pose worked out from scratch, parent by parent: what every object keeps must equal it.
struct Pose {
  Vec2 position;
  float rotation;
  Vec2 scale;
};
Pose FromScratch(const GameObject& o) {
  const Transform& t = o.local();
  if (!o.parent()) return {t.localPosition, t.localRotation, t.localScale};
  const Pose up = FromScratch(*o.parent());
  const Vec2 scaled{t.localPosition.x * up.scale.x, t.localPosition.y * up.scale.y};
  return {up.position + scaled.rotated(up.rotation),
          up.rotation + t.localRotation,
          {up.scale.x * t.localScale.x, up.scale.y * t.localScale.y}};
}

TEST(WorldPose, FollowsEveryChangeAboveIt) {
  TestWorld w;
  Scene& s = w.NewScene();
  GameObject& root = w.Spawn("Root", {1.f, 2.f});
  GameObject& arm = s.CreateObject("Arm", &root);
  GameObject& hand = s.CreateObject("Hand", &arm);
  GameObject& other = w.Spawn("Other", {-3.f, 0.f});
  arm.SetLocalPosition({2.f, 0.f});
  hand.SetLocalPosition({0.f, 1.f});
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"root moved",
       [&] {
         root.SetPosition({4.f, -1.f});
       }},
      {"root turned", [&] { root.SetRotation(90.f); }},
      {"root scaled",
       [&] {
         root.SetLocalScale({2.f, -1.f});
       }},
      {"arm turned locally", [&] { arm.SetLocalRotation(30.f); }},
      {"hand placed in the world",
       [&] {
         hand.SetPosition({0.f, 0.f});
       }},
      {"arm given to another parent", [&] { s.SetParent(arm, &other); }},
      {"new parent moved",
       [&] {
         other.SetPosition({5.f, 5.f});
       }},
      {"whole local pose set",
       [&] {
         arm.SetLocal({{1.f, 1.f}, 45.f, {0.5f, 0.5f}});
       }},
  };
  for (const auto& [what, change] : changes) {
    (void)hand.position();  // read before each change, so that a stale pose would show
    const uint64_t version = hand.transformVersion();
    change();
    EXPECT_NE(hand.transformVersion(), version) << what << ": physics sees the hand moved";
    for (const GameObject* o : {&root, &arm, &hand}) {
      const Pose want = FromScratch(*o);
      EXPECT_FLOAT_EQ(o->position().x, want.position.x) << what << ": " << o->name();
      EXPECT_FLOAT_EQ(o->position().y, want.position.y) << what << ": " << o->name();
      EXPECT_FLOAT_EQ(o->rotation(), want.rotation) << what << ": " << o->name();
      EXPECT_FLOAT_EQ(o->scale().y, want.scale.y) << what << ": " << o->name();
    }
  }
  const Vec2 before = hand.position();
  arm.SetLocalPosition(arm.local().localPosition);
  EXPECT_EQ(hand.position(), before) << "a local setter given the same value changes nothing";
}

TEST(ActiveInHierarchy, FollowsSwitchesAndParentsAndAnObjectSwitchedOnLateStartsOnce) {
  TestWorld w;
  Scene& s = w.NewScene();
  GameObject& top = w.Spawn("Top");
  GameObject& middle = s.CreateObject("Middle", &top);
  GameObject& low = s.CreateObject("Low", &middle);
  w.AddProbe(low);
  s.Awaken(middle);
  middle.SetActive(false);
  EXPECT_FALSE(low.activeInHierarchy());
  w.Frames(3);
  EXPECT_EQ(Count(w.events, "Low.Start"), 0) << "no Start while its parent is off";

  top.SetActive(false);
  middle.SetActive(true);
  EXPECT_FALSE(low.activeInHierarchy()) << "the top is off now";
  w.Frames(2);
  EXPECT_EQ(Count(w.events, "Low.Start"), 0);

  GameObject& elsewhere = w.Spawn("Elsewhere");
  s.SetParent(middle, &elsewhere);
  EXPECT_TRUE(low.activeInHierarchy()) << "under an active parent now";
  w.Frames(2);
  EXPECT_EQ(Count(w.events, "Low.Start"), 1);
  EXPECT_EQ(Count(w.events, "Low.Update"), 2);

  elsewhere.SetActive(false);
  elsewhere.SetActive(true);
  w.Frames(1);
  EXPECT_EQ(Count(w.events, "Low.Start"), 1) << "started once, however often it is switched";
}

// The passes call components in scene order: by object, then as the object lists them, also for a
// component added later to an older object and for objects left after many others went.
TEST(UpdatePass, FollowsTheSceneOrderWhateverOrderComponentsCameIn) {
  TestWorld w;
  Scene& s = w.NewScene();
  GameObject& old = w.Spawn("Old");
  w.AddProbe(old);
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 200; ++i) {
    crowd.push_back(&w.Spawn(fmt::format("C{}", i)));
    w.AddProbe(*crowd.back());
  }
  w.Frames(1);
  w.AddProbe(old);  // a second probe, on the oldest object
  for (int i = 0; i < 199; ++i) s.Destroy(*crowd[static_cast<size_t>(i)]);
  w.Frames(1);  // the late probe starts; the crowd goes at the frame's end
  w.events.clear();
  w.Frames(1);
  std::vector<std::string> fixed, updates;
  for (const std::string& e : w.events) {
    if (e.ends_with(".FixedUpdate")) fixed.push_back(e);
    if (e.ends_with(".Update")) updates.push_back(e);
  }
  EXPECT_EQ(updates, (std::vector<std::string>{"Old.Update", "Old.Update", "C199.Update"}));
  EXPECT_EQ(fixed, (std::vector<std::string>{"Old.FixedUpdate", "Old.FixedUpdate", "C199.FixedUpdate"}));
}

// The Update pass calls a component only while it is started, enabled, on an object active in the
// hierarchy and not skipping its Updates; each of these is seen in the very pass that it changes in.
TEST(UpdatePass, CallsOnlyComponentsThatAreDueAtTheirTurn) {
  TestWorld w;
  Scene& s = w.NewScene();
  GameObject& first = w.Spawn("First");
  GameObject& parent = w.Spawn("Parent");
  GameObject& second = s.CreateObject("Second", &parent);
  Probe& switcher = w.AddProbe(first);
  Probe& probe = w.AddProbe(second);
  s.Awaken(second);
  std::function<void()> onFirstUpdate = [] {};
  switcher.onUpdate = [&](Probe&) { onFirstUpdate(); };
  const auto updatesIn = [&](int frames) {
    w.events.clear();
    w.Frames(frames);
    return std::pair{Count(w.events, "Second.Update"), Count(w.events, "Second.FixedUpdate")};
  };
  EXPECT_EQ(updatesIn(2), std::pair(2, 2));
  probe.SkipUpdates(true);
  EXPECT_EQ(updatesIn(2), std::pair(0, 2)) << "skipping leaves its FixedUpdates alone";
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(updatesIn(1), std::pair(0, 1)) << "switched off and on, it still skips";
  probe.SkipUpdates(false);
  EXPECT_EQ(updatesIn(1), std::pair(1, 1));
  onFirstUpdate = [&] { parent.SetActive(false); };
  EXPECT_EQ(updatesIn(1), std::pair(0, 1)) << "switched off earlier in the same pass";
  onFirstUpdate = [&] { parent.SetActive(true); };
  EXPECT_EQ(updatesIn(1), std::pair(1, 0)) << "switched on earlier in the same pass";
  onFirstUpdate = [&] { probe.SkipUpdates(true); };
  EXPECT_EQ(updatesIn(1), std::pair(0, 1));
  onFirstUpdate = [&] { probe.SkipUpdates(false); };
  EXPECT_EQ(updatesIn(1), std::pair(1, 1));
  onFirstUpdate = [] {};
  probe.enabled = false;
  EXPECT_EQ(updatesIn(1), std::pair(0, 0));
}

// Triggers without a body sit in the physics' own grid: wherever they move (across cells, far off
// the grid, while switched off), queries find them at their new place only.
TEST(PassiveIndex, FindsMovedCollidersAtTheirNewPlaceOnly) {
  TestWorld w;
  PhysicsSettings noGravity;
  noGravity.gravity = {0.f, 0.f};
  Scene& s = w.NewScene(noGravity);
  std::vector<GameObject*> coins;
  for (int i = 0; i < 60; ++i) {
    GameObject& o = s.CreateObject("Coin");
    o.SetPosition({static_cast<float>(i), 0.f});
    o.AddComponent<CircleCollider2D>().isTrigger = true;
    s.Awaken(o);
    ASSERT_TRUE(o.GetComponent<Collider2D>()->passive());
    coins.push_back(&o);
  }
  auto foundAt = [&](const GameObject& o, Vec2 at) {
    const auto hits = PhysicsOf(s).OverlapCircleAll(at, 0.1f);
    return std::find(hits.begin(), hits.end(), o.GetComponent<Collider2D>()) != hits.end();
  };
  w.Frames(1);
  for (int step = 1; step <= 30; ++step) {
    for (size_t i = 0; i < coins.size(); ++i)
      coins[i]->SetPosition({static_cast<float>(i), 0.7f * static_cast<float>(step)});
    w.Frames(1);
  }
  for (size_t i = 0; i < coins.size(); ++i) {
    const float x = static_cast<float>(i);
    EXPECT_TRUE(foundAt(*coins[i], {x, 21.f})) << i;
    EXPECT_FALSE(foundAt(*coins[i], {x, 0.f})) << i << " is not where it was";
  }

  for (size_t i = 0; i < coins.size(); i += 2) coins[i]->SetPosition({500.f, static_cast<float>(i)});
  w.Frames(1);
  EXPECT_TRUE(foundAt(*coins[10], {500.f, 10.f})) << "far off the grid it was laid over";
  EXPECT_TRUE(foundAt(*coins[11], {11.f, 21.f}));

  coins[3]->SetActive(false);
  coins[3]->SetPosition({-40.f, -40.f});
  EXPECT_FALSE(foundAt(*coins[3], {-40.f, -40.f})) << "switched off";
  coins[3]->SetActive(true);
  EXPECT_TRUE(foundAt(*coins[3], {-40.f, -40.f})) << "shown again: at its new place at once";

  s.Destroy(*coins[5]);
  w.Frames(1);
  EXPECT_TRUE(PhysicsOf(s).OverlapCircleAll({5.f, 21.f}, 0.1f).empty()) << "removed with its object";
}

// Colliders that share cells while others leave and come back in any order are still found where
// they are, and only there.
TEST(PassiveIndex, CollidersSharingCellsStayFoundAsOthersComeAndGo) {
  TestWorld w;
  PhysicsSettings noGravity;
  noGravity.gravity = {0.f, 0.f};
  Scene& s = w.NewScene(noGravity);
  const float rows[2] = {0.5f, 3.9f};  // the second on the border of two rows of cells
  std::vector<GameObject*> coins;
  std::vector<int> row;
  for (int i = 0; i < 40; ++i) {  // enough for a grid, ten to a cell
    GameObject& o = s.CreateObject("Coin");
    o.SetPosition({0.2f + 0.2f * static_cast<float>(i), rows[0]});
    auto& collider = o.AddComponent<CircleCollider2D>();
    collider.radius = 0.05f + 0.1f * static_cast<float>(i % 3);  // some over two columns
    collider.isTrigger = true;
    s.Awaken(o);
    coins.push_back(&o);
    row.push_back(0);
  }
  auto foundAt = [&](size_t i, int r) {
    const Vec2 at{coins[i]->position().x, rows[r]};
    const auto hits = PhysicsOf(s).OverlapCircleAll(at, 0.01f);
    return std::find(hits.begin(), hits.end(), coins[i]->GetComponent<Collider2D>()) != hits.end();
  };
  std::mt19937 random(7);
  for (int frame = 0; frame < 200; ++frame) {
    const size_t moved = std::uniform_int_distribution<size_t>(0, coins.size() - 1)(random);
    row[moved] = 1 - row[moved];
    coins[moved]->SetPosition({coins[moved]->position().x, rows[row[moved]]});
    w.Frames(1);
    for (size_t i = 0; i < coins.size(); ++i) {
      ASSERT_TRUE(foundAt(i, row[i])) << "coin " << i << " after frame " << frame;
      ASSERT_FALSE(foundAt(i, 1 - row[i])) << "coin " << i << " after frame " << frame;
    }
  }
}

}  // namespace
}  // namespace meme::testing
