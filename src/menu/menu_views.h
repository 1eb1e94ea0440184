// Small views of the menu: the lock badge on a roster card, the odds shown on a box card, a picture
// that follows another, and a note shown for a moment.
#pragma once

#include <string>

#include "platform/routine.h"
#include "platform/ui.h"

namespace meme {

class BoxManager;

// Shows `badge` while the card's hero button (on this object) is not interactable: a locked hero.
class LockBadge : public Component {
  MEME_COMPONENT(LockBadge)
 public:
  void Update() override;
  MEME_REQUIRED(Ref<GameObject>, badge);
};

// Tells, before the purchase, what a box can drop: every hero of its category has the same chance.
class BoxOdds : public Component {
  MEME_COMPONENT(BoxOdds)
 public:
  void Start() override;

  MEME_REQUIRED(Ref<BoxManager>, boxManager);
  MEME_CONFIG(int32_t, boxNumber) = 0;
  MEME_REQUIRED(Ref<Text>, label);
};

// Shows the number stored under `key` on the label of its object, every frame (the records on the
// statistics page).
class StoreNumber : public Component {
  MEME_COMPONENT(StoreNumber)
 public:
  void Update() override;
  MEME_CONFIG(std::string, key);
};

// Shows the same picture as `source` (the avatar that follows the active hero).
class SameSprite : public Component {
  MEME_COMPONENT(SameSprite)
 public:
  void Update() override;
  MEME_CONFIG(Ref<Image>, source);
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
