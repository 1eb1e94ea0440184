// The three season passes of the menu. Each follows one mini-game's record: its progress (0 to 1000
// points on the bar, more is kept) rises to the record, and each of its twenty awards can be claimed
// once its threshold is reached and `UpdateUiPass` has lit it. Progress can also be bought, 20
// points for 50 crystals. The three passes behave identically; `SeasonTable` holds what differs.
// A tap on an award that cannot be claimed says why on the menu's popup: the points it needs, or
// that it was claimed already.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/routine.h"
#include "render/rendering.h"
#include "ui/ui.h"

namespace meme {

class BoxManager;
class SoundEffector;

struct SeasonTable {
  int season;                    // 1, 2 or 3: the prefix of the award keys
  std::string_view progressKey;  // "ProgressPass", "ProgressPass2", "ProgressPass3"
  std::string_view recordKey;    // the record the pass follows
  std::array<int32_t, 3> heroes; // the heroes of awards 4, 9 and 19
};

// What an award index pays, the same in every season.
enum class AwardKind { Coins, Crystals, Hero };
inline constexpr int kAwards = 20;
AwardKind KindOfAward(int award);
// 0, 1 or 2 for the hero awards 4, 9 and 19; -1 for the others.
int HeroAwardSlot(int award);

inline constexpr int32_t kAwardCoins = 200;
inline constexpr int32_t kAwardCrystals = 50;
inline constexpr int32_t kBoosterPrice = 50;
inline constexpr int32_t kBoosterPoints = 20;
inline constexpr int32_t kPassPoints = 1000;  // the bar is full from here on

template <class Self>
class SeasonPass : public Component {
 public:
  MEME_FIELDS_OF(SeasonPass);
  static void Operations(OperationTable<Self>& ops);
  void Start() override;
  void Update() override;

  void UpdateUiPass();
  void OnBtnClickAward(int32_t numAward);
  void BoosterPass();
  // A tap on an award not yet reached says how many points it needs.
  void TellLocked(int32_t numAward);
  // Whether an award is reached and not yet claimed (the menu's badge on the pass shows it).
  bool HasClaimableAward() const;

  MEME_REQUIRED(Ref<GameObject>, popupText);
  MEME_REQUIRED(Ref<Text>, textNumProgressBar);
  MEME_REQUIRED(Ref<Animator>, openAwardAnim);
  MEME_REQUIRED(Ref<Animator>, textDescriptionAwardAnim);
  MEME_REQUIRED(Ref<SoundEffector>, soundEffector);
  MEME_REQUIRED(Ref<BoxManager>, boxManager);
  MEME_REQUIRED(Ref<Text>, textDescriptionAward);
  MEME_REQUIRED(Ref<Image>, progressBar);
  MEME_REQUIRED(Ref<Image>, progressBarBtn);
  MEME_REQUIRED(Ref<GameObject>, panelOpenAward);
  MEME_REQUIRED(Ref<Image>, imageOpenAward);
  // The award buttons and their claimed marks, optional: the SeasonAwardsBuilder fills them as the
  // scene comes to life.
  MEME_CONFIG(std::vector<Ref<GameObject>>, listOfAwards);
  MEME_CONFIG(std::vector<Sprite>, listSpriteAwards);
  MEME_CONFIG(std::vector<Ref<GameObject>>, listAwardOn);
  MEME_CONFIG(std::vector<int32_t>, recordsNum);

 private:
  static constexpr const SeasonTable& table() { return Self::kSeason; }
  int32_t Progress() const;
  void RaiseProgressToRecord();
  void PayAward(int award);
  void ShowClaimedMarker(int award);
};

class KorvoPass : public SeasonPass<KorvoPass> {
  MEME_COMPONENT(KorvoPass)
  MEME_BASE_FIELDS(SeasonPass<KorvoPass>);

 public:
  static constexpr SeasonTable kSeason{1, "ProgressPass", "recordScore", {42, 43, 44}};
};

class KorvoPassSeason2 : public SeasonPass<KorvoPassSeason2> {
  MEME_COMPONENT(KorvoPassSeason2)
  MEME_BASE_FIELDS(SeasonPass<KorvoPassSeason2>);

 public:
  static constexpr SeasonTable kSeason{2, "ProgressPass2", "recordScoreL2", {143, 144, 146}};
};

class KorvoPassSeason3 : public SeasonPass<KorvoPassSeason3> {
  MEME_COMPONENT(KorvoPassSeason3)
  MEME_BASE_FIELDS(SeasonPass<KorvoPassSeason3>);

 public:
  static constexpr SeasonTable kSeason{3, "ProgressPass3", "recordScoreL3", {145, 148, 147}};
};

}  // namespace meme
