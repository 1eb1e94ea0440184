/*
 * Moves the player's settings between the progress store and the sound, and settles which language
 * the game shows. Reading checks each key by itself, so one bad value does not cost the others,
 * while writing stores the fields unchecked. ApplyPlayerSettings works from the store, so a
 * changed setting has to be written before that call to be heard.
 */
#include "flow/player_settings.h"

#include <algorithm>

#include "engine/engine.h"
#include "progress/keys.h"

namespace meme {

namespace {

int32_t ReadInt(const ProgressStore& store, std::string_view key, int32_t lo, int32_t hi, int32_t fallback) {
  const auto value = store.Find(key);
  // A value of another type gives a null pointer here and so takes the fallback, just as a missing
  // key does.
  const int32_t* number = value ? std::get_if<int32_t>(&*value) : nullptr;
  return number && *number >= lo && *number <= hi ? *number : fallback;
}

}  // namespace

PlayerSettings PlayerSettings::Read(const ProgressStore& store) {
  const PlayerSettings defaults;
  PlayerSettings s;
  s.soundVolume = ReadInt(store, progress::kVolumeSound, 0, kMaxVolume, defaults.soundVolume);
  s.musicVolume = ReadInt(store, progress::kVolumeMusic, 0, kMaxVolume, defaults.musicVolume);
  // With the range 0 to 1, a stored 2 reads as the default, not as true.
  s.mute = ReadInt(store, progress::kMute, 0, 1, defaults.mute ? 1 : 0) == 1;
  s.resumeCountdown = ReadInt(store, progress::kResumeCountdown, 0, 1, defaults.resumeCountdown ? 1 : 0) == 1;
  return s;
}

void PlayerSettings::Write(ProgressStore& store) const {
  store.SetInt(progress::kVolumeSound, soundVolume);
  store.SetInt(progress::kVolumeMusic, musicVolume);
  store.SetInt(progress::kMute, mute ? 1 : 0);
  store.SetInt(progress::kResumeCountdown, resumeCountdown ? 1 : 0);
}

AudioMix PlayerSettings::Mix() const {
  // The cast comes before the division to keep the fraction: 60 gives 0.6, where integer division
  // would give 0.
  return {static_cast<float>(soundVolume) / kMaxVolume, static_cast<float>(musicVolume) / kMaxVolume, mute};
}

int32_t PlayerSettings::Stepped(int32_t volume, int32_t steps) {
  // Negative steps turn the volume down: 60 with -1 gives 50, while 100 with 1 is held at 100.
  return std::clamp(volume + steps * kVolumeStep, 0, kMaxVolume);
}

PlayerSettings ApplyPlayerSettings(Engine& engine) {
  const PlayerSettings settings = PlayerSettings::Read(engine.store());
  engine.audio().SetMix(settings.Mix());
  return settings;
}

std::string StartLanguage(std::string_view asked, const ProgressStore& store,
                          const std::vector<std::string>& deviceLanguages, const Translations& texts) {
  if (texts.Has(asked)) return std::string(asked);
  const auto stored = store.Find(progress::kLanguage);
  const std::string* chosen = stored ? std::get_if<std::string>(&*stored) : nullptr;
  if (chosen && texts.Has(*chosen)) return *chosen;
  return LanguageFor(deviceLanguages, texts);
}

bool ChooseLanguage(Engine& engine, std::string_view language) {
  if (!engine.SetLanguage(language)) return false;
  engine.store().SetString(progress::kLanguage, std::string(language));
  return true;
}

}  // namespace meme
