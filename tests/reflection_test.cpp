// Components that declare their fields once: what the loader demands of required references and
// refuses for state (also of the game's own menu), and what Instantiate remaps in a copy of a
// template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/scene_loader.h"
#include "test_world.h"
#include "case_names.h"

namespace meme::testing {
namespace {

// Holds one field of every kind; `Count` is for button bindings.
class Keeper : public Component {
  // The scenes below name this component by its type, "Keeper", so Build has to register it before
  // a scene is built.
  MEME_COMPONENT(Keeper)
 public:
  // The name given here is what a button's "op" refers to; the last test binds a Button's onClick
  // to "Count".
  static void Operations(OperationTable<Keeper>& ops) { ops.Add("Count", &Keeper::Count); }
  void Count() { ++count; }

  // A scene names an object, such as "/A", and the reference ends up at that object's Probe. That
  // is why most scenes here put a Probe beside the Keeper.
  MEME_REQUIRED(Ref<Probe>, partner);
  // An empty list counts as set, but a null inside the list is refused by its index, as in
  // lanes[1].
  MEME_REQUIRED(std::vector<Ref<GameObject>>, lanes);
  // Scenes may leave this out and keep 3.
  MEME_CONFIG(int32_t, limit) = 3;
  // State belongs to the running game: a scene that gives it a value is refused, even where the
  // value would fit the type.
  MEME_STATE(int32_t, count) = 0;
  // Refused in a scene as count is, yet Instantiate still remaps it when it points inside the
  // template.
  MEME_STATE(Ref<GameObject>, lastSeen);
};

// Returns null with the reason in `error` if either parsing or building fails. The text comes from
// memory, but is parsed under the name scenes/keeper.json, which is why the expected messages
// begin with that path.
std::unique_ptr<Scene> Build(TestWorld& w, const std::string& text, std::string& error) {
  w.Register<Keeper>();
  // The fixtures' scenes directory is passed for includes, such as parts/lonely_keeper in one of
  // the cases.
  auto doc = ParseSceneDocument(text, "scenes/keeper.json", error,
                                std::filesystem::path(MEME_TEST_FIXTURES) / "scenes");
  return doc ? BuildScene(w.engine(), "keeper", *doc, error) : nullptr;
}

struct Refusal {
  const char* text;
  const char* message;  // the whole place and reason
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.message; }

class KeeperScenes : public ::testing::TestWithParam<Refusal> {};

TEST_P(KeeperScenes, AreRefusedNamingFileObjectComponentAndField) {
  TestWorld w;
  std::string error;
  EXPECT_FALSE(Build(w, GetParam().text, error));
  // A substring is enough, as some cases leave out the file name and the last one stops at "is
  // state".
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    RequiredAndState, KeeperScenes,
    ::testing::Values(
        Refusal{R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
                   {"type": "Keeper", "lanes": []}]}]}]})",
                "scenes/keeper.json: /A/B: component Keeper: field partner is required but not set"},
        Refusal{R"({"objects": [{"name": "A", "components": [
                   {"type": "Probe"}, {"type": "Keeper", "partner": null, "lanes": []}]}]})",
                "scenes/keeper.json: /A: component Keeper: field partner is required and cannot be null"},
        Refusal{R"({"objects": [{"name": "A", "components": [
                   {"type": "Probe"}, {"type": "Keeper", "partner": "/A"}]}]})",
                "/A: component Keeper: field lanes is required but not set"},
        Refusal{R"({"objects": [{"name": "A", "components": [
                   {"type": "Probe"}, {"type": "Keeper", "partner": "/A", "lanes": ["/A", null]}]}]})",
                "/A: component Keeper: field lanes[1]: is required and cannot be null"},
        Refusal{R"({"objects": [{"include": "parts/lonely_keeper"}]})",
                "scenes/parts/lonely_keeper.json: /Lonely: component Keeper: field partner is required but "
                "not set"},
        Refusal{R"({"templates": [{"name": "T", "components": [{"type": "Keeper", "lanes": []}]}]})",
                "scenes/keeper.json: ~T: component Keeper: field partner is required but not set"},
        Refusal{R"({"objects": [{"name": "A", "components": [
                   {"type": "Probe"}, {"type": "Keeper", "partner": "/A", "lanes": [], "count": 2}]}]})",
                "/A: component Keeper: field count is state that the game computes; a scene cannot set it"},
        Refusal{R"({"objects": [{"name": "A", "components": [
                   {"type": "Probe"}, {"type": "Keeper", "partner": "/A", "lanes": [], "lastSeen": "/A"}]}]})",
                "/A: component Keeper: field lastSeen is state"}), ReadableCaseName());

