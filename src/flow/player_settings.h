// The player's own settings, kept in the progress store under keys of their own: the volume of the
// effects and of the music in percent (steps of 10), the mute over both, and the 3-2-1 countdown
// before a paused run goes on. A key that is missing, or holds text or a number out of range, reads
// as the default: full effects, music at 60 %, sound on, countdown on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio.h"

namespace meme {

class Engine;
class ProgressStore;
class Translations;

struct PlayerSettings {
  static constexpr int32_t kVolumeStep = 10;
  static constexpr int32_t kMaxVolume = 100;

  int32_t soundVolume = 100;
  int32_t musicVolume = 60;
  bool mute = false;
  bool resumeCountdown = true;

  static PlayerSettings Read(const ProgressStore& store);
  void Write(ProgressStore& store) const;
  AudioMix Mix() const;
  // One step up or down, held to 0..kMaxVolume.
  static int32_t Stepped(int32_t volume, int32_t steps);
};

// Reads the settings and sets the engine's sound to them (at start-up and after every change).
PlayerSettings ApplyPlayerSettings(Engine& engine);

// The language a game starts in: `asked` (the command line's) when given, else the player's choice
// kept in the store, else the first of the device's languages that the game has, else Russian. A
// language the game has no catalogue for is passed over wherever it comes from.
std::string StartLanguage(std::string_view asked, const ProgressStore& store,
                          const std::vector<std::string>& deviceLanguages, const Translations& texts);
// The player's choice in the settings: shown at once and kept in the store. False, with nothing
// changed, for a language the game has no catalogue for.
bool ChooseLanguage(Engine& engine, std::string_view language);

}  // namespace meme
