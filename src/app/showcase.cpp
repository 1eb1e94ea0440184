/*
 * Drives a demo scene: it turns an object, counts physics contacts, drops crates on a timer,
 * counts taps and flashes a popup. The timer and the registered operations share the same methods,
 * so a crate dropped on request takes the timer's path but leaves its countdown alone. Labels are
 * rewritten from the counters after each change.
 */
#include "app/showcase.h"

#include <cmath>

#include "engine/engine.h"

namespace meme {

void Spinner::Update() {
  GameObject& o = gameObject();
  // Scaling by deltaTime keeps the speed independent of frame rate: at 90 degrees per second, a
  // 0.02 s frame turns 1.8 degrees.
  o.SetRotation(o.rotation() + degreesPerSecond * scene().engine().time().deltaTime());
}

void ContactCounter::Operations(OperationTable<ContactCounter>& ops) {
  ops.Add("GetCollisions", &ContactCounter::GetCollisions);
  ops.Add("GetTriggers", &ContactCounter::GetTriggers);
}

void ContactCounter::OnCollisionEnter2D(const Collision2D& c) {
  ++collisions;
  lastTag = c.tag();
  if (label) label->text = scene().engine().texts().Tr("Столкновений: <color=#f5c518>{}</color>", collisions);
}

void ContactCounter::OnTriggerEnter2D(Collider2D& other) {
  ++triggers;
  lastTag = other.gameObject().tag;
}

void ShowcaseController::Operations(OperationTable<ShowcaseController>& ops) {
  ops.Add("OnTap", &ShowcaseController::OnTap);
  ops.Add("OnTapWith", &ShowcaseController::OnTapWith);
  ops.Add("ShowPopup", &ShowcaseController::ShowPopup);
  ops.Add("DropCrate", &ShowcaseController::DropCrate);
  ops.Add("GetTaps", &ShowcaseController::GetTaps);
}

// The first crate waits a full interval; a countdown left at zero would drop one in the first
// Update.
void ShowcaseController::Start() { untilDrop_ = dropInterval; }

void ShowcaseController::Update() {
  if (dropInterval <= 0.f) return;
  untilDrop_ -= scene().engine().time().deltaTime();
  if (untilDrop_ <= 0.f) {
    DropCrate();
    // Restarting from the full interval discards any overshoot, so one long frame drops one crate,
    // not several.
    untilDrop_ = dropInterval;
  }
}

void ShowcaseController::OnTap() { OnTapWith(1); }

void ShowcaseController::OnTapWith(int32_t amount) {
  taps += amount;
  tapsLabel->text = scene().engine().texts().Tr("Нажатий: <color=#4cc9f0>{}</color>", taps);
  audioSource->PlayOneShot(tapSound, 0.8f);
}

void ShowcaseController::ShowPopup() { StartCoroutine(PopupRoutine()); }

Routine ShowcaseController::PopupRoutine() {
  popup->SetActive(true);
  co_await WaitForSeconds{1.f};
  popup->SetActive(false);
}

void ShowcaseController::DropCrate() {
  const float x = scene().engine().random().Range(-5.f, 5.f);
  GameObject& crate =
      scene().Instantiate(*crateTemplate, {x, 4.5f}, scene().engine().random().Range(0.f, 90.f));
  // Crates that fall past the floor are gone after a while.
  Ref<GameObject> ref = &crate;
  Invoke(
      [this, ref] {
        // The crate may be gone before the six seconds are up, so the reference is tested first.
        if (ref) scene().Destroy(*ref);
      },
      6.f);
}

}  // namespace meme
