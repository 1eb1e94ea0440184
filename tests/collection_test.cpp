// The menu's cards and descriptions, built at scene start from assets/heroes.json and
// assets/collection.json, and the checks of the collection file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "menu/box_manager.h"
#include "menu/collection_builder.h"
#include "menu/collection_content.h"
#include "menu/collection_filter.h"
#include "menu/hero_catalog.h"
#include "menu/menu_views.h"
#include "test_world.h"
#include "case_names.h"

namespace meme::testing {
namespace {

// Expected values come from the same roster file the menu reads, run through the game's own
// parser. A parse error is recorded as a failure, and the caller gets an empty list and carries
// on, because EXPECT does not end a test.
std::vector<HeroEntry> GameRoster() {
  std::ifstream in(std::string(MEME_SOURCE_ASSETS) + "/heroes.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto heroes = ParseHeroCatalog(text.str(), error);
  EXPECT_TRUE(heroes) << error;
  return heroes ? *heroes : std::vector<HeroEntry>{};
}

// Loads the real menu scene afresh for each test, so that a change to the store or to a panel in
// one test is gone in the next.
class MenuCards : public ::testing::Test {
 protected:
  // The frame runs before the lookup, so that the tests start from a menu that has been updated
  // once. A failed ASSERT here makes gtest skip the test body, which is why the tests use
  // `manager` without checking it.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(w.engine().LoadSceneNow("menu", &error)) << error;
    w.Frames(1);
    manager = w.scene().FindObjectOfType<BoxManager>();
    ASSERT_TRUE(manager);
  }
  // Asks the world for its scene at each call, so the path is looked up in the scene loaded last,
  // even after a test has loaded the menu again.
  GameObject* At(const std::string& path) { return w.scene().FindPath(path); }

  TestWorld w{true};
  // Points into the loaded scene. A test that loads the menu again must look it up again before
  // using it.
  BoxManager* manager = nullptr;
};

TEST_F(MenuCards, TheRosterIsOneCardPerHeroInTheOrderOfTheRosterFile) {
  const std::vector<HeroEntry> heroes = GameRoster();
  // An ASSERT, because the loop below uses the roster file's indices on the manager's list and on
  // the card paths.
  ASSERT_EQ(manager->rosterSize(), static_cast<int>(heroes.size()));
  for (size_t i = 0; i < heroes.size(); ++i) {
    const std::string card = "/Canvas/CollectionPanel/Window/List/Content/Card" + std::to_string(i);
    GameObject* entry = manager->generalListOfHeroes[i].get();
    // Compares addresses: the manager's list must hold the very object that sits under the card,
    // not one that merely looks the same.
    ASSERT_EQ(entry, At(card + "/Hero")) << i;
    EXPECT_EQ(entry->tag, heroes[i].category) << i;
    EXPECT_EQ(entry->GetComponent<Image>()->sprite.name, "hero/" + std::to_string(i)) << i;
    const RectTransform& rect = *At(card)->GetComponent<RectTransform>();
    // Cards stand six to a row, 172 apart across and 200 down, starting at (12, 10). Card 8 is in
    // column 2 of row 1, so it belongs at (356, 210). The row is an integer division done before
    // the cast; dividing floats would move each card a little lower than the one before it.
    EXPECT_EQ(rect.anchoredPosition,
              (Vec2{12.f + 172.f * static_cast<float>(i % 6), 10.f + 200.f * static_cast<float>(i / 6)}))
        << i;
    EXPECT_EQ(At(card + "/Name")->GetComponent<Text>()->text, heroes[i].name) << i;
  }
  EXPECT_EQ(manager->generalListOfHeroes[0]->tag, "RegularHero") << "the starting hero";
  // 25 rows of 200 and 20 more make 5020. Six to a row, 25 rows hold 145 to 150 heroes, so a
  // roster outside that range needs a new number here.
  EXPECT_FLOAT_EQ(
      At("/Canvas/CollectionPanel/Window/List/Content")->GetComponent<RectTransform>()->sizeDelta.y,
      25 * 200 + 20)
      << "the list holds every row";
  // Building the whole menu must log nothing, so even a harmless new message at scene start fails
  // this test.
  EXPECT_EQ(w.log.Lines(), std::vector<std::string>{});
}

TEST_F(MenuCards, EachCardsButtonOpensItsOwnHeroAndItsBadgeFollowsTheLock) {
  // The hero is stored as owned first and the menu loaded after, so the new scene starts with card
  // 37 already won.
  w.store().SetInt("Hero37", 1);
  ASSERT_TRUE(w.engine().LoadSceneNow("menu"));
  w.Frames(1);
  // The pointer from SetUp belongs to the scene that was just replaced.
  manager = w.scene().FindObjectOfType<BoxManager>();
  At("/Canvas/CollectionPanel")->SetActive(true);
  w.Frames(1);
  const std::string card = "/Canvas/CollectionPanel/Window/List/Content/Card37";
  EXPECT_FALSE(At(card + "/Hero/Lock")->activeSelf());
  // The neighbour was not won and serves as the control: without it, a menu that hid every lock
  // would pass.
  EXPECT_TRUE(At("/Canvas/CollectionPanel/Window/List/Content/Card36/Hero/Lock")->activeSelf());
  // Click returns false for a button that is not interactable, so this also checks that owning the
  // hero unlocked its button.
  ASSERT_TRUE(At(card + "/Hero")->GetComponent<Button>()->Click());
  EXPECT_EQ(manager->numActiveHero, 37);
  EXPECT_EQ(manager->textDescription->text, manager->CharacterDescriptionList(37));
}

TEST_F(MenuCards, EachBoxCardSellsItsOwnBoxAtThePriceOfTheCollectionFile) {
  // Written out by hand in box order, so a price changed in the collection file has to be changed
  // here too.
  const std::vector<int32_t> prices = {50, 150, 300, 80, 100, 120, 110, 90, 130};
  EXPECT_EQ(manager->priceBox, prices);
  ASSERT_EQ(manager->box.size(), 9u);
  // Enough for all nine boxes, which cost 1130 together, so that no purchase in the loop fails for
  // lack of money.
  w.store().SetInt("kristal", 2000);
  At("/Canvas/BoxesPanel")->SetActive(true);
  w.Frames(1);
  for (int n = 0; n < kBoxCount; ++n) {
    const std::string card = "/Canvas/BoxesPanel/Window/Box" + std::to_string(n);
    EXPECT_EQ(manager->box[static_cast<size_t>(n)].name, "box/" + std::to_string(n));
    EXPECT_EQ(At(card + "/Picture")->GetComponent<Image>()->sprite.name, "box/" + std::to_string(n));
    EXPECT_EQ(At(card + "/Buy/Price")->GetComponent<Text>()->text,
              std::to_string(prices[static_cast<size_t>(n)]));
    EXPECT_FALSE(At(card + "/Name")->GetComponent<Text>()->text.empty());
    ASSERT_TRUE(At(card + "/Buy")->GetComponent<Button>()->Click());
    EXPECT_EQ(manager->numBox, n);
  }
  // 870 must be left. The sum catches a button that charges another box's price, which the label
  // checks above would miss.
  EXPECT_EQ(w.store().GetInt("kristal"), 2000 - 1130) << "each box at its own price";
}

// A box card and the statistics page count a category alike: the card names the heroes the box
// drops and, where the statistics count the starting hero (which never drops) with them, says so.
TEST_F(MenuCards, TheBoxCardsAndTheStatisticsCountAlike) {
  At("/Canvas/BoxesPanel")->SetActive(true);
  At("/Canvas/StatsPanel")->SetActive(true);
  w.Frames(1);
  for (int n = 0; n < kBoxCount; ++n) {
    const std::string odds =
        At("/Canvas/BoxesPanel/Window/Box" + std::to_string(n) + "/Odds")->GetComponent<Text>()->text;
    const std::string counter =
        At("/Canvas/StatsPanel/Window/Counter" + std::to_string(n) + "/Value")->GetComponent<Text>()->text;
    // Takes the number after the slash: a counter ending in "/25" gives 25, the size of the
    // category.
    const int inCategory = std::stoi(counter.substr(counter.find('/') + 1));
    const int drops = static_cast<int>(manager->Candidates(n).size());
    // Only a difference of exactly one is put down to the starting hero. With 25 in the category
    // and 24 that drop, the card must carry the addition; with equal numbers it must not.
    const std::string starting = inCategory == drops + 1 ? " + стартовый" : "";
    // Fails for any other difference, where the expected text below would leave the mismatch
    // unexplained.
    EXPECT_TRUE(inCategory == drops || !starting.empty()) << n << ": " << odds << " against " << counter;
    EXPECT_EQ(odds, "Героев: " + std::to_string(drops) + starting + "\nшанс каждого 1/" + std::to_string(drops))
        << n << " against " << counter;
  }
  // The loop compares the two pages only with each other and with the manager; this fixed text
  // ties box 0 to real numbers.
  EXPECT_EQ(At("/Canvas/BoxesPanel/Window/Box0/Odds")->GetComponent<Text>()->text,
            "Героев: 24 + стартовый\nшанс каждого 1/24");
}

TEST_F(MenuCards, TheDescriptionsFollowTheRarityTable) {
  const std::vector<HeroEntry> heroes = GameRoster();
  std::map<std::string, int> perRarity;
  for (int i = 0; i < 149; ++i) {
    const std::string text = manager->CharacterDescriptionList(i);
    // The word is searched for between ">" and "<", as it stands inside its colour tag, so that
    // the same word in a name or a joke is not counted.
    for (const char* word : {"Обычный", "Эпический", "Легендарный"})
      if (text.find(std::string(">") + word + "<") != std::string::npos) ++perRarity[word];
  }
  // The three counts add up to 149, the number of heroes looped over, so none is left without a
  // rarity.
  EXPECT_EQ(perRarity, (std::map<std::string, int>{{"Обычный", 66}, {"Эпический", 62}, {"Легендарный", 21}}));
  // Hero 44 has a white name and a joke, hero 3 below has neither: between them they cover both
  // forms of the description.
  EXPECT_EQ(manager->CharacterDescriptionList(44),
            "<color=#ffffffff>" + heroes[44].name +
                "</color>\n<color=#ffff00ff>Легендарный</color>\n<size=10>\"" + *heroes[44].joke +
                "\"</size>");
  EXPECT_EQ(manager->CharacterDescriptionList(3), heroes[3].name + "\n<color=#4169E1>Обычный</color>");
}

// The card is a bare object with none of the parts a card needs. The builder must notice this
// before copying and log it, leaving both the list and the manager's roster as they were.
TEST(CollectionBuilder, RefusesToCopyACardThatIsNotATemplate) {
  TestWorld w;
  Scene& s = w.NewScene();
  GameObject& list = s.CreateObject("List");
  GameObject& card = s.CreateObject("Card", &list);
  GameObject& menu = s.CreateObject("Menu");
  BoxManager& manager = menu.AddComponent<BoxManager>();
  CollectionBuilder& builder = menu.AddComponent<CollectionBuilder>();
  builder.boxManager = &manager;
  // One unsuitable object stands in all three template places, and both kinds of card would go
  // into the same list, so a single count of children covers heroes and boxes.
  builder.heroCard = builder.heroEntry = builder.boxCard = &card;
  builder.heroCards = &list.AddComponent<RectTransform>();
  builder.boxCards = &list;
  s.Awaken(list);
  s.Awaken(menu);
  // The one child is the card itself; a second would be a copy.
  EXPECT_EQ(list.children().size(), 1u);
  EXPECT_TRUE(manager.generalListOfHeroes.empty());
  EXPECT_EQ(w.log.Lines().size(), 2u) << "one line for the roster, one for the boxes";
}

// A collection file with the nine boxes, and `rarities` and `whiteNames` as given.
std::string CollectionFile(const std::string& rarities, const std::string& boxes = "") {
  std::string list = boxes;
  if (list.empty()) {
    // Without boxes of its own a case gets one for each category tag, in the order of the tags,
    // because the parser checks which category each position sells.
    for (size_t n = 0; n < kCategoryTags.size(); ++n)
      list += std::string(n ? ", " : "") + R"({"category": ")" + std::string(kCategoryTags[n]) +
              R"(", "name": "Бокс", "price": 10})";
  }
  // The pieces are pasted in as raw text, so a case can pass values the parser must refuse.
  // `whiteNames` is [1] in each file made here.
  return R"({"rarities": )" + rarities + R"(, "whiteNames": [1], "boxes": [)" + list + "]}";
}

