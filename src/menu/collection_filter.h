// Browsing the collection: the cards shown can be narrowed to one category (the nine boxes') and to
// the heroes owned or still locked; the cards left close up in roster order. A locked card tells,
// when tapped, which box it drops from.
#pragma once

#include <string>
#include <vector>

#include "ui/ui.h"

namespace meme {

class BoxManager;
class CollectionBuilder;

class CollectionFilter : public Component {
  MEME_COMPONENT(CollectionFilter)
 public:
  static void Operations(OperationTable<CollectionFilter>& ops);
  void Start() override;
  void OnLanguageChanged() override { ShowCount(); }

  // -1: every category; 0 to 8: the heroes of that box.
  void ShowCategory(int32_t category);
  // 0: all heroes; 1: owned; 2: locked.
  void ShowOwnership(int32_t ownership);
  // Lays the cards out again for the stored progress (when the panel opens).
  void Refresh() { Apply(); }
  // How many cards the filters let through (the list's count line says it).
  int32_t CountShown() const { return shown_; }

  MEME_REQUIRED(Ref<BoxManager>, boxManager);
  MEME_REQUIRED(Ref<CollectionBuilder>, builder);
  // The chips: "all" then the nine categories; then all / owned / locked. Each chip's "Selected"
  // child marks the chosen one.
  MEME_REQUIRED(std::vector<Ref<GameObject>>, categoryChips);
  MEME_REQUIRED(std::vector<Ref<GameObject>>, ownershipChips);
  MEME_REQUIRED(Ref<Text>, countLabel);
  MEME_STATE(int32_t, category) = -1;
  MEME_STATE(int32_t, ownership) = 0;

 private:
  void Apply();
  void ShowCount();
  int32_t shown_ = 0;
};

// The note a locked card opens: the hero's name and the box it drops from.
class LockedHeroInfo : public Component {
  MEME_COMPONENT(LockedHeroInfo)
 public:
  static void Operations(OperationTable<LockedHeroInfo>& ops);
  void Show(int32_t hero);
  void OnLanguageChanged() override;

  MEME_REQUIRED(Ref<BoxManager>, boxManager);
  MEME_REQUIRED(Ref<GameObject>, panel);
  MEME_REQUIRED(Ref<Text>, label);
  // Filled by the CollectionBuilder from the game's data, in roster and box order.
  MEME_STATE(std::vector<std::string>, heroNames);
  MEME_STATE(std::vector<std::string>, boxNames);

 private:
  int32_t shown_ = -1;
};

}  // namespace meme
