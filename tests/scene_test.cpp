// Scenes from files: loading now, at the end of the frame, in the background; the checks of a
// scene file; visibility after drawing; sound.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/asset_file.h"
#include "core/baked_assets.h"
#include "engine/scene_loader.h"
#include "test_world.h"
#include "case_names.h"

namespace meme::testing {
namespace {

// LoadScene only books the change. The running frame finishes on the old scene, and the new one is
// in place by the time Frames returns. A refused name returns false and leaves the current scene
// alone.
TEST(SceneLoading, ASyncLoadReplacesTheSceneAtTheEndOfTheFrame) {
  TestWorld w;
  std::string error;
  ASSERT_TRUE(w.engine().LoadSceneNow("widgets", &error)) << error;
  // Belongs to the scene about to be replaced, so the pointer is not used once the frame below has
  // run.
  Probe* logic = w.scene().FindPath("/Logic")->GetComponent<Probe>();
  bool sawOldSceneDuringFrame = false;
  logic->onUpdate = [&](Probe& p) {
    // True means that the load was accepted, not that it has happened: the next line still finds
    // an object of the old scene.
    EXPECT_TRUE(p.scene().engine().LoadScene("second"));
    sawOldSceneDuringFrame = p.scene().FindPath("/Logic") != nullptr;
  };
  w.Frames(1);
  EXPECT_TRUE(sawOldSceneDuringFrame);
  EXPECT_EQ(w.scene().name(), "second");
  EXPECT_FALSE(w.engine().LoadScene("nowhere"));
  EXPECT_FALSE(w.engine().LoadScene("../scenes/second")) << "names only, never paths";
  EXPECT_EQ(w.scene().name(), "second");
}

// The window reads background scenes on a worker thread; headless runs read them within the frame.
class AsyncLoads : public ::testing::TestWithParam<bool> {};

TEST_P(AsyncLoads, HoldAtNinetyPercentUntilActivationIsAllowed) {
  const bool threaded = GetParam();
  TestWorld w;
  w.engine().SetThreadedLoading(threaded);
  // This scene is named "test"; the check further down relies on that name to show that a held
  // load has not replaced it.
  w.NewScene();
  auto load = w.engine().LoadSceneAsync("second");
  ASSERT_TRUE(load);
  // Has to be cleared before the first frame: a read that ends within that frame would otherwise
  // go straight on to activation.
  load->allowSceneActivation = false;
  // While the first load is pending, a second one gets an empty handle instead of being queued.
  EXPECT_FALSE(w.engine().LoadSceneAsync("widgets")) << "one load at a time";
  w.Frames(1);
  if (!threaded) {
    EXPECT_FLOAT_EQ(load->progress(), 0.9f) << "read within the frame";
  }
  float before = load->progress();
  // Waits for the worker without hanging on it: at most 10,000 rounds of at least a millisecond
  // each, left as soon as progress reaches 0.9. Progress may stand still between two frames but
  // never fall.
  for (int i = 0; i < 10'000 && load->progress() < 0.9f; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the worker's turn
    w.Frames(1);
    EXPECT_GE(load->progress(), before);
    before = load->progress();
  }
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  // Twenty more frames show that a held load stays at 0.9 however long it waits, with the old
  // scene still running.
  w.Frames(20);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(w.scene().name(), "test");
  w.engine().time().SetTimeScale(0.f);  // a load goes on while the game stands still
  // Permission alone changes nothing until a frame runs; the single frame below finishes the load
  // even at time scale 0.
  load->allowSceneActivation = true;
  w.Frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.f);
  EXPECT_EQ(w.scene().name(), "second");
  // The name could change without the contents, so a value inside the new scene is checked as
  // well.
  EXPECT_EQ(w.scene().FindWithTag("Second")->GetComponent<Probe>()->total, 2);
}

// The lambda turns the flag into the last part of the test's name, so a failure tells which way of
// reading broke.
INSTANTIATE_TEST_SUITE_P(SceneLoading, AsyncLoads, ::testing::Values(false, true),
                         [](const auto& c) { return c.param ? "OnAWorkerThread" : "WithinTheFrame"; });

// One row of the tables below: a scene text that must be refused, and words its error must
// contain. The message is searched for as a substring, so a row may quote only the telling part.
struct BadScene {
  const char* text;
  const char* message;  // a part of the error
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadScene; without it a failing case would be printed as raw bytes.
void PrintTo(const BadScene& b, std::ostream* os) { *os << b.message; }

class SceneChecks : public ::testing::TestWithParam<BadScene> {};

// A fault may surface while the text is parsed or while the scene is built. Both steps write to
// the same error string, so a row does not say which step refuses it.
TEST_P(SceneChecks, NameTheFileAndTheObjectPath) {
  TestWorld w;
  std::string error;
  // The path is only a label for messages here, since the text itself comes from the row.
  auto doc = ParseSceneDocument(GetParam().text, "scenes/bad.json", error);
  std::unique_ptr<Scene> scene;
  // An empty document must not be dereferenced; in that case the error from parsing is the one
  // checked.
  if (doc) scene = BuildScene(w.engine(), "bad", *doc, error);
  EXPECT_FALSE(scene);
  // Asked of each row here, so the rows spell out only the object path and the fault.
  EXPECT_NE(error.find("scenes/bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Each text holds one fault, so the error can only be about that. In the second row the misspelled
// field sits on B inside A, which gives the path /A/B. The two rows with "stretch" and a second
// key differ on purpose: "pivot" is a real field that clashes with stretch, while "pivit" must be
// reported as unknown and not as a clash.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneChecks,
    ::testing::Values(
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Teleporter"}]}]})",
                 "/A: unknown component type \"Teleporter\""},
        BadScene{
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "totl": 1}]}]}]})",
            "/A/B: component Probe: field totl is not a field"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Probe", "total": "three"}]}]})",
                 "/A: component Probe: field total expects a whole number"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Probe", "buddy": "/Nobody"}]}]})",
                 "no object at \"/Nobody\""},
        BadScene{
            R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Probe", "buddy": "/A"}]}]})",
            "\"/A\" has no Probe"},
        BadScene{
            R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "no/such"}]}]})",
            "names no picture"},
        BadScene{
            R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": "no_such"}]}]})",
            "names no sound"},
        BadScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick": [{"target": "/A", "op": "Add"}]}]}]})",
            "Add needs an \"arg\""},
        BadScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "/A", "op": "Fly"}]}]}]})",
            "no operation \"Fly\""},
        BadScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody2D", "bodyType": "floating"}]}]})",
            "expects one of dynamic, kinematic, static"},
        BadScene{
            R"({"objects": [{"name": "A", "components": [{"type": "RectTransform", "stretch": false}]}]})",
            "/A: component RectTransform: field stretch expects true"},
        BadScene{
            R"({"objects": [{"name": "A", "components": [{"type": "RectTransform", "stretch": true, "pivot": [0, 0]}]}]})",
            "/A: component RectTransform: field stretch fills the parent: pivot cannot be set beside it"},
        BadScene{
            R"({"objects": [{"name": "A", "components": [{"type": "RectTransform", "stretch": true, "pivit": [0, 0]}]}]})",
            "/A: component RectTransform: field pivit is not a field"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Image", "stretch": true}]}]})",
                 "/A: component Image: field stretch is not a field"},
        BadScene{R"({"objects": [{"name": "A", "colour": 1}]})", "/A: unknown object field \"colour\""},
        // A component's touch values are checked in either layout.
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Probe", "touch": {"totl": 1}}]}]})",
                 "/A: component Probe: touch: field totl is not a field"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Probe", "touch": {"buddy": "/A"}}]}]})",
                 "/A: component Probe: touch: field buddy is a reference"},
        BadScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "touch": {"onClick": [{"target": "/A", "op": "Hit"}]}}]}]})",
            "/A: component Button: touch: field onClick[0]: is a binding"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Probe", "touch": 3}]}]})",
                 "/A: component Probe: touch must be an object"},
        BadScene{R"({"objects": [ {"name": "A",]})", "not valid JSON"}),
    ReadableCaseName());

