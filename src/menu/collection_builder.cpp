/*
 * Builds the menu's hero roster and box shop from collection.json and the hero catalog by copying
 * template cards into grids. The results go into BoxManager's lists, where a hero's or box's
 * position is its number, so the order of the data must carry through to cards, pictures, prices
 * and descriptions. Awake does the building and has to be done before BoxManager::Start walks the
 * roster; a language change afterwards rewrites only the descriptions.
 */
#include "menu/collection_builder.h"

#include "core/asset_file.h"
#include "engine/engine.h"
#include "menu/box_manager.h"
#include "menu/collection_content.h"
#include "menu/collection_filter.h"
#include "menu/hero_catalog.h"
#include "menu/menu_views.h"
#include "menu/template_copies.h"

namespace meme {

namespace {

void SayUnreadable(Engine& engine, const char* name) {
  engine.log().Line(std::string(name) + " cannot be read; the menu shows no cards from it");
}

// Logs a failed read itself, so a caller that gets nullopt has nothing left to report.
std::optional<std::string> ReadGameFile(Engine& engine, const char* name) {
  auto text = ReadAssetFile(engine.assets().root / name);
  if (!text) SayUnreadable(engine, name);
  return text;
}

}  // namespace

// The two sources fail independently: without collection.json the roster is still built, only
// without rarities, and without the catalog the boxes still are. The builders use the local
// content, so it is moved into content_ after them, and Describe comes last because it reads
// heroes_ and content_.
void CollectionBuilder::Awake() {
  Engine& engine = scene().engine();
  std::string error;
  std::optional<CollectionContent> content;
  if (auto text = ReadGameFile(engine, "collection.json")) {
    content = ParseCollectionContent(*text, error);
    if (!content) engine.log().Line(error);
  }
  const HeroCatalog& catalog = HeroCatalogOf(engine);
  if (!catalog.readable)
    SayUnreadable(engine, "heroes.json");
  else if (!catalog.heroes)
    engine.log().Line(catalog.error);
  if (catalog.heroes) BuildRoster(*catalog.heroes, content ? &*content : nullptr);
  if (content) BuildBoxes(*content);
  heroes_ = catalog.heroes.get();
  content_ = std::move(content);
  Describe();
}

// The texts are rebuilt first, because ShowDescriptionsAgain copies them from BoxManager's
// descriptions.
void CollectionBuilder::OnLanguageChanged() {
  Describe();
  boxManager->ShowDescriptionsAgain();
}

// One description per roster card, in the language shown.
void CollectionBuilder::Describe() {
  const size_t heroes = heroes_ ? heroes_->size() : 0;
  if (boxManager->generalListOfHeroes.size() != heroes) return;  // the roster was not built
  boxManager->descriptions.clear();
  for (size_t i = 0; i < heroes; ++i) {
    const int index = static_cast<int>(i);
    const Rarity* rarity = content_ ? content_->RarityOf(index) : nullptr;
    // A hero without a rarity gets an empty string rather than no entry, so the descriptions after
    // it keep their index.
    boxManager->descriptions.push_back(rarity ? HeroDescription((*heroes_)[i], *rarity,
                                                                content_->whiteNames.count(index) > 0,
                                                                scene().engine().texts())
                                              : std::string{});
  }
}

void CollectionBuilder::BuildRoster(const std::vector<HeroEntry>& heroes, const CollectionContent* content) {
  Engine& engine = scene().engine();
  // Checked before anything is cleared, so a wrong template leaves the roster the scene came with.
  if (!IsTemplateFor(*heroCard, heroCards->gameObject()) || !IsInside(*heroEntry, *heroCard)) {
    engine.log().Line(
        "CollectionBuilder: the roster card must be a template holding the entry, and the list a scene "
        "object");
    return;
  }
  boxManager->generalListOfHeroes.clear();
  GameObject& list = heroCards->gameObject();
  for (size_t i = 0; i < heroes.size(); ++i) {
    const int index = static_cast<int>(i);
    GameObject& card = CopyIntoGrid(scene(), *heroCard, list, "Card" + std::to_string(i), index, heroColumns,
                                    heroFirstCell, heroCellStep);
    // The template's entry, name and other parts are only patterns; Counterpart finds the matching
    // part inside this copy, and that is the one to change.
    GameObject* entry = Counterpart(*heroEntry, *heroCard, card);
    if (!entry) break;  // the copy has the template's shape: only a name given twice could hide it
    entry->tag = heroes[i].category;
    if (auto* image = entry->GetComponent<Image>()) image->sprite.name = "hero/" + std::to_string(i);
    GiveNumber(entry->GetComponent<Button>(), index);
    if (auto* name = Counterpart(heroName, *heroCard, card)) name->text = heroes[i].name;
    lockedHeroInfo->heroNames.push_back(heroes[i].name);
    // A locked card's refused press must also know its hero, so each bound operation that takes an
    // int gets this index.
    if (auto* button = entry->GetComponent<Button>())
      for (Binding& b : button->onRefused)
        if (b.operation && b.operation->takesInt) b.argument = index;
    if (auto* mark = card.GetComponent<ActiveHeroMark>()) mark->heroIndex = index;
    boxManager->generalListOfHeroes.push_back(entry);
    if (content && !content->RarityOf(index))
      engine.log().Line("collection.json gives hero " + std::to_string(i) + " no rarity");
  }
  // At least one column, so the division below cannot be by zero. Rows are rounded up: 10 heroes
  // in 4 columns give (10 + 3) / 4 = 3.
  const int perRow = std::max(1, heroColumns);
  const int rows = (static_cast<int>(heroes.size()) + perRow - 1) / perRow;
  // The first cell's offset counts twice, as a margin at both ends: 3 rows with a step of 200 and
  // an offset of 20 make 640.
  heroCards->sizeDelta.y = static_cast<float>(rows) * heroCellStep.y + 2.f * heroFirstCell.y;
}

void CollectionBuilder::BuildBoxes(const CollectionContent& content) {
  if (!IsTemplateFor(*boxCard, *boxCards)) {
    scene().engine().log().Line(
        "CollectionBuilder: the box card must be a template and its place a scene object");
    return;
  }
  // Both lists are refilled in step, since BoxManager looks up a box's picture and its price by
  // the same number.
  boxManager->box.clear();
  boxManager->priceBox.clear();
  for (size_t n = 0; n < content.boxes.size(); ++n) {
    const BoxOffer& offer = content.boxes[n];
    const int number = static_cast<int>(n);
    const Sprite picture{"box/" + std::to_string(n)};
    lockedHeroInfo->boxNames.push_back(offer.name);
    boxManager->box.push_back(picture);
    boxManager->priceBox.push_back(offer.price);
    GameObject& card = CopyIntoGrid(scene(), *boxCard, *boxCards, "Box" + std::to_string(n), number,
                                    boxColumns, boxFirstCell, boxCellStep);
    if (auto* odds = card.GetComponent<BoxOdds>()) odds->boxNumber = number;
    if (auto* image = Counterpart(boxPicture, *boxCard, card)) image->sprite = picture;
    if (auto* name = Counterpart(boxName, *boxCard, card)) name->text = offer.name;
    if (auto* price = Counterpart(boxPrice, *boxCard, card)) {
      price->text = std::to_string(offer.price);
      // The tag carries the price as a number beside the label's text, and both come from the same
      // offer.
      if (auto* tag = price->gameObject().GetComponent<PriceTag>()) tag->price = offer.price;
    }
    GiveNumber(Counterpart(boxBuy, *boxCard, card), number);
  }
}

}  // namespace meme
