// Scene-file values beyond the plain ones: colours as four exact numbers, and bindings whose
// argument is an object of the scene (a template to copy, say).
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene_loader.h"
#include "runner/spawners.h"
#include "test_world.h"

namespace meme::testing {
namespace {

// Parses the text, then builds it into w's engine. A null result can come from either step, and
// `error` is passed to both, so a test reads the reason from one place.
std::unique_ptr<Scene> Build(TestWorld& w, const std::string& text, std::string& error) {
  auto doc = ParseSceneDocument(text, "scenes/args.json", error);
  return doc ? BuildScene(w.engine(), "args", *doc, error) : nullptr;
}

// The colour is pasted in as raw JSON, so a hex string has to bring its own quotes.
std::string SpriteColour(const std::string& colour) {
  return R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "color": )" + colour +
         "}]}]}";
}

TEST(SceneArguments, AColourIsHexOrFourNumbers) {
  struct Case {
    std::string colour;
    std::optional<Color> read;
  };
  // Four numbers are used as they stand, while hex digits are scaled: the alpha of "#ff000080" is
  // 0x80 = 128, hence 128/255. The last three cases must make the whole build fail.
  const Case cases[] = {{"[1, 0, 0, 0.1]", Color{1.f, 0.f, 0.f, 0.1f}},
                        {"[0.25, 0.5, 1, 1]", Color{0.25f, 0.5f, 1.f, 1.f}},
                        {R"("#ff000080")", Color{1.f, 0.f, 0.f, 128.f / 255.f}},
                        {"[1, 0, 0]", std::nullopt},
                        {R"([1, 0, "red", 1])", std::nullopt},
                        {"{}", std::nullopt}};
  for (const Case& c : cases) {
    TestWorld w;
    std::string error;
    auto scene = Build(w, SpriteColour(c.colour), error);
    // Past this line a built scene implies that `c.read` holds a value, so the dereference below
    // is defined.
    ASSERT_EQ(scene != nullptr, c.read.has_value()) << c.colour << ": " << error;
    if (scene)
      EXPECT_EQ(scene->FindPath("/A")->GetComponent<SpriteRenderer>()->color, *c.read) << c.colour;
    else
      EXPECT_NE(error.find("/A: component SpriteRenderer: field color"), std::string::npos) << error;
  }
}

// The button sits on the object that has SpawnText, and the template itself carries the tag Sign.
std::string SpawnButton(const std::string& binding) {
  return R"({"objects": [{"name": "Spawner", "components": [{"type": "SpawnText"},
               {"type": "Button", "onClick": [)" +
         binding + R"(]}]}],
             "templates": [{"name": "Sign", "tag": "Sign", "position": [3, 2], "rotation": 30}]})";
}

TEST(SceneArguments, ABindingCanNameTheTemplateThatSpawnTextCopies) {
  TestWorld w;
  std::string error;
  auto scene =
      Build(w, SpawnButton(R"({"target": "/Spawner", "op": "SpawnNeedObj", "arg": "~Sign"})"), error);
  ASSERT_TRUE(scene) << error;
  const Button& button = *scene->FindPath("/Spawner")->GetComponent<Button>();
  ASSERT_EQ(button.onClick.size(), 1u);
  // Two calls show that copying leaves the template in place. The count is then 2, not 3, because
  // the tagged template is not counted.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(button.onClick[0].Invoke());
  EXPECT_EQ(scene->CountWithTag("Sign"), 2u);
  const GameObject* copy = scene->FindWithTag("Sign");
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->isTemplate());
  // Spawner is given no position, so (3, 2) and 30 degrees can only come from the template.
  EXPECT_EQ(copy->position(), (Vec2{3.f, 2.f}));
  EXPECT_FLOAT_EQ(copy->rotation(), 30.f);
}

TEST(SceneArguments, AnObjectArgumentMustNameAnObject) {
  // A name that matches nothing, a missing argument and a number must each fail at load, before
  // any click.
  for (const char* binding : {R"({"target": "/Spawner", "op": "SpawnNeedObj", "arg": "~Nothing"})",
                              R"({"target": "/Spawner", "op": "SpawnNeedObj"})",
                              R"({"target": "/Spawner", "op": "SpawnNeedObj", "arg": 3})"}) {
    TestWorld w;
    std::string error;
    EXPECT_FALSE(Build(w, SpawnButton(binding), error)) << binding;
    // Both the field and "arg" are looked for, so that a build failing for some other reason does
    // not pass.
    EXPECT_NE(error.find("/Spawner: component Button: field onClick"), std::string::npos) << error;
    EXPECT_NE(error.find("arg"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace meme::testing
