// Small views of the menu: the lock badge on a roster card and the odds shown on a box card.
#pragma once

#include "platform/ui.h"

namespace meme {

class BoxManager;

// Shows `badge` while the card's hero button (on this object) is not interactable: a locked hero.
class LockBadge : public Component {
  MEME_COMPONENT(LockBadge)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Update() override;
  Ref<GameObject> badge;
};

// Tells, before the purchase, what a box can drop: every hero of its category has the same chance.
class BoxOdds : public Component {
  MEME_COMPONENT(BoxOdds)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;

  Ref<BoxManager> boxManager;
  int32_t boxNumber = 0;
  Ref<Text> label;
};

}  // namespace meme