// A pair is a range with both ends included: [0, 2] and 5 give A the heroes 0, 1, 2 and 5. Hero 3
// is B's, and hero 4, listed nowhere, has no rarity, which is a null and not an error.
TEST(CollectionFile, RangesAndSingleIndicesMakeTheRaritiesHeroes) {
  std::string error;
  auto content =
      ParseCollectionContent(CollectionFile(R"([{"word": "A", "color": "#4169E1", "heroes": [[0, 2], 5]},
                         {"word": "B", "color": "#ff00ffff", "heroes": [3]}])"),
                             error);
  ASSERT_TRUE(content) << error;
  EXPECT_EQ(content->RarityOf(2)->word, "A");
  EXPECT_EQ(content->RarityOf(5)->word, "A");
  EXPECT_EQ(content->RarityOf(3)->color, "#ff00ffff");
  EXPECT_EQ(content->RarityOf(4), nullptr);
  EXPECT_EQ(content->boxes[8].category, "AnimeHero");
}

struct BadCollection {
  std::string text;
  std::string message;  // a part of the error
};

// gtest finds this by the type's namespace, so it must stay beside BadCollection. ReadableCaseName
// builds the test names from it: the first case becomes "not_valid_JSON_0". Without it gtest would
// print the struct's raw bytes.
void PrintTo(const BadCollection& c, std::ostream* os) { *os << c.message; }

