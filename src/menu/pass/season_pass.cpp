/*
 * Runs a season pass on the progress store. Progress rises to the mini-game's record or is bought
 * with crystals, is measured against the thresholds in recordsNum, and each claim is kept under a
 * key of its own. Start seeds the keys, Update draws the bar, UpdateUiPass lights the awards
 * reached, and OnBtnClickAward marks an award as claimed and has PayAward pay it.
 */
#include "menu/pass/season_pass.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "menu/box_manager.h"
#include "menu/counted_words.h"
#include "menu/sound_effector.h"
#include "menu/timed_popup.h"
#include "progress/currency.h"
#include "progress/keys.h"

namespace meme {

namespace keys = progress;

namespace {
using enum AwardKind;
// Coins and crystals alternate, starting again with coins after each hero award.
constexpr std::array<AwardKind, kAwards> kAwardKinds = {
    Coins, Crystals, Coins, Crystals, Hero,                                // 0-4
    Coins, Crystals, Coins, Crystals, Hero,                                // 5-9
    Coins, Crystals, Coins, Crystals, Coins, Crystals, Coins, Crystals, Coins, Hero};  // 10-19
// These must be the places of Hero in kAwardKinds: PayAward uses the slot found here as an index
// into the season's heroes, and a hero award missing from this list would give it -1.
constexpr std::array<int, 3> kHeroAwards = {4, 9, 19};

const std::string kOpenAwardState = "StateOpenAward";
const std::string kTextAwardState = "StateTextAward";

// Null for an index outside the list: the lists are optional and can be shorter than the
// thresholds.
template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
}
}  // namespace

// Clamping keeps the lookup inside the table: -3 counts as award 0 and 25 as award 19.
AwardKind KindOfAward(int award) { return kAwardKinds[static_cast<size_t>(std::clamp(award, 0, kAwards - 1))]; }

int HeroAwardSlot(int award) {
  const auto it = std::find(kHeroAwards.begin(), kHeroAwards.end(), award);
  return it == kHeroAwards.end() ? -1 : static_cast<int>(it - kHeroAwards.begin());
}

template <class Self>
void SeasonPass<Self>::Operations(OperationTable<Self>& ops) {
  // The methods belong to the base template, so their pointers are cast to members of Self, the
  // type this table is for.
  ops.Add("UpdateUiPass", static_cast<void (Self::*)()>(&SeasonPass::UpdateUiPass));
  ops.Add("OnBtnClickAward", static_cast<void (Self::*)(int32_t)>(&SeasonPass::OnBtnClickAward));
  ops.Add("BoosterPass", static_cast<void (Self::*)()>(&SeasonPass::BoosterPass));
  ops.Add("TellLocked", static_cast<void (Self::*)(int32_t)>(&SeasonPass::TellLocked));
}

template <class Self>
void SeasonPass<Self>::TellLocked(int32_t numAward) {
  // An award without a threshold has no number to tell, so the tap passes silently.
  if (numAward < 0 || static_cast<size_t>(numAward) >= recordsNum.size()) return;
  const Translations& texts = scene().engine().texts();
  StartCoroutine(TellOnPopup(
      popupText, texts.Tr("Нужно {}", texts.Counted(recordsNum[static_cast<size_t>(numAward)], kPoints))));
}

template <class Self>
bool SeasonPass<Self>::HasClaimableAward() const {
  const ProgressStore& store = scene().engine().store();
  // The stored progress catches up with the record only in Start and UpdateUiPass, so the larger
  // of the two is taken here without writing anything. With progress 40 and record 60, a threshold
  // of 50 already counts as reached.
  const int32_t progress = std::max(Progress(), store.GetInt(table().recordKey));
  for (size_t i = 0; i < recordsNum.size() && i < static_cast<size_t>(kAwards); ++i)
    if (progress >= recordsNum[i] && store.GetInt(keys::AwardKey(table().season, static_cast<int>(i))) == 0)
      return true;
  return false;
}

template <class Self>
int32_t SeasonPass<Self>::Progress() const {
  return scene().engine().store().GetInt(table().progressKey);
}

template <class Self>
void SeasonPass<Self>::RaiseProgressToRecord() {
  ProgressStore& store = scene().engine().store();
  const int32_t record = store.GetInt(table().recordKey);
  // Progress only goes up here: 120 points, some of them bought, stay 120 when the record is 100.
  if (record > store.GetInt(table().progressKey)) store.SetInt(table().progressKey, record);
}

template <class Self>
void SeasonPass<Self>::Start() {
  ProgressStore& store = scene().engine().store();
  const ProgressStore::Action seed(store);
  if (!store.HasKey(table().progressKey)) store.SetInt(table().progressKey, 0);
  // Award 0's key is left absent: it reads 0, not claimed.
  for (int i = 1; i < static_cast<int>(listOfAwards.size()); ++i) {
    const std::string key = keys::AwardKey(table().season, i);
    if (!store.HasKey(key)) store.SetInt(key, 0);
  }
  RaiseProgressToRecord();
}

