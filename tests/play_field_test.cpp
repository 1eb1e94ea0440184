// Objects that leave the runner's play field are removed, and the runner's drones leave it, guns
// and all, once they have flown their round.
#include <gtest/gtest.h>

#include "runner/play_field.h"
#include "runner/player.h"
#include "test_world.h"
#include "case_names.h"

namespace meme::testing {
namespace {

struct FieldCase {
  Vec2 position;
  bool stays;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << "at " << c.position.x << " " << c.position.y << (c.stays ? " stays" : " goes");
}

class PlayField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(PlayField, RemovesWhatIsOutsideItWithItsChildren) {
  TestWorld w;
  Scene& s = w.NewScene();
  GameObject& o = w.Spawn("Stray", GetParam().position);
  o.AddComponent<RemoveOffPlayField>();  // the field: x from -15 to 20, y from -8 to 8
  GameObject& child = s.CreateObject("Cannon", &o);
  s.Awaken(child);
  Ref<GameObject> body = &o, cannon = &child;
  w.Frames(1);
  EXPECT_EQ(static_cast<bool>(body), GetParam().stays);
  EXPECT_EQ(static_cast<bool>(cannon), GetParam().stays);
}

INSTANTIATE_TEST_SUITE_P(Edges, PlayField,
                         ::testing::Values(FieldCase{{0.f, 0.f}, true}, FieldCase{{-15.f, 8.f}, true},
                                           FieldCase{{20.f, -8.f}, true}, FieldCase{{-15.01f, 0.f}, false},
                                           FieldCase{{20.01f, 0.f}, false}, FieldCase{{0.f, 8.01f}, false},
                                           FieldCase{{0.f, -8.01f}, false}), ReadableCaseName());

TEST(RunnerDrone, OneThatIsNotShotFliesOffAfterItsRoundWithItsGun) {
  TestWorld w(true);
  ASSERT_TRUE(w.engine().LoadSceneNow("runner"));
  Scene& s = w.scene();
  w.Frames(1);
  s.FindObjectOfType<Player>()->curHp = 1'000'000;  // the run goes on whatever hits the hero
  GameObject* original = s.FindPath("~Drone");
  ASSERT_NE(original, nullptr);
  GameObject& drone = s.Instantiate(*original, {10.5f, 0.6f}, 0.f);
  Ref<GameObject> body = &drone, gun;
  for (GameObject* child : drone.children())
    if (child->name() == "Cannon") gun = child;
  ASSERT_TRUE(gun);
  w.Frames(50 * 5);
  EXPECT_TRUE(body) << "still on its round after five seconds";
  w.Frames(50 * 35);  // its way in from far right of the view takes some 17 s, its round about 15
  EXPECT_FALSE(body) << "gone once it has flown off the field";
  EXPECT_FALSE(gun);
}

}  // namespace
}  // namespace meme::testing
