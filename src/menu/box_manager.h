// The menu's controller: start-up with the first-run seeding, the balance labels, buying and opening
// boxes, the hero card and the active hero, the coin exchange, links, the what's-new panel and the
// full reset.
#pragma once

#include <string>
#include <vector>

#include "art/hero_categories.h"
#include "platform/audio.h"
#include "platform/rendering.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace meme {

class SoundEffector;
class UpdatingCountersDroppedHeroes;

class BoxManager : public Component {
  MEME_COMPONENT(BoxManager)
 public:
  void VisitFields(FieldVisitor& v) override;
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

  // The hero indices a box of this number can drop: its category from index 1 on.
  std::vector<int> Candidates(int boxNumber) const;
  int rosterSize() const { return static_cast<int>(generalListOfHeroes.size()); }

  int32_t updateList = 0;
  Ref<GameObject> panelUpdateList;
  Ref<UpdatingCountersDroppedHeroes> updatingDroppedHeroes;
  Ref<GameObject> popupText;
  Ref<Text> numbersOpenHeroes;
  Ref<SoundEffector> soundEffector;
  Ref<Animator> AnimActiveHero;
  Ref<Image> objectIconBox;
  Ref<Image> activeHeroIcon;
  Ref<Image> objectIconHero;
  Ref<Text> textDescription;
  Ref<Text> textDescriptionOB;
  Ref<Text> kristalText;
  Ref<Text> coinsText;
  Ref<GameObject> panelOpenBox;
  Ref<GameObject> panelOpenHero;
  std::vector<std::string> textDescriptionHero;
  std::vector<Sprite> box;
  std::vector<int32_t> priceBox;
  std::vector<Ref<GameObject>> generalListOfHeroes;
  bool keyPress = false;
  int32_t numBox = 0;
  int32_t numActiveHero = 0;

  // The fixed description of each hero index, in order (scene content).
  std::vector<std::string> descriptions;
  // Names of the build settings that hold the two link addresses.
  std::string communityUrlSetting = "communityUrl";
  std::string otherAppUrlSetting = "otherAppUrl";

 private:
  void SeedDefaults();
  void ShowClosedBox(int32_t boxNumber);
  void ShowPendingBox();
  Sprite PictureOf(int index) const;
};

}  // namespace meme
