#include "menu/open_box.h"

#include "menu/box_manager.h"

namespace meme {

void OpenBox::Operations(OperationTable<OpenBox>& ops) {
  ops.Add("SetObject", &OpenBox::SetObject);
  ops.Add("BMOpenBox", &OpenBox::BMOpenBox);
}

void OpenBox::Start() { boxAnim = gameObject().GetComponent<Animator>(); }

void OpenBox::SetObject() {
  if (!keyPress) {
    if (boxAnim) boxAnim->SetInteger("State", 1);
    return;
  }
  boxManager->OpenBox();  // a hero is on show: this closes the panel
  keyPress = false;
}

void OpenBox::BMOpenBox() {
  if (boxAnim) boxAnim->SetInteger("State", 2);
  imageDescriptionAnim->SetInteger("StateText", 1);
  boxManager->OpenBox();  // reveals the hero
  keyPress = true;
}

}  // namespace meme