// "stretch": true lays a widget over the whole of its parent, wherever the parent stands.
TEST(SceneFiles, AStretchedRectTransformCoversItsParent) {
  // The window stands off centre and is smaller than the canvas, so a child stretched over the
  // canvas instead of its parent would give a different rectangle.
  TestWorld w;
  std::string error;
  // "enabled" beside "stretch" is accepted, unlike "pivot" in the table above: it does not place
  // the widget, so nothing contradicts the stretch.
  auto doc =
      ParseSceneDocument(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Window", "components": [{"type": "RectTransform", "anchoredPosition": [40, -20], "sizeDelta": [300, 200]}],
       "children": [{"name": "Dim", "components": [{"type": "RectTransform", "stretch": true, "enabled": true}]}]}]}]})",
                         "scenes/stretch.json", error);
  ASSERT_TRUE(doc) << error;
  std::unique_ptr<Scene> scene = BuildScene(w.engine(), "stretch", *doc, error);
  ASSERT_TRUE(scene) << error;
  const Rect window = scene->FindPath("/Canvas/Window")->GetComponent<RectTransform>()->rect();
  const Rect dim = scene->FindPath("/Canvas/Window/Dim")->GetComponent<RectTransform>()->rect();
  // The window's centre is (530 + 150, 240 + 100) = (680, 340), which is its offset (40, -20) from
  // (640, 360), the middle of a 1280×720 canvas. A negative y offset therefore moves a widget
  // towards smaller y.
  EXPECT_EQ(window.x, 530.f);
  EXPECT_EQ(window.y, 240.f);
  // Compared exactly and as one list, so a failure prints all four numbers of both rectangles.
  EXPECT_EQ(std::vector({dim.x, dim.y, dim.w, dim.h}), std::vector({window.x, window.y, window.w, window.h}));
}

