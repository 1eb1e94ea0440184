#include "menu/box_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "menu/collection_statistics.h"
#include "menu/sound_effector.h"
#include "menu/timed_popup.h"
#include "progress/currency.h"
#include "progress/keys.h"

namespace meme {

namespace keys = progress;

namespace {
constexpr int32_t kExchangeCoins = 500;
constexpr int32_t kExchangeCrystals = 50;
constexpr int kDescribedHeroes = 149;
// What a new player starts with.
constexpr int32_t kStartingCrystals = 150;
constexpr int32_t kStartingCoins = 500;
constexpr int kPromoCodes = 13;  // the fixed description table covers indices 0 to 148

// The keys every menu start writes when absent, with their defaults, in the order they are written.
template <class Visit>
void ForEachFirstRunDefault(Visit&& visit) {
  for (int n = 1; n <= kPromoCodes; ++n) visit(keys::PromoCodeKey(n), 0);
  visit(keys::kRecordScore, 0);
  visit(keys::kOpenBox, 0);
  visit(keys::kCoinsEarned, 0);
  visit(keys::kKristalsEarned, 0);
  visit(keys::kAdsViewed, 0);
  visit(keys::kNumberOpenFighters, 1);
  visit(keys::kKristal, kStartingCrystals);
  visit(keys::kCoins, kStartingCoins);
}
}  // namespace

void BoxManager::Operations(OperationTable<BoxManager>& ops) {
  ops.Add("SetObjectOpenBox", &BoxManager::SetObjectOpenBox);
  ops.Add("OpenBox", &BoxManager::OpenBox);
  ops.Add("UpdatedStatisticsOfUnlockedHeroes", &BoxManager::UpdatedStatisticsOfUnlockedHeroes);
  ops.Add("CharacterDescriptionList", &BoxManager::CharacterDescriptionList);
  ops.Add("OpenHero", &BoxManager::OpenHero);
  ops.Add("HeroChoice", &BoxManager::HeroChoice);
  ops.Add("BtnActiveHero", &BoxManager::BtnActiveHero);
  ops.Add("CoinsForCrystals", &BoxManager::CoinsForCrystals);
  ops.Add("CloseUpdatePanel", &BoxManager::CloseUpdatePanel);
  ops.Add("BtnOpenSiteCommunity", &BoxManager::BtnOpenSiteCommunity);
  ops.Add("BtnOpenSiteQuillot", &BoxManager::BtnOpenSiteQuillot);
  ops.Add("DelAllKeys", &BoxManager::DelAllKeys);
  ops.Add("OnPopup", &BoxManager::OnPopup);
}

// ---- Start-up and labels ---------------------------------------------------------------------

void BoxManager::Start() {
  Engine& engine = scene().engine();
  ProgressStore& store = engine.store();
  engine.time().SetTimeScale(1.f);  // a mini-game may have left it at 0
  if (engine.audio().paused()) engine.audio().SetPaused(false);
  const bool newPlayer = !MenuStartedBefore();
  ShowStartPanel(newPlayer);
  const ProgressStore::Action seed(store);
  SeedDefaults();
  // Nothing on this build's list is new to someone who starts with it: only a later list is news.
  if (newPlayer) store.SetInt(keys::kUpdateList, updateList);
  if (store.HasKey(keys::kActiveHero)) {
    const int32_t active = store.GetInt(keys::kActiveHero);
    if (active >= 0 && active < rosterSize()) {
      if (activeHeroIcon) activeHeroIcon->sprite = PictureOf(active);
    } else {
      engine.log().Line("The stored active hero " + std::to_string(active) +
                        " is not in the roster; keeping the picture");
    }
  }
  store.SetInt(keys::HeroKey(0), 1);
  for (int i = 0; i < rosterSize(); ++i) {
    const std::string key = keys::HeroKey(i);
    if (!store.HasKey(key))
      store.SetInt(key, 0);
    else if (store.GetInt(key) == 1)
      ShowUnlocked(i);
  }
  ShowPendingBox();
}

// A store that holds the mark of a closed list, or any key the start-up seeds, has met the menu
// before: an old player's, also one from before the mark was kept. Any other is a new player's.
bool BoxManager::MenuStartedBefore() const {
  const ProgressStore& store = scene().engine().store();
  bool seen = store.HasKey(keys::kUpdateList) || store.HasKey(keys::HeroKey(0));
  ForEachFirstRunDefault([&](std::string_view key, int32_t) { seen = seen || store.HasKey(key); });
  return seen;
}

// A new player learns how to play; an old one hears what is new since the list last closed.
void BoxManager::ShowStartPanel(bool newPlayer) {
  if (newPlayer) {
    if (panelWelcome) panelWelcome->SetActive(true);
  } else if (scene().engine().store().GetInt(keys::kUpdateList) != updateList && panelUpdateList) {
    panelUpdateList->SetActive(true);
  }
}

void BoxManager::SeedDefaults() {
  ProgressStore& store = scene().engine().store();
  ForEachFirstRunDefault([&](std::string_view key, int32_t value) {
    if (!store.HasKey(key)) store.SetInt(key, value);
  });
}

void BoxManager::Update() {
  ProgressStore& store = scene().engine().store();
  // An absent key (after the full reset) keeps the figure last shown.
  if (store.HasKey(keys::kKristal)) kristalText->text = std::to_string(store.GetInt(keys::kKristal));
  if (store.HasKey(keys::kCoins)) coinsText->text = std::to_string(store.GetInt(keys::kCoins));
  if (numbersOpenHeroes)
    numbersOpenHeroes->text = scene().engine().texts().Tr(
        "{} из {}\nгероев", store.GetInt(keys::kNumberOpenFighters), rosterSize());
}

// ---- Boxes -----------------------------------------------------------------------------------

std::vector<int> BoxManager::Candidates(int boxNumber) const {
  std::vector<int> out;
  // Callers take an empty list to mean that the box cannot be opened, which covers both a number
  // out of range and a category without heroes.
  if (boxNumber < 0 || boxNumber >= kBoxCount) return out;
  for (int i = 1; i < rosterSize(); ++i) {  // hero 0 is everybody's from the start: never a drop
    const GameObject* entry = generalListOfHeroes[static_cast<size_t>(i)].get();
    // Ownership is not looked at: heroes the player already has stay in the draw and come up as
    // duplicates.
    if (entry && entry->tag == kCategoryTags[boxNumber]) out.push_back(i);
  }
  return out;
}

int BoxManager::CategorySize(int boxNumber) const {
  if (boxNumber < 0 || boxNumber >= kBoxCount) return 0;
  return static_cast<int>(std::count_if(generalListOfHeroes.begin(), generalListOfHeroes.end(),
                                        [&](const Ref<GameObject>& entry) {
                                          return entry && entry->tag == kCategoryTags[boxNumber];
                                        }));
}

void BoxManager::SetObjectOpenBox(int32_t boxNumber) {
  Engine& engine = scene().engine();
  // A box that cannot be sold (no such number, no price, nobody to drop) is refused before charging.
  const bool sellable = boxNumber >= 0 && boxNumber < kBoxCount &&
                        static_cast<size_t>(boxNumber) < priceBox.size() && !Candidates(boxNumber).empty();
  if (!sellable) {
    engine.log().Line("Box " + std::to_string(boxNumber) + " cannot be sold; nothing was charged");
    OnPopup();
    return;
  }
  ProgressStore& store = engine.store();
  const ProgressStore::Action purchase(store);  // the price, the box waiting to be opened, the count
  if (!progress::TrySpend(store, keys::kKristal, priceBox[static_cast<size_t>(boxNumber)])) {
    OnPopup();
    return;
  }
  store.SetInt(keys::kPendingBox, boxNumber);
  ShowClosedBox(boxNumber);
  soundEffector->PlaySound1();
  store.SetInt(keys::kOpenBox, progress::SaturatingAdd(store.GetInt(keys::kOpenBox), 1));
}

void BoxManager::ShowClosedBox(int32_t boxNumber) {
  if (objectIconBox && static_cast<size_t>(boxNumber) < box.size())
    objectIconBox->sprite = box[static_cast<size_t>(boxNumber)];
  // numBox tells OpenBox which category to draw from, and clearing keyPress makes its next call a
  // reveal, not a close.
  numBox = boxNumber;
  keyPress = false;
  if (newHeroBadge) newHeroBadge->SetActive(false);
  if (duplicateBadge) duplicateBadge->SetActive(false);
  if (panelOpenBox) panelOpenBox->SetActive(true);
}

// A box paid for in a session that ended before its reveal is waiting again, still closed.
void BoxManager::ShowPendingBox() {
  ProgressStore& store = scene().engine().store();
  if (!store.HasKey(keys::kPendingBox)) return;
  const int32_t pending = store.GetInt(keys::kPendingBox);
  // The stored number is checked against the present roster. If nobody can drop, the key is
  // deleted, so the same box is not tried again at the next start.
  if (Candidates(pending).empty()) {
    scene().engine().log().Line("The box " + std::to_string(pending) + " waiting to be opened drops nobody");
    store.DeleteKey(keys::kPendingBox);
    return;
  }
  scene().engine().log().Line("A box bought before the game closed waits to be opened");
  ShowClosedBox(pending);
}

void BoxManager::OpenBox() {
  if (keyPress) {
    soundEffector->PlayBtnSoundOld();
    if (panelOpenBox) panelOpenBox->SetActive(false);
    keyPress = false;
    UpdatedStatisticsOfUnlockedHeroes();
    return;
  }
  const std::vector<int> candidates = Candidates(numBox);
  if (candidates.empty()) {  // also a box number outside 0 to 8
    UpdatedStatisticsOfUnlockedHeroes();
    return;
  }
  soundEffector->PlayOpenBoxSound();
  Engine& engine = scene().engine();
  const int dropped =
      candidates[static_cast<size_t>(engine.random().Range(0, static_cast<int32_t>(candidates.size())))];
  if (objectIconBox) objectIconBox->sprite = PictureOf(dropped);
  revealed_ = dropped;
  if (textDescriptionOB) textDescriptionOB->text = CharacterDescriptionList(dropped);
  const ProgressStore::Action reveal(engine.store());  // the hero, the box no longer waiting, the counts
  const bool owned = engine.store().GetInt(keys::HeroKey(dropped)) == 1;
  if (newHeroBadge) newHeroBadge->SetActive(!owned);
  if (duplicateBadge) duplicateBadge->SetActive(owned);
  engine.store().SetInt(keys::HeroKey(dropped), 1);
  engine.store().DeleteKey(keys::kPendingBox);
  ShowUnlocked(dropped);
  if (updatingDroppedHeroes) updatingDroppedHeroes->RefreshCategory(numBox);
  keyPress = true;
  UpdatedStatisticsOfUnlockedHeroes();
}

void BoxManager::UpdatedStatisticsOfUnlockedHeroes() {
  ProgressStore& store = scene().engine().store();
  int32_t unlocked = 0;
  // Counts the flags afresh instead of adding one per drop, so duplicates do not raise the figure:
  // flags 1, 0, 1 give 2.
  for (int i = 0; i < rosterSize(); ++i) unlocked += store.GetInt(keys::HeroKey(i)) == 1;
  store.SetInt(keys::kNumberOpenFighters, unlocked);
}

std::string BoxManager::CharacterDescriptionList(int32_t numCharacter) {
  // The whole table is rebuilt at each call and sized to the roster. Heroes beyond the fixed texts
  // keep an empty description: with 155 heroes and 149 texts, hero 152 gets an empty string.
  textDescriptionHero.assign(static_cast<size_t>(rosterSize()), std::string{});
  const size_t fixed =
      std::min({static_cast<size_t>(kDescribedHeroes), descriptions.size(), textDescriptionHero.size()});
  for (size_t i = 0; i < fixed; ++i) textDescriptionHero[i] = descriptions[i];
  if (numCharacter < 0 || numCharacter >= rosterSize()) return {};
  return textDescriptionHero[static_cast<size_t>(numCharacter)];
}

// ---- Heroes ----------------------------------------------------------------------------------

Sprite BoxManager::PictureOf(int index) const {
  // A bad index, an empty roster slot and an entry without an Image all give an empty sprite, so
  // callers can assign the result without a test.
  if (index < 0 || index >= rosterSize()) return {};
  const GameObject* entry = generalListOfHeroes[static_cast<size_t>(index)].get();
  const Image* image = entry ? entry->GetComponent<Image>() : nullptr;
  return image ? image->sprite : Sprite{};
}

// Works in one direction only: it restores full colour and enables the button, and nothing here
// locks an entry again.
void BoxManager::ShowUnlocked(int index) {
  GameObject* entry =
      index >= 0 && index < rosterSize() ? generalListOfHeroes[static_cast<size_t>(index)].get() : nullptr;
  if (!entry) return;
  if (Image* image = entry->GetComponent<Image>()) image->color = Color::White();
  if (Button* button = entry->GetComponent<Button>()) button->interactable = true;
}

void BoxManager::OpenHero(int32_t numberHero) {
  if (numberHero < 0 || numberHero >= rosterSize()) {
    scene().engine().log().Line("No hero " + std::to_string(numberHero) + " to show");
    return;
  }
  if (panelOpenHero) panelOpenHero->SetActive(true);
  if (objectIconHero) objectIconHero->sprite = PictureOf(numberHero);
  if (textDescription) textDescription->text = CharacterDescriptionList(numberHero);
  described_ = numberHero;
  numActiveHero = numberHero;
}

void BoxManager::ShowDescriptionsAgain() {
  if (textDescription && described_ >= 0) textDescription->text = CharacterDescriptionList(described_);
  if (textDescriptionOB && revealed_ >= 0) textDescriptionOB->text = CharacterDescriptionList(revealed_);
}

void BoxManager::HeroChoice() {
  if (activeHeroIcon) activeHeroIcon->sprite = PictureOf(numActiveHero);
  // The runner's Main::Start uses this number as an index into its own picture list, so that list
  // must keep the roster's order.
  scene().engine().store().SetInt(keys::kActiveHero, numActiveHero);
}

void BoxManager::BtnActiveHero() {
  RandomSource& random = scene().engine().random();
  // The integer range excludes its upper end, so the state is 1 to 4.
  if (AnimActiveHero) AnimActiveHero->SetInteger("StateActiveHero", random.Range(1, 5));
  // A small lucky tap: r in 0..0.3 doubled once or twice, so about one tap in twelve pays a coin.
  float r = random.Range(0.f, 0.3f);
  // The first doubling always happens, as either draw exceeds 0; the second needs the redraw
  // inside the loop to be 2. One doubling reaches at most 0.6, which truncates to no coin. Two pay
  // from r = 0.25 upwards: 0.26 becomes 0.52, then 1.04, and gives 1 coin.
  int32_t drawn = random.Range(1, 3);
  for (int doublings = 0; doublings < drawn; ++doublings) {
    r *= 2.f;
    drawn = random.Range(1, 3);
  }
  progress::GainCoins(scene().engine().store(), static_cast<int32_t>(r));
}

void BoxManager::CoinsForCrystals() {
  ProgressStore& store = scene().engine().store();
  const ProgressStore::Action exchange(store);
  if (!progress::TrySpend(store, keys::kCoins, kExchangeCoins)) {
    OnPopup();  // which sounds the refusal, the zero-money sound
    return;
  }
  progress::GainCrystals(store, kExchangeCrystals);
}

// ---- Panels, links, reset --------------------------------------------------------------------

void BoxManager::CloseUpdatePanel() {
  if (panelUpdateList) panelUpdateList->SetActive(false);
  scene().engine().store().SetInt(keys::kUpdateList, updateList);
}

void BoxManager::BtnOpenSiteCommunity() {
  scene().engine().OpenUrl(scene().engine().Setting(communityUrlSetting));
}

void BoxManager::BtnOpenSiteQuillot() {
  scene().engine().OpenUrl(scene().engine().Setting(otherAppUrlSetting));
}

// Writes no defaults back; SeedDefaults does that at the next Start.
void BoxManager::DelAllKeys() { scene().engine().store().DeleteAll(); }

void BoxManager::OnPopup() { StartCoroutine(TimedPopup(popupText)); }

}  // namespace meme
