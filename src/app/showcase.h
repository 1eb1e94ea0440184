// Components of the engine showcase scene (assets/scenes/showcase.json): a small scene that puts the
// framework through its paces (physics contacts, routines, widgets, sound) for the automated flows
// and for a look in a real window.
#pragma once

#include "audio/audio.h"
#include "core/routine.h"
#include "physics/physics.h"
#include "ui/ui.h"

namespace meme {

// Turns its object at a steady speed and bobs it up and down.
class Spinner : public Component {
  MEME_COMPONENT(Spinner)
 public:
  void Update() override;
  MEME_CONFIG(float, degreesPerSecond) = 90.f;
};

// Counts the contacts its object takes, by kind, and shows the last tag met.
class ContactCounter : public Component {
  MEME_COMPONENT(ContactCounter)
 public:
  static void Operations(OperationTable<ContactCounter>& ops);
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnTriggerEnter2D(Collider2D& other) override;
  int32_t GetCollisions() { return collisions; }
  int32_t GetTriggers() { return triggers; }

  MEME_STATE(int32_t, collisions) = 0;
  MEME_STATE(int32_t, triggers) = 0;
  MEME_STATE(std::string, lastTag);
  MEME_CONFIG(Ref<Text>, label);  // optional: the showcase's star counts unseen, for the driver to read
};

// Drops crates from a template at an interval, counts button taps, and shows a popup for a second.
class ShowcaseController : public Component {
  MEME_COMPONENT(ShowcaseController)
 public:
  static void Operations(OperationTable<ShowcaseController>& ops);
  void Start() override;
  void Update() override;

  void OnTap();
  void OnTapWith(int32_t amount);
  void ShowPopup();
  void DropCrate();
  int32_t GetTaps() { return taps; }

  MEME_REQUIRED(Ref<GameObject>, crateTemplate);
  MEME_REQUIRED(Ref<GameObject>, popup);
  MEME_REQUIRED(Ref<Text>, tapsLabel);
  MEME_REQUIRED(Ref<AudioSource>, audioSource);
  MEME_CONFIG(AudioClip, tapSound);
  MEME_CONFIG(float, dropInterval) = 1.f;
  MEME_STATE(int32_t, taps) = 0;

 private:
  Routine PopupRoutine();
  float untilDrop_ = 0.f;
};

}  // namespace meme