// A component's "touch" values stand in for its own in the layout for fingers, and only there; what
// they leave out stays as the component has it.
TEST(SceneFiles, TouchValuesStandInForTheComponentsOwnOnTouch) {
  // The same file is read once for each layout, in a fresh world, so nothing carries over from one
  // pass to the next.
  for (const bool touch : {false, true}) {
    TestWorld w;
    // Set before the scene is parsed and built, so the values are already chosen when the
    // components are looked at below.
    w.engine().SetTouchLayout(touch);
    std::string error;
    auto doc = ParseSceneDocument(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Hint", "components": [
        {"type": "RectTransform", "anchoredPosition": [40, 20], "sizeDelta": [300, 64], "touch": {"sizeDelta": [300, 88]}},
        {"type": "Text", "text": "Клавиши: пробел", "fontSize": 16, "touch": {"enabled": false}}]}]}]})",
                                  "scenes/touch.json", error);
    ASSERT_TRUE(doc) << error;
    std::unique_ptr<Scene> scene = BuildScene(w.engine(), "touch", *doc, error);
    ASSERT_TRUE(scene) << error;
    const GameObject& hint = *scene->FindPath("/Canvas/Hint");
    const RectTransform& rect = *hint.GetComponent<RectTransform>();
    // "sizeDelta" is given twice: 64 high normally, 88 on touch. "anchoredPosition" and "fontSize"
    // have no touch value, so the checks on them expect the same number in both passes.
    EXPECT_EQ(rect.sizeDelta.y, touch ? 88.f : 64.f);
    EXPECT_EQ(rect.anchoredPosition.x, 40.f);
    EXPECT_EQ(hint.GetComponent<Text>()->enabled, !touch);
    EXPECT_EQ(hint.GetComponent<Text>()->fontSize, 16.f);
  }
}