// One reference of the shipped menu, in the menu's own file or in one of its parts, taken out or
// set to null.
struct MenuFault {
  const char* file;       // under scenes/
  const char* component;  // the file's first component of this type loses the field
  const char* field;
  bool toNull;
  const char* message;
};

void PrintTo(const MenuFault& f, std::ostream* os) { *os << f.component << "_" << f.field; }

// The first component of `type` among `objects` (one object or a list) and their children.
nlohmann::json* FindComponent(nlohmann::json& objects, std::string_view type) {
  // The search goes depth first: an object's own components, then its children, then its next
  // sibling. The pointer returned leads into the caller's document, so a change made through it
  // changes that document.
  if (objects.is_array()) {
    for (nlohmann::json& o : objects)
      if (nlohmann::json* found = FindComponent(o, type)) return found;
    return nullptr;
  }
  // An object may lack "components" or "children"; either is then passed over.
  if (auto components = objects.find("components"); components != objects.end())
    for (nlohmann::json& c : *components)
      if (c.value("type", "") == type) return &c;
  auto children = objects.find("children");
  return children == objects.end() ? nullptr : FindComponent(*children, type);
}

// A copy of the game's scene files, removed with the test.
class SceneFilesCopy {
 public:
  // The random number in the directory's name keeps tests that run at the same time out of each
  // other's copies.
  SceneFilesCopy()
      : root_(std::filesystem::temp_directory_path() /
              ("meme-scenes-" + std::to_string(std::random_device{}()))) {
    std::filesystem::copy(std::filesystem::path(MEME_SOURCE_ASSETS) / "scenes", root_,
                          std::filesystem::copy_options::recursive);
  }
  ~SceneFilesCopy() {
    // With an error code remove_all reports failure without throwing, which in a destructor would
    // end the program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::filesystem::path operator/(const std::string& file) const { return root_ / file; }

 private:
  std::filesystem::path root_;
};

bool LoadsMenu(TestWorld& w, const SceneFilesCopy& files, std::string& error) {
  // The file is read from the copy but named as the shipped one, so the messages don't depend on
  // the temporary directory.
  auto doc = ReadSceneDocument(files / "menu.json", "scenes/menu.json", error);
  return doc && BuildScene(w.engine(), "menu", *doc, error);
}

class MenuFaults : public ::testing::TestWithParam<MenuFault> {};

TEST_P(MenuFaults, FailTheLoadNamingFileObjectAndField) {
  const MenuFault& f = GetParam();
  TestWorld w(true);
  SceneFilesCopy files;
  std::string error;
  // The untouched copy must load first; otherwise the failure below could have a cause other than
  // the field taken out.
  ASSERT_TRUE(LoadsMenu(w, files, error)) << "the menu as shipped: " << error;

  nlohmann::json doc = nlohmann::json::parse(std::ifstream(files / f.file));
  // menu.json keeps its objects under "objects", while a part's file can itself be the object or
  // the list. Both branches are references into `doc`, so the edit below reaches what is written
  // back.
  nlohmann::json* component =
      FindComponent(doc.is_object() && doc.contains("objects") ? doc["objects"] : doc, f.component);
  // Without this check a renamed field would make erase do nothing, and the menu would load as
  // before.
  ASSERT_TRUE(component && component->contains(f.field)) << f.file << " sets no " << f.field;
  if (f.toNull)
    (*component)[f.field] = nullptr;
  else
    component->erase(f.field);
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before the menu is read again.
  std::ofstream(files / f.file) << doc.dump(2);

  error.clear();
  EXPECT_FALSE(LoadsMenu(w, files, error));
  // The whole message is compared, unlike in KeeperScenes, so a second complaint or another path
  // would fail.
  EXPECT_EQ(error, f.message);
}

INSTANTIATE_TEST_SUITE_P(
    GameScenes, MenuFaults,
    ::testing::Values(
        MenuFault{"menu.json", "BoxManager", "kristalText", false,
                  "scenes/menu.json: /Menu: component BoxManager: field kristalText is required but not set"},
        MenuFault{"menu/settings_panel.json", "SoundSettings", "soundValue", true,
                  "scenes/menu/settings_panel.json: /Canvas/SettingsPanel: component SoundSettings: field "
                  "soundValue is required and cannot be null"},
        MenuFault{"menu/collection_panel.json", "CollectionFilter", "categoryChips", false,
                  "scenes/menu/collection_panel.json: /Canvas/CollectionPanel: component CollectionFilter: "
                  "field categoryChips is required but not set"}),
    ReadableCaseName());

TEST(DeclaredFields, LoadConfigurationAndLeaveStateAtItsStart) {
  TestWorld w;
  std::string error;
  auto scene = Build(w, R"({"objects": [{"name": "A", "components": [
      {"type": "Probe"}, {"type": "Keeper", "partner": "/A", "lanes": ["/A"], "limit": 5}]}]})",
                     error);
  ASSERT_TRUE(scene) << error;
  const Keeper* keeper = scene->FindPath("/A")->GetComponent<Keeper>();
  EXPECT_EQ(keeper->partner.get(), scene->FindPath("/A")->GetComponent<Probe>());
  EXPECT_EQ(keeper->lanes.size(), 1u);
  // 5 differs from the default of 3, so this shows that the scene's value was read.
  EXPECT_EQ(keeper->limit, 5);
  EXPECT_EQ(keeper->count, 0);
}