template <class Self>
void SeasonPass<Self>::Update() {
  const int32_t points = Progress();
  // The factor is 1 / kPassPoints written out, so the two must change together: 250 points give a
  // fill of 0.25. The text below is clamped, so 1200 points read "1000/1000".
  const float fill = static_cast<float>(points) * 0.001f;
  progressBar->SetFillAmount(fill);
  progressBarBtn->SetFillAmount(fill);
  textNumProgressBar->text =
      std::to_string(std::clamp(points, 0, kPassPoints)) + "/" + std::to_string(kPassPoints);
}

template <class Self>
void SeasonPass<Self>::UpdateUiPass() {
  // The record is taken in first, so that a new one lights its awards in this same call.
  RaiseProgressToRecord();
  ProgressStore& store = scene().engine().store();
  const int32_t points = Progress();
  // Only lights: an award once lit stays lit until the menu loads again.
  for (int i = 0; i < static_cast<int>(recordsNum.size()); ++i) {
    if (points >= recordsNum[static_cast<size_t>(i)]) {
      if (GameObject* award = At(listOfAwards, i)) {
        if (Image* image = award->GetComponent<Image>()) image->color = Color::White();
        if (Button* button = award->GetComponent<Button>()) button->interactable = true;
      }
    }
    // Tested apart from the threshold: a claimed award gets its mark whatever the points are.
    if (store.GetInt(keys::AwardKey(table().season, i)) == 1) ShowClaimedMarker(i);
  }
}

template <class Self>
void SeasonPass<Self>::ShowClaimedMarker(int award) {
  if (GameObject* marker = At(listAwardOn, award)) marker->SetActive(true);
}

template <class Self>
void SeasonPass<Self>::OnBtnClickAward(int32_t numAward) {
  // An index the pass does not have names no award: nothing is written for it.
  if (numAward < 0 || numAward >= kAwards) {
    scene().engine().log().Line("No award " + std::to_string(numAward) + " in this pass");
    return;
  }
  ProgressStore& store = scene().engine().store();
  const std::string key = keys::AwardKey(table().season, numAward);
  if (store.GetInt(key) != 0) {
    StartCoroutine(TellOnPopup(popupText, std::string(N_("Эта награда уже получена"))));
    return;
  }
  const ProgressStore::Action claim(store);  // the claim and its payment
  panelOpenAward->SetActive(true);
  // From here on a repeated tap finds the key set and ends at the popup above, so the award is
  // paid once.
  store.SetInt(key, 1);
  if (static_cast<size_t>(numAward) < listSpriteAwards.size())
    imageOpenAward->sprite = listSpriteAwards[static_cast<size_t>(numAward)];
  ShowClaimedMarker(numAward);
  soundEffector->PlayOpenBoxSound();
  PayAward(numAward);
}

// Called with the claim's action still open, so the payment's writes belong to it. Coins and
// crystals share state 0 of the panel's animation; a hero has state 1 and a description besides.
template <class Self>
void SeasonPass<Self>::PayAward(int award) {
  ProgressStore& store = scene().engine().store();
  switch (KindOfAward(award)) {
    case AwardKind::Coins:
      openAwardAnim->SetInteger(kOpenAwardState, 0);
      progress::GainCoins(store, kAwardCoins);
      break;
    case AwardKind::Crystals:
      openAwardAnim->SetInteger(kOpenAwardState, 0);
      progress::GainCrystals(store, kAwardCrystals);
      break;
    case AwardKind::Hero: {
      // In the third season award 9 has slot 1, which gives hero 148.
      const int32_t hero = table().heroes[static_cast<size_t>(HeroAwardSlot(award))];
      openAwardAnim->SetInteger(kOpenAwardState, 1);
      textDescriptionAwardAnim->SetInteger(kTextAwardState, 1);
      textDescriptionAward->text = boxManager->CharacterDescriptionList(hero);
      // The unlock is stored before the box manager is called, so both calls below run with the
      // hero's key already set.
      store.SetInt(keys::HeroKey(hero), 1);
      boxManager->ShowUnlocked(hero);
      boxManager->UpdatedStatisticsOfUnlockedHeroes();
      break;
    }
  }
}

template <class Self>
void SeasonPass<Self>::BoosterPass() {
  ProgressStore& store = scene().engine().store();
  const ProgressStore::Action boost(store);
  // When the price cannot be paid, the popup shows and progress stays as it was.
  if (!progress::TrySpend(store, keys::kKristal, kBoosterPrice)) {
    StartCoroutine(TimedPopup(popupText));
    return;
  }
  // The sum is not cut at kPassPoints: 990 points become 1010, and the surplus is kept.
  store.SetInt(table().progressKey, progress::SaturatingAdd(Progress(), kBoosterPoints));
}

// The template's bodies are in this source file, so each pass needs its instance here; a new
// season without one would leave its functions undefined at link time.
template class SeasonPass<KorvoPass>;
template class SeasonPass<KorvoPassSeason2>;
template class SeasonPass<KorvoPassSeason3>;

}  // namespace meme
