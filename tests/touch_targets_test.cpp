// Every control of the game's screens is big enough for a finger: at least 64 design pixels each way
// (a 640x360 window shows them at 32 px, about 13 mm on a phone), and in the layout for fingers
// (Engine::touchLayout) kTouchLeastControl, 44 CSS pixels on the smallest common phone.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "ui/ui.h"
#include "test_world.h"

namespace meme::testing {
namespace {

constexpr float kSmallestSide = 64.f;

using TouchCase = std::tuple<const char*, bool>;  // the scene, the layout for fingers
class TouchTargets : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchTargets, NoControlIsSmallerThanAFingerEitherWay) {
  const auto [name, touch] = GetParam();
  const float smallest = touch ? kTouchLeastControl : kSmallestSide;
  TestWorld w{true};
  w.engine().SetTouchLayout(touch);
  std::string error;
  ASSERT_TRUE(w.engine().LoadSceneNow(name, &error)) << error;
  w.Frames(2);
  Scene& scene = w.scene();
  // Every panel open at once: the layout of hidden ones counts as much as the shown ones.
  for (const auto& o : scene.objects())
    if (!o->isTemplate() && !o->destroyed()) o->SetActive(true);
  int controls = 0;
  for (const UiNode& node : LayoutUi(scene)) {
    if (!node.object->GetComponent<Button>() && !node.object->GetComponent<InputField>()) continue;
    ++controls;
    EXPECT_GE(node.rect.w, smallest) << scene.PathOf(*node.object);
    EXPECT_GE(node.rect.h, smallest) << scene.PathOf(*node.object);
  }
  EXPECT_GT(controls, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TouchTargets,
                         ::testing::Combine(::testing::Values("menu", "runner", "flyer", "shooter"),
                                            ::testing::Bool()),
                         [](const auto& c) {
                           return std::string(std::get<0>(c.param)) + (std::get<1>(c.param) ? "OnTouch" : "");
                         });

}  // namespace
}  // namespace meme::testing