TEST(DeclaredFields, InstantiateRemapsReferencesStateAndBindingsInsideTheTemplate) {
  TestWorld w;
  std::string error;
  auto built = Build(w, R"({
      "objects": [{"name": "Outside"}],
      "templates": [{"name": "Crate", "children": [{"name": "Lid"}], "components": [
        {"type": "Probe"},
        {"type": "Keeper", "partner": "~Crate", "lanes": ["~Crate/Lid", "/Outside"]},
        {"type": "Button", "onClick": [{"target": "~Crate", "op": "Count"}]}]}]})",
                     error);
  ASSERT_TRUE(built) << error;
  // The engine takes the scene over and `built` is left empty; from here on the scene is reached
  // through the world.
  w.engine().SetScene(std::move(built));
  Scene& s = w.scene();
  GameObject& crate = *s.FindPath("~Crate");
  GameObject* outside = s.FindPath("/Outside");
  crate.GetComponent<Keeper>()->lastSeen = crate.FindChild("Lid");  // state set during a run

  GameObject& copy = s.Instantiate(crate, {1.f, 2.f}, 0.f);
  const Keeper& keeper = *copy.GetComponent<Keeper>();
  GameObject* copyLid = copy.FindChild("Lid");
  // Had the copy no Lid, a null reference would equal the null copyLid below and the checks would
  // pass for nothing.
  ASSERT_NE(copyLid, nullptr);
  EXPECT_EQ(keeper.partner.get(), copy.GetComponent<Probe>());
  ASSERT_EQ(keeper.lanes.size(), 2u);
  EXPECT_EQ(keeper.lanes[0].get(), copyLid);
  EXPECT_EQ(keeper.lanes[1].get(), outside) << "a reference out of the template stays";
  EXPECT_EQ(keeper.lastSeen.get(), copyLid);

  EXPECT_TRUE(copy.GetComponent<Button>()->Click());
  EXPECT_EQ(keeper.count, 1) << "the copy's button calls the copy";
  // The template's own count stays at 0, so the click did not reach it as well.
  EXPECT_EQ(crate.GetComponent<Keeper>()->count, 0);
}

}  // namespace
}  // namespace meme::testing