// Builds a chain of objects, each the only child of the one before. Nested(2) gives an object A
// whose children hold one more A with an empty children list; each "]}" of the second loop closes
// one level, and the last one closes the "objects" list.
std::string Nested(int depth) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "A", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// Pins both sides of the limit: 64 levels parse and build, 65 are refused. The depth of 100,000
// must end in the same error, so the parser has to stop at the limit and not recurse to the
// bottom, which could exhaust the stack.
TEST(SceneChecksDepth, ObjectsNestAtMostSixtyFourDeep) {
  TestWorld w;
  std::string error;
  auto fits = ParseSceneDocument(Nested(64), "scenes/deep.json", error);
  ASSERT_TRUE(fits) << error;
  EXPECT_TRUE(BuildScene(w.engine(), "deep", *fits, error)) << error;
  for (int depth : {65, 100'000}) {
    // Emptied for each depth, so the message left by 65 cannot pass for the one expected from
    // 100,000.
    error.clear();
    EXPECT_FALSE(ParseSceneDocument(Nested(depth), "scenes/deep.json", error)) << depth;
    EXPECT_NE(error.find("scenes/deep.json: objects nest deeper than 64 levels"), std::string::npos) << error;
  }
}

TEST(SceneParts, IncludedPartsStandWhereTheyAreIncludedAndReferenceEachOther) {
  TestWorld w;
  std::string error;
  ASSERT_TRUE(w.engine().LoadSceneNow("with_parts", &error)) << error;
  Scene& s = w.scene();
  ASSERT_TRUE(s.FindPath("/Panel/Title"));
  ASSERT_TRUE(s.FindPath("/Panel/Label")) << "a part may hold a list of objects";
  const GameObject& panel = *s.FindPath("/Panel");
  // Title, Button and Label are the three: an include leaves neither a wrapper object nor a
  // placeholder among the children. The count must hold before the list is indexed.
  ASSERT_EQ(panel.children().size(), 3u);
  EXPECT_EQ(panel.children()[1]->name(), "Button") << "in the place of the include";
  const Probe& logic = *s.FindPath("/Logic")->GetComponent<Probe>();
  // A reference written in one part may point at an object from another, so references are
  // resolved over the joined tree. The assertion guards the dereference below.
  ASSERT_TRUE(logic.buddy);
  EXPECT_EQ(logic.buddy->total, 4);
  // A path that starts with "~" leads into a template, so the reference points at an object inside
  // the template itself.
  EXPECT_EQ(logic.child.get(), s.FindPath("~Coin/Shine")) << "a part can be a template";
  // The coin came in as a template only, so a search by tag finds no such object standing in the
  // scene.
  EXPECT_EQ(s.FindWithTag("Coin"), nullptr);
}

// Scene files as the build compiles them into assets.bake: read back, each is the tree its text
// parses to, whatever values it holds; and the build's file holds every shipped one as it stands.
TEST(CompiledScenes, ReadBackAsTheTreeTheirTextParsesTo) {
  // Values that a compact form could easily lose: the least and greatest signed 64-bit numbers,
  // the greatest unsigned one, 3.0 which must not turn into 3, empty strings and containers,
  // letters beyond ASCII and a long key. The last two texts have a root that is not an object.
  std::vector<std::string> texts = {
      R"({"a": [-1, 0, 1, -9223372036854775808, 9223372036854775807, 18446744073709551615],
          "b": [0.1, -2.5e-7, 1e300, 3.0], "c": [true, false, null, "", "Ёжик ✓", [], {}],
          "d": {"z": 1, "a": {"k": [[{"deep": "x"}]]}}, "long key of more than sixteen letters": 128})",
      "[]", "7"};
  const std::filesystem::path assets = MEME_SOURCE_ASSETS;
  // The bake comes from the build folder and the texts from the source folder, so the comparison
  // below holds only when the assets were built from the present sources.
  const BakedAssets built = BakedAssets::Open(std::filesystem::path(MEME_BUILD_ASSETS) / "assets.bake");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    texts.push_back(ReadAssetFile(entry.path()).value());
    // Entries are keyed by the path below the assets folder with forward slashes on every
    // platform: x.json in the scenes folder becomes scenes/x.json.
    const std::string name = entry.path().lexically_relative(assets).generic_string();
    std::string error;
    EXPECT_EQ(built.Find(name, texts.back()), CompileSceneFile(texts.back(), error)) << name;
  }
  // Three of the texts are written above, so at least 38 must come from files. A wrong or empty
  // folder fails here instead of passing with nothing compared.
  ASSERT_GT(texts.size(), 40u) << "the shipped scene files";
  for (const std::string& text : texts) {
    std::string error;
    const std::optional<std::string> compiled = CompileSceneFile(text, error);
    ASSERT_TRUE(compiled) << error;
    const std::optional<nlohmann::json> tree = ReadCompiledSceneFile(*compiled);
    ASSERT_TRUE(tree) << text.substr(0, 80);
    // Compared as printed text because nlohmann's own equality takes 3 and 3.0 for the same
    // number, while their dumps differ.
    EXPECT_EQ(tree->dump(), nlohmann::json::parse(text).dump()) << text.substr(0, 80);
    // A form cut short must be refused whole, never read as a smaller tree. For one of 100 bytes
    // the cuts leave 0, 50 and 99.
    for (size_t cut : {size_t{0}, compiled->size() / 2, compiled->size() - 1})
      EXPECT_FALSE(ReadCompiledSceneFile(compiled->substr(0, cut))) << "cut at " << cut;
  }
  std::string error;
  EXPECT_FALSE(CompileSceneFile(R"({"objects": [)", error));
  EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

