// Small views of the menu: the lock badge on a roster card, the odds shown on a box card, a picture
// that follows another, and a note shown for a moment.
#pragma once

#include <string>

#include "core/routine.h"
#include "render/rendering.h"
#include "ui/ui.h"

namespace meme {

class BoxManager;

// Shows `badge` while the card's hero button (on this object) is not interactable: a locked hero.
class LockBadge : public Component {
  MEME_COMPONENT(LockBadge)
 public:
  void Update() override;
  MEME_REQUIRED(Ref<GameObject>, badge);
};

// Tells, before the purchase, what a box can drop: every hero of its category but the starting one,
// each with the same chance.
class BoxOdds : public Component {
  MEME_COMPONENT(BoxOdds)
 public:
  void Start() override;
  void OnLanguageChanged() override { Show(); }

  MEME_REQUIRED(Ref<BoxManager>, boxManager);
  MEME_CONFIG(int32_t, boxNumber) = 0;
  MEME_REQUIRED(Ref<Text>, label);

 private:
  void Show();
};

// Shows the number stored under `key` on the label of its object through `format` (fmt's style,
// "Рекорд: {}", translated), from the moment it is shown and every frame after: the records on the
// statistics page and on the level chooser's cards.
class StoreNumber : public Component {
  MEME_COMPONENT(StoreNumber)
 public:
  void Awake() override;
  void OnActiveChanged(bool activeInHierarchy) override;
  void Update() override;
  MEME_CONFIG(std::string, key);
  MEME_CONFIG(std::string, format) = "{}";

 private:
  void Show();
  std::string shown_ = "{}";
};

// A short "+N" over a balance or the hero whenever the number stored under `key` grows: the note
// (`label`'s object, hidden in the scene) shows for `seconds` of game time, its animator's
// "Gain" state replayed.
class StoreGainNote : public Component {
  MEME_COMPONENT(StoreGainNote)
 public:
  void Start() override;
  void Update() override;
  MEME_CONFIG(std::string, key);
  MEME_REQUIRED(Ref<Text>, label);
  MEME_REQUIRED(Ref<Animator>, animator);
  MEME_CONFIG(float, seconds) = 1.2f;

 private:
  Routine HideLater();
  int32_t last_ = 0;
  RoutineId hiding_ = 0;
};

// Marks the active hero: `mark` shows while hero `heroIndex` is the active one ("ActiveHero", hero 0
// when none was chosen yet). With `boxManager` set, the index is the hero card's (the hero last
// opened); `hideWhenChosen` (the choose button) hides while the mark shows.
class ActiveHeroMark : public Component {
  MEME_COMPONENT(ActiveHeroMark)
 public:
  void Update() override;
  MEME_CONFIG(int32_t, heroIndex) = 0;
  MEME_CONFIG(Ref<BoxManager>, boxManager);  // optional: a roster card marks its own `heroIndex`
  MEME_REQUIRED(Ref<GameObject>, mark);
  MEME_CONFIG(Ref<GameObject>, hideWhenChosen);  // optional: a roster card has no choose button
};

// A price that the balance under `balanceKey` cannot pay shows in `shortColor` on the label of its
// object; otherwise in the label's own colour.
class PriceTag : public Component {
  MEME_COMPONENT(PriceTag)
 public:
  void Start() override;
  void Update() override;
  MEME_CONFIG(int32_t, price) = 0;
  MEME_CONFIG(std::string, balanceKey) = "kristal";
  MEME_CONFIG(Color, shortColor) = Color{1.f, 0.42f, 0.42f, 1.f};

 private:
  Color affordable_ = Color::White();
};

// Loads the scene it is in anew (the menu after the full reset starts as a new player's).
class ReloadScene : public Component {
  MEME_COMPONENT(ReloadScene)
 public:
  static void Operations(OperationTable<ReloadScene>& ops);
  void Reload();
};

// Shows the same picture as `source` (the avatar that follows the active hero).
class SameSprite : public Component {
  MEME_COMPONENT(SameSprite)
 public:
  void Update() override;
  MEME_REQUIRED(Ref<Image>, source);
};

// A short note (say "Скопировано") that `Show` brings up for `seconds` of game time.
class ShowForSeconds : public Component {
  MEME_COMPONENT(ShowForSeconds)
 public:
  static void Operations(OperationTable<ShowForSeconds>& ops);
  void Show();
  MEME_CONFIG(float, seconds) = 1.f;

 private:
  Routine HideLater();
  RoutineId hiding_ = 0;
};

}  // namespace meme