class CollectionChecks : public ::testing::TestWithParam<BadCollection> {};

// The message must name the file as well as the faulty entry, so that whoever edits the data knows
// where to look.
TEST_P(CollectionChecks, NameTheFileAndTheEntry) {
  std::string error;
  EXPECT_FALSE(ParseCollectionContent(GetParam().text, error));
  EXPECT_NE(error.find("collection.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Sells the first category, so it is right at position 0 and wrong at any other. On its own it
// makes a list that is too short.
const std::string kOneBox = R"({"category": "RegularHero", "name": "Бокс", "price": 10})";

// Each text breaks one rule and is otherwise good enough to reach that rule's check. The last one
// therefore lists a full nine boxes, EpicHero and eight times RegularHero, to get past the count;
// the later boxes are out of place too, but the error names the first.
INSTANTIATE_TEST_SUITE_P(
    Files, CollectionChecks,
    ::testing::Values(
        BadCollection{R"({"rarities": [)", "not valid JSON"},
        BadCollection{CollectionFile(R"([{"word": "A", "color": "#4169E1", "heroes": [[0, 3]]},
                                         {"word": "B", "color": "#ff00ffff", "heroes": [3]}])"),
                      "hero 3 is both A and B"},
        BadCollection{CollectionFile(R"([{"word": "A", "color": "#4169E1", "heroes": [[5, 2]]}])"),
                      "rarities[0]: heroes: the range [5,2] runs backwards"},
        BadCollection{CollectionFile(R"([{"word": "A", "color": "#4169E1", "heroes": [-1]}])"),
                      "-1 is not a hero index"},
        BadCollection{CollectionFile(R"([{"word": "A", "color": "blue", "heroes": [1]}])"),
                      "rarities[0]: \"color\" must be"},
        BadCollection{CollectionFile(R"([{"color": "#4169E1", "heroes": [1]}])"), "\"word\" is missing"},
        BadCollection{CollectionFile("[]", kOneBox), "must list the 9 boxes"},
        BadCollection{
            CollectionFile("[]", R"({"category": "EpicHero", "name": "Бокс", "price": 10}, )" + kOneBox +
                                     ", " + kOneBox + ", " + kOneBox + ", " + kOneBox + ", " + kOneBox +
                                     ", " + kOneBox + ", " + kOneBox + ", " + kOneBox),
            "boxes[0]: box 0 sells RegularHero, not EpicHero"}), ReadableCaseName());

TEST(HeroDescription, IsTheNameTheRarityAndTheJokeOnePerLine) {
  HeroEntry hero;
  hero.name = "Кот";
  const Rarity common{"Обычный", "#4169E1", {}};
  // With no catalogue added, the texts come out as they are written in the data.
  const Translations russian;
  // Without a joke the description ends after the rarity, with no empty third line, and a name
  // that is not white carries no colour tag.
  EXPECT_EQ(HeroDescription(hero, common, false, russian), "Кот\n<color=#4169E1>Обычный</color>");
  hero.joke = "Мяу.";
  EXPECT_EQ(HeroDescription(hero, common, true, russian),
            "<color=#ffffffff>Кот</color>\n<color=#4169E1>Обычный</color>\n<size=10>\"Мяу.\"</size>");
}

// Each part is translated on its own, the markup around them stays.
TEST(HeroDescription, IsInTheLanguageShown) {
  std::string error;
  Translations texts;
  texts.Add("en",
            *Catalogue::Parse("msgid \"Кот\"\nmsgstr \"Cat\"\n\nmsgid \"Обычный\"\nmsgstr \"Common\"\n\n"
                              "msgid \"Мяу.\"\nmsgstr \"Meow.\"\n",
                              error));
  ASSERT_TRUE(texts.Select("en")) << error;
  HeroEntry hero;
  hero.name = "Кот";
  hero.joke = "Мяу.";
  EXPECT_EQ(HeroDescription(hero, {"Обычный", "#4169E1", {}}, true, texts),
            "<color=#ffffffff>Cat</color>\n<color=#4169E1>Common</color>\n<size=10>\"Meow.\"</size>");
}

}  // namespace
}  // namespace meme::testing

namespace meme::testing {
namespace {

// The lowest roster index of the category, or -1 if it has none. The tests use the result as a
// card number and in a store key, so they need a category that the roster holds.
int FirstOf(const std::vector<HeroEntry>& heroes, const std::string& category) {
  for (size_t i = 0; i < heroes.size(); ++i)
    if (heroes[i].category == category) return static_cast<int>(i);
  return -1;
}

// The category and ownership filters are kept separately and apply together, so each step below
// builds on the one before and the order of the calls matters.
TEST_F(MenuCards, TheFiltersShowOneCategoryOrTheOwnedOrLockedHeroesCloselyInRosterOrder) {
  auto& filter = *At("/Canvas/CollectionPanel")->GetComponent<CollectionFilter>();
  const std::vector<HeroEntry> heroes = GameRoster();
  const int cat = FirstOf(heroes, "CatHero");
  At("/Canvas/CollectionPanel")->SetActive(true);
  w.store().SetInt("Hero" + std::to_string(cat), 1);
  w.Frames(1);
  // Collects the roster indices of the visible cards. The manager lists the Hero objects, while
  // the filter shows or hides the cards around them, hence the parent.
  auto shown = [&] {
    std::vector<int> out;
    for (int i = 0; i < manager->rosterSize(); ++i)
      if (manager->generalListOfHeroes[static_cast<size_t>(i)]->parent()->activeSelf()) out.push_back(i);
    return out;
  };
  filter.ShowCategory(3);
  const std::vector<int> cats = shown();
  ASSERT_FALSE(cats.empty());
  for (const int i : cats) EXPECT_EQ(heroes[static_cast<size_t>(i)].category, "CatHero") << i;
  EXPECT_EQ(filter.CountShown(), static_cast<int32_t>(cats.size()));
  // The second cat takes the second place of the first row, (184, 10), whatever its place in the
  // roster. This needs at least two cats there.
  const RectTransform& second =
      *manager->generalListOfHeroes[static_cast<size_t>(cats[1])]->parent()->GetComponent<RectTransform>();
  EXPECT_EQ(second.anchoredPosition, (Vec2{12.f + 172.f, 10.f})) << "the cards close up";
  // Category 3 is still chosen, so of the owned heroes only the cat is left.
  filter.ShowOwnership(1);
  EXPECT_EQ(shown(), (std::vector<int>{cat})) << "owned cats";
  filter.ShowCategory(-1);
  // -1 lifts the category filter. Hero 0 appears although the test never stored it, being the
  // starting hero.
  EXPECT_EQ(shown(), (std::vector<int>{0, cat})) << "every owned hero";
  filter.ShowOwnership(2);
  // The locked heroes are the roster less the two owned ones.
  EXPECT_EQ(filter.CountShown(), manager->rosterSize() - 2);
  filter.ShowOwnership(0);
  EXPECT_EQ(filter.CountShown(), manager->rosterSize());
}

TEST_F(MenuCards, ALockedCardTellsWhichBoxItDropsFrom) {
  At("/Canvas/CollectionPanel")->SetActive(true);
  w.Frames(1);
  const int cat = FirstOf(GameRoster(), "CatHero");
  const std::string card = "/Canvas/CollectionPanel/Window/List/Content/Card" + std::to_string(cat);
  Button& locked = *At(card + "/Hero")->GetComponent<Button>();
  ASSERT_FALSE(locked.interactable);
  // The click is refused, and it is the refusal that opens the panel checked below.
  locked.Click();
  EXPECT_TRUE(At("/Canvas/CollectionPanel/Window/LockedInfo")->activeSelf());
  const std::string text =
      At("/Canvas/CollectionPanel/Window/LockedInfo/Box/Label")->GetComponent<Text>()->text;
  // The label must name both the hero that was tapped and the box that drops it, so a panel with a
  // fixed text would fail.
  EXPECT_NE(text.find(GameRoster()[static_cast<size_t>(cat)].name), std::string::npos) << text;
  EXPECT_NE(text.find("Кошачий бокс"), std::string::npos) << text;
}

}  // namespace
}  // namespace meme::testing