// A scene file takes its compiled form only while its text is the one compiled; edited since, or
// with the compiled form damaged, it is read from its text.
TEST(CompiledScenes, StandInForTheTextTheyWereCompiledFrom) {
  const std::string text = R"({"objects": [{"name": "FromText"}]})";
  std::string error;
  // Compiled from a different text on purpose: the name of the root object then tells which of the
  // two sources the scene was built from.
  const std::string compiled = CompileSceneFile(R"({"objects": [{"name": "FromBake"}]})", error).value();
  // Loads sceneText as the file's present text, beside a bake that records the outer text together
  // with bakedForm. Returns the name of the root object found, or the error if no scene came out.
  const auto rootOf = [&](const std::string& sceneText, const std::string& bakedForm) -> std::string {
    TestWorld w;
    const BakedAssets baked = BakedAssets::Read(BakedAssets::Write({{"scenes/s.json", text, bakedForm}}));
    auto doc = ParseSceneDocument(sceneText, "scenes/s.json", error, {}, &baked);
    std::unique_ptr<Scene> scene = doc ? BuildScene(w.engine(), "s", *doc, error) : nullptr;
    if (!scene) return error;
    for (const char* name : {"FromBake", "FromText"})
      if (scene->FindPath(std::string("/") + name)) return name;
    return "neither";
  };
  EXPECT_EQ(rootOf(text, compiled), "FromBake") << "the text it was compiled from";
  // The added space leaves the JSON tree as it was, yet the compiled form is passed over: the text
  // itself is compared, not its meaning.
  EXPECT_EQ(rootOf(text + " ", compiled), "FromText") << "edited since the build";
  // The text matches here, so the bake is tried first; losing its last byte makes the loader fall
  // back to the text without an error.
  EXPECT_EQ(rootOf(text, compiled.substr(0, compiled.size() - 1)), "FromText") << "a damaged compiled form";
}

class SceneIncludes : public ::testing::TestWithParam<BadScene> {};

