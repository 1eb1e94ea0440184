// The menu's controller: start-up with the first-run seeding, the balance labels, buying and opening
// boxes, the hero card and the active hero, the coin exchange, links, the welcome and what's-new
// panels and the full reset.
#pragma once

#include <string>
#include <vector>

#include "art/hero_categories.h"
#include "audio/audio.h"
#include "core/routine.h"
#include "render/rendering.h"
#include "ui/ui.h"

namespace meme {

class SoundEffector;
class UpdatingCountersDroppedHeroes;

class BoxManager : public Component {
  MEME_COMPONENT(BoxManager)
 public:
  static void Operations(OperationTable<BoxManager>& ops);
  void Start() override;
  void Update() override;

  void SetObjectOpenBox(int32_t boxNumber);
  void OpenBox();
  void UpdatedStatisticsOfUnlockedHeroes();
  std::string CharacterDescriptionList(int32_t numCharacter);
  void OpenHero(int32_t numberHero);
  void HeroChoice();
  void BtnActiveHero();
  void CoinsForCrystals();
  void CloseUpdatePanel();
  void BtnOpenSiteCommunity();
  void BtnOpenSiteQuillot();
  void DelAllKeys();
  void OnPopup();
  // Gives roster entry `index` its unlocked look: the picture in full colour, the card tappable.
  void ShowUnlocked(int index);
  // The hero card and the box's reveal show their hero's description again (in a new language).
  void ShowDescriptionsAgain();

  // The hero indices a box of this number can drop: its category from index 1 on.
  std::vector<int> Candidates(int boxNumber) const;
  // How many heroes of the roster are of the box's category, hero 0 included.
  int CategorySize(int boxNumber) const;
  int rosterSize() const { return static_cast<int>(generalListOfHeroes.size()); }

  MEME_CONFIG(int32_t, updateList) = 0;
  MEME_REQUIRED(Ref<GameObject>, popupText);
  MEME_REQUIRED(Ref<SoundEffector>, soundEffector);
  MEME_REQUIRED(Ref<Text>, kristalText);
  MEME_REQUIRED(Ref<Text>, coinsText);
  // The start panels, the boxes, the hero card and the counts are optional: rewards_test.json's
  // small menu, for the crystal sources, has none of them.
  MEME_CONFIG(Ref<GameObject>, panelUpdateList);
  // How to play, shown instead of the what's-new list on a new player's first start.
  MEME_CONFIG(Ref<GameObject>, panelWelcome);
  MEME_CONFIG(Ref<UpdatingCountersDroppedHeroes>, updatingDroppedHeroes);
  MEME_CONFIG(Ref<Text>, numbersOpenHeroes);
  MEME_CONFIG(Ref<Animator>, AnimActiveHero);
  MEME_CONFIG(Ref<Image>, objectIconBox);
  MEME_CONFIG(Ref<Image>, activeHeroIcon);
  MEME_CONFIG(Ref<Image>, objectIconHero);
  MEME_CONFIG(Ref<Text>, textDescription);
  MEME_CONFIG(Ref<Text>, textDescriptionOB);
  MEME_CONFIG(Ref<GameObject>, panelOpenBox);
  MEME_CONFIG(Ref<GameObject>, panelOpenHero);
  MEME_STATE(std::vector<std::string>, textDescriptionHero);
  MEME_CONFIG(std::vector<Sprite>, box);
  MEME_CONFIG(std::vector<int32_t>, priceBox);
  // The roster, from the scene or handed over by the CollectionBuilder as the scene comes to life.
  MEME_CONFIG(std::vector<Ref<GameObject>>, generalListOfHeroes);
  MEME_STATE(bool, keyPress) = false;
  MEME_STATE(int32_t, numBox) = 0;
  MEME_STATE(int32_t, numActiveHero) = 0;

  // The fixed description of each hero index, in order (scene content).
  MEME_CONFIG(std::vector<std::string>, descriptions);
  // Names of the build settings that hold the two link addresses.
  MEME_CONFIG(std::string, communityUrlSetting) = "communityUrl";
  MEME_CONFIG(std::string, otherAppUrlSetting) = "otherAppUrl";
  // What the reveal tells beside the hero: one new to the collection, or one already owned (optional,
  // as the boxes are).
  MEME_CONFIG(Ref<GameObject>, newHeroBadge);
  MEME_CONFIG(Ref<GameObject>, duplicateBadge);

 private:
  bool MenuStartedBefore() const;
  void ShowStartPanel(bool newPlayer);
  void SeedDefaults();
  void ShowClosedBox(int32_t boxNumber);
  void ShowPendingBox();
  Sprite PictureOf(int index) const;
  int revealed_ = -1;   // the hero the last box gave
  int described_ = -1;  // the hero the card showed last
};

}  // namespace meme
