/*
 * SoundSettings works on its own copy of the player's settings, `settings_`. A press alters the
 * copy, then Changed writes it to the store, sets the audio mix, redraws the rows and starts a
 * flash that Update ends. Start, opening the panel and Reload take the copy from the store again,
 * so a press builds on what is stored. LanguageSwitch shares none of this and works through the
 * engine's texts.
 */
#include "menu/settings_controls.h"

#include <algorithm>

#include "engine/engine.h"

namespace meme {

void SoundSettings::Operations(OperationTable<SoundSettings>& ops) {
  ops.Add("SoundDown", &SoundSettings::SoundDown);
  ops.Add("SoundUp", &SoundSettings::SoundUp);
  ops.Add("MusicDown", &SoundSettings::MusicDown);
  ops.Add("MusicUp", &SoundSettings::MusicUp);
  ops.Add("ToggleMute", &SoundSettings::ToggleMute);
  ops.Add("ToggleCountdown", &SoundSettings::ToggleCountdown);
  ops.Add("Reload", &SoundSettings::Reload);
}

void SoundSettings::Start() {
  settings_ = PlayerSettings::Read(scene().engine().store());
  Refresh();
}

// The panel opens on what the store holds (a progress reset may have cleared it meanwhile).
void SoundSettings::OnActiveChanged(bool activeInHierarchy) {
  if (!activeInHierarchy) return;
  settings_ = PlayerSettings::Read(scene().engine().store());
  Refresh();
}

void SoundSettings::Reload() {
  settings_ = ApplyPlayerSettings(scene().engine());
  Refresh();
}

void SoundSettings::Update() {
  if (!flashed_) return;
  // Unscaled time lets the flash run out even while game time is slowed or stopped.
  flashLeft_ -= scene().engine().time().unscaledDeltaTime();
  if (flashLeft_ > 0.f) return;
  flashed_->color = restColor_;
  flashed_ = nullptr;
}

void SoundSettings::StepSound(int32_t steps) {
  settings_.soundVolume = PlayerSettings::Stepped(settings_.soundVolume, steps);
  // Has to come before the sample plays, since the new mix is set in here.
  Changed(*soundValue);
  // Heard at the new volume, unless muted.
  if (!sample.empty()) audioSource->PlayOneShot(sample);
}

void SoundSettings::StepMusic(int32_t steps) {
  settings_.musicVolume = PlayerSettings::Stepped(settings_.musicVolume, steps);
  Changed(*musicValue);
}

void SoundSettings::ToggleMute() {
  settings_.mute = !settings_.mute;
  Changed(*muteLabel);
}

void SoundSettings::ToggleCountdown() {
  settings_.resumeCountdown = !settings_.resumeCountdown;
  Changed(*countdownLabel);
}

// `flashed` is kept as a plain pointer after the call, so the label must outlive its flash.
void SoundSettings::Changed(Text& flashed) {
  Engine& engine = scene().engine();
  settings_.Write(engine.store());
  engine.audio().SetMix(settings_.Mix());
  Refresh();
  // The old flash ends before the colour is read: on a second press of the same label within
  // `flashSeconds`, reading first would save `flashColor` as its resting colour.
  if (flashed_) flashed_->color = restColor_;
  flashed_ = &flashed;
  flashLeft_ = flashSeconds;
  restColor_ = flashed_->color;
  flashed_->color = flashColor;
}

void LanguageSwitch::Operations(OperationTable<LanguageSwitch>& ops) {
  ops.Add("Next", &LanguageSwitch::Next);
}

void LanguageSwitch::Next() {
  Engine& engine = scene().engine();
  const std::vector<std::string> languages = engine.texts().languages();
  const auto shown = std::find(languages.begin(), languages.end(), engine.texts().language());
  // With three languages and the last one shown, this gives 3, and 3 % 3 wraps to the first. A
  // language not in the list also leads to the first; the list must hold at least one.
  const size_t next = shown == languages.end() ? 0 : static_cast<size_t>(shown - languages.begin() + 1);
  ChooseLanguage(engine, languages[next % languages.size()]);
}

// Sets texts and sprites but no label colours, so a redraw does not cut a flash short.
void SoundSettings::Refresh() {
  soundValue->text = std::to_string(settings_.soundVolume);
  musicValue->text = std::to_string(settings_.musicVolume);
  muteLabel->text = settings_.mute ? N_("Без звука: да") : N_("Без звука: нет");
  muteBack->sprite = settings_.mute ? onSprite : offSprite;
  countdownLabel->text = settings_.resumeCountdown ? N_("Отсчёт 3-2-1: вкл") : N_("Отсчёт 3-2-1: выкл");
  countdownBack->sprite = settings_.resumeCountdown ? onSprite : offSprite;
}

}  // namespace meme