// Includes are resolved when the file is read; every fault names the file that holds it.
TEST_P(SceneIncludes, RefuseUnsafeNamesCyclesAndMissingPartsNamingTheFile) {
  // Only the outer text is in memory; the parts it includes are read from the fixtures' scenes
  // folder, which is passed to the parser as its last argument.
  TestWorld w;
  std::string error;
  const auto folder = std::filesystem::path(MEME_TEST_FIXTURES) / "scenes";
  auto doc = ParseSceneDocument(GetParam().text, "scenes/bad.json", error, folder);
  std::unique_ptr<Scene> scene;
  if (doc) scene = BuildScene(w.engine(), "bad", *doc, error);
  EXPECT_FALSE(scene);
  // The name bad.json is not demanded of each row, because the fault may lie in an included part,
  // and then the error names that part.
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// A climb with "..", a leading or doubled slash, a backslash and a file extension all make a name
// invalid before any part is read. In the cycle row the outer text includes loop_a, which includes
// loop_b, which asks for loop_a again: the error names loop_b, the file with the closing include,
// and the chain starts at the repeated part, not at bad.json.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneIncludes,
    ::testing::Values(
        BadScene{R"({"objects": [{"include": "../second"}]})",
                 "scenes/bad.json: include \"../second\" is not a part name"},
        BadScene{R"({"objects": [{"include": "parts/../second"}]})", "is not a part name"},
        BadScene{R"({"objects": [{"include": "/etc/passwd"}]})", "is not a part name"},
        BadScene{R"({"objects": [{"include": "parts//button"}]})", "is not a part name"},
        BadScene{R"({"objects": [{"include": "parts\\button"}]})", "is not a part name"},
        BadScene{R"({"objects": [{"include": "parts/button.json"}]})", "is not a part name"},
        BadScene{R"({"objects": [{"include": ""}]})", "is not a part name"},
        BadScene{R"({"objects": [{"include": 7}]})", "an include stands alone"},
        BadScene{R"({"objects": [{"include": "parts/coin", "name": "X"}]})", "an include stands alone"},
        BadScene{
            R"({"templates": [{"name": "T", "children": [{"include": "parts/loop_a"}]}]})",
            "scenes/parts/loop_b.json: include \"parts/loop_a\" makes a cycle: parts/loop_a → parts/loop_b → "
            "parts/loop_a"},
        BadScene{R"({"objects": [{"include": "parts/nowhere"}]})",
                 "scenes/bad.json: include \"parts/nowhere\": scenes/parts/nowhere.json cannot be read"},
        BadScene{R"({"objects": [{"include": "parts/broken"}]})",
                 "scenes/parts/broken.json: /Broken: unknown component type \"Teleporter\""}),
    ReadableCaseName());

// The same valid part name that other tests can include fails here, since no folder was given to
// look in. The fault already shows in parsing, so no world is needed.
TEST(SceneParts, TextInMemoryWithoutAFolderCannotInclude) {
  std::string error;
  EXPECT_FALSE(ParseSceneDocument(R"({"objects": [{"include": "parts/coin"}]})", "scenes/bad.json", error));
  EXPECT_NE(error.find("scenes/parts/coin.json cannot be read"), std::string::npos) << error;
}

TEST(Visibility, IsJudgedAfterDrawingAndAnObjectStartsUnseen) {
  TestWorld w;
  Scene& s = w.NewScene();
  GameObject& cam = w.Spawn("Camera");
  cam.AddComponent<Camera>();
  GameObject& thing = w.Spawn("Thing", {0.f, 0.f});
  SpriteRenderer& sr = thing.AddComponent<SpriteRenderer>();
  sr.sprite.name = "test/star";
  sr.size = {1.f, 1.f};
  w.AddProbe(thing);
  // Starts as true so that the check fails as well if Start never runs.
  bool visibleDuringFirstFrame = true;
  thing.GetComponent<Probe>()->onStart = [&](Probe&) { visibleDuringFirstFrame = sr.isVisible(); };
  w.Frames(1);
  EXPECT_FALSE(visibleDuringFirstFrame);
  // Visible comes last because it is decided by the drawing, after the updates of the same frame;
  // that is why Start still saw the object as unseen.
  EXPECT_EQ(w.events,
            (std::vector<std::string>{"Thing.Start", "Thing.FixedUpdate", "Thing.Update", "Thing.Visible"}));
  w.events.clear();
  // The sprite is 1 wide, so its left edge is at 9.5 - 0.5 = 9.0, just past 8.9. At 9.3 the edge
  // would be at 8.8 and the sprite still in view.
  thing.SetPosition({9.5f, 0.f});  // the view reaches 8.9 units to each side
  w.Frames(1);
  EXPECT_EQ(w.events.back(), "Thing.Invisible");
  (void)s;
}

// Checks the record of started sounds instead of any output. One-shots name their own clip, while
// Play uses the clip set on the source.
TEST(Audio, OneShotsPlayStopAndPauseAreRecordedWhenMuted) {
  TestWorld w;
  w.NewScene();
  GameObject& o = w.Spawn("Speaker");
  AudioSource& source = o.AddComponent<AudioSource>();
  source.clip.name = "run_loop";
  source.loop = true;
  w.Frames(1);
  source.PlayOneShot(AudioClip{"coin"}, 0.7f);
  source.PlayOneShot(AudioClip{"coin"}, 0.7f);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  w.engine().audio().SetPaused(true);
  EXPECT_TRUE(w.engine().audio().paused());
  // In the order of the calls: equal one-shots are not merged, and stopping the source does not
  // take its start off the record. Taking the list empties it, as the next line shows.
  EXPECT_EQ(w.engine().audio().TakePlayed(), (std::vector<std::string>{"coin", "coin", "run_loop"}));
  EXPECT_TRUE(w.engine().audio().TakePlayed().empty());
}

}  // namespace
}  // namespace meme::testing

