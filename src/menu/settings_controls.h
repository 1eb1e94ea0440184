// The settings panel's sound rows and switches: the effects' and the music's volume with - and +
// (steps of 10 %, the number between them), the mute and the 3-2-1 countdown before a paused run
// goes on. Every press is written to the progress store at once and heard at once; the number or
// switch it changed flashes, also when a volume is already at its end, so that no press goes unseen.
#pragma once

#include <cstdint>

#include "flow/player_settings.h"
#include "ui/ui.h"

namespace meme {

class SoundSettings : public Component {
  MEME_COMPONENT(SoundSettings)
 public:
  static void Operations(OperationTable<SoundSettings>& ops);
  void Start() override;
  void Update() override;
  void OnActiveChanged(bool activeInHierarchy) override;

  void SoundDown() { StepSound(-1); }
  void SoundUp() { StepSound(1); }
  void MusicDown() { StepMusic(-1); }
  void MusicUp() { StepMusic(1); }
  void ToggleMute();
  void ToggleCountdown();
  // Reads the store again and sets the sound to it: after a reset of the whole progress.
  void Reload();

  MEME_REQUIRED(Ref<Text>, soundValue);
  MEME_REQUIRED(Ref<Text>, musicValue);
  MEME_REQUIRED(Ref<Text>, muteLabel);
  MEME_REQUIRED(Ref<Image>, muteBack);
  MEME_REQUIRED(Ref<Text>, countdownLabel);
  MEME_REQUIRED(Ref<Image>, countdownBack);
  MEME_REQUIRED(Ref<AudioSource>, audioSource);  // plays `sample` at the new effects volume
  MEME_CONFIG(AudioClip, sample);
  MEME_CONFIG(Sprite, onSprite);  // a switch's button when on, and when off
  MEME_CONFIG(Sprite, offSprite);
  MEME_CONFIG(Color, flashColor) = Color::White();
  MEME_CONFIG(float, flashSeconds) = 0.3f;

 private:
  void StepSound(int32_t steps);
  void StepMusic(int32_t steps);
  void Changed(Text& flashed);
  void Refresh();

  PlayerSettings settings_;
  Text* flashed_ = nullptr;
  Color restColor_;  // the flashed label's own colour
  float flashLeft_ = 0.f;
};

// The settings panel's language button: each press shows the next language the game has (Russian,
// then each catalogue's), the whole screen at once, and keeps it for the next starts. Its label
// needs no code: "Язык: русский" reads in each language as that language's own name.
class LanguageSwitch : public Component {
  MEME_COMPONENT(LanguageSwitch)
 public:
  static void Operations(OperationTable<LanguageSwitch>& ops);
  void Next();
};

}  // namespace meme
