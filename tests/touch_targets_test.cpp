// Every button of the game's screens is big enough for a finger on a phone-sized window: at least
// 64 design pixels each way (a 640x360 window shows them at 32 px, about 13 mm on a phone).
#include <gtest/gtest.h>

#include <string>

#include "ui/ui.h"
#include "test_world.h"

namespace meme::testing {
namespace {

constexpr float kSmallestSide = 64.f;

class TouchTargets : public ::testing::TestWithParam<const char*> {};

TEST_P(TouchTargets, NoButtonIsSmallerThan64PixelsEitherWay) {
  TestWorld w{true};
  std::string error;
  ASSERT_TRUE(w.engine().LoadSceneNow(GetParam(), &error)) << error;
  w.Frames(2);
  Scene& scene = w.scene();
  // Every panel open at once: the layout of hidden ones counts as much as the shown ones.
  for (const auto& o : scene.objects())
    if (!o->isTemplate() && !o->destroyed()) o->SetActive(true);
  int buttons = 0;
  for (const UiNode& node : LayoutUi(scene)) {
    if (!node.object->GetComponent<Button>()) continue;
    ++buttons;
    EXPECT_GE(node.rect.w, kSmallestSide) << scene.PathOf(*node.object);
    EXPECT_GE(node.rect.h, kSmallestSide) << scene.PathOf(*node.object);
  }
  EXPECT_GT(buttons, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TouchTargets, ::testing::Values("menu", "runner", "flyer", "shooter"),
                         [](const auto& c) { return std::string(c.param); });

}  // namespace
}  // namespace meme::testing