namespace meme::testing {
namespace {

// A state that plays once when the integer parameter equals value, growing the scale from 1 to 2
// over duration seconds. Its track names no target, so it drives the animator's own object. With a
// duration of 0.1 the scale is 1.5 after 0.05 s.
AnimationState OneShot(const char* name, const char* parameter, int32_t value, float duration) {
  AnimationState s;
  s.name = name;
  s.parameter = parameter;
  s.value = value;
  s.duration = duration;
  s.loop = false;
  AnimationTrack t;
  t.property = 2;  // scale
  t.keys = {{0.f, 1.f}, {duration, 2.f}};
  s.tracks.push_back(t);
  return s;
}

TEST(Animator, ParametersSelectStatesThatPlayInGameTimeAndCallTheirEndOnce) {
  TestWorld w;
  w.NewScene();
  GameObject& o = w.Spawn("Box");
  Probe& probe = w.AddProbe(o);
  Animator& anim = o.AddComponent<Animator>();
  // Names no parameter and has no tracks, so it is the state shown while nothing else matches.
  AnimationState idle;
  idle.name = "idle";
  anim.states = {idle, OneShot("open", "State", 2, 0.1f)};
  // Added to the element in anim.states, since the list above was copied into it.
  anim.states[1].onEnd.push_back(Binding{&probe, probe.type().FindOperation("Hit"), 0});
  w.Frames(1);
  EXPECT_EQ(anim.currentState(), "idle");
  // The state changes within the call; no frame runs before the next check.
  anim.SetInteger("State", 2);
  EXPECT_EQ(anim.currentState(), "open");
  // Two frames of 0.025 s make 0.05 s, half of the state's 0.1 s, so the scale is half way from 1
  // to 2.
  w.Frames(2, 0.025);
  EXPECT_NEAR(o.visual.scale.x, 1.5f, 0.01f) << "half way through in game time";
  w.engine().time().SetTimeScale(0.f);
  w.Frames(10);
  EXPECT_EQ(Count(w.events, "Box.Hit"), 0) << "frozen with the game";
  w.engine().time().SetTimeScale(1.f);
  // These frames run well past the end of the state, so the count of 1 shows that the end is
  // called once and not on each later frame.
  w.Frames(10);
  EXPECT_EQ(Count(w.events, "Box.Hit"), 1);
  EXPECT_FLOAT_EQ(o.visual.scale.x, 2.f) << "a finished state holds its last pose";
  // The parameter already holds 2, so it is the act of setting it that restarts the state, not a
  // change of value.
  anim.SetInteger("State", 2);  // set again: plays again
  w.Frames(10);
  EXPECT_EQ(Count(w.events, "Box.Hit"), 2);
  o.SetActive(false);
  EXPECT_EQ(anim.GetInteger("State"), 0) << "hiding returns it to idle";
  EXPECT_EQ(anim.currentState(), "idle");
}

// A figure animated from one animator: its tracks drive the parts they name, and a part that the
// current state leaves out rests.
TEST(Animator, TracksDriveTheObjectsTheyNameAndALeftOutOneRests) {
  TestWorld w;
  w.NewScene();
  GameObject& hero = w.Spawn("Hero");
  GameObject& leg = w.Spawn("Leg");
  Animator& anim = hero.AddComponent<Animator>();
  AnimationState run;
  run.name = "run";
  AnimationTrack swing;
  swing.property = 5;  // rotation
  swing.keys = {{0.f, 0.f}, {1.f, 40.f}};
  // Has to be set before the track is pushed, because the state keeps a copy of it.
  swing.target = &leg;
  run.tracks.push_back(swing);
  AnimationState crouch = OneShot("crouch", "State", 1, 1.f);  // scales the hero itself
  anim.states = {run, crouch};
  // At half a second the rotation is half way between the keys: 40 × 0.5 = 20.
  w.Frames(25);  // half a second
  EXPECT_NEAR(leg.visual.rotation, 20.f, 0.5f);
  EXPECT_FLOAT_EQ(hero.visual.rotation, 0.f) << "the animator's own object is not the leg";
  anim.SetInteger("State", 1);
  // Checked with no frame in between: switching states puts the leg back at once, and the hero
  // stands at the crouch's first key, scale 1.
  EXPECT_FLOAT_EQ(leg.visual.rotation, 0.f) << "the crouch leaves the leg at rest";
  EXPECT_FLOAT_EQ(hero.visual.scale.x, 1.f);
}

}  // namespace
}  // namespace meme::testing
