// The game's sound effects as data: a JSON document (assets/sounds.json) that maps clip names to synth
// parameters. Parsing is strict, so a typo in the file is reported instead of quietly playing a default:
//
//   { "coin": { "gainDb": -6, "gap": 0,
//               "segments": [ { "wave": "sine", "startHz": 988, "duration": 0.06 }, ... ] } }
//
// Clip fields: "segments" (required, non-empty array), "gap" (s, default 0, 0..10),
// "gainDb" (default -6, -60..12).
// Segment fields, all optional except "duration":
//   "wave"            "square" | "sine" | "triangle" | "saw" | "noise"   default "square"
//   "startHz"         1..20000                                           default 440
//   "endHz"           1..20000                                           default = startHz
//   "duration"        seconds, above 0 and at most 10                    required
//   "volume"          0..1                                               default 1
//   "attack"          seconds, 0..10                                     default 0.002
//   "release"         seconds, 0..10                                     default 0.02
//   "dutyCycle"       0.01..0.99                                         default 0.5
//   "noiseMix"        0..1                                               default 0
//   "vibratoDepthHz"  0..2000                                            default 0
//   "vibratoRateHz"   0..100                                             default 0
// Any other field, a wrong type or a value out of range is an error that names the clip and the field.
//
// Beside the clips, "music" holds the music loops (see MusicSpec in synth.h), by name:
//
//   "music": { "music_menu": { "bpm": 132, "beatsPerBar": 4, "stepsPerBeat": 2, "bars": 8, "gainDb": -14,
//              "tracks": [ { "wave": "square", "dutyCycle": 0.25, "notes": "C5 - E5 G5 | ..." }, ... ] } }
//
// Loop fields: "bpm" (30..300, default 120), "beatsPerBar" (1..16, default 4), "stepsPerBeat"
// (1..8, default 2), "bars" (1..64, default 8; the loop at most kMaxMusicSeconds), "gainDb" (default
// -12), "tracks" (required, non-empty). Track fields: "notes" (required: the steps, whose count
// divides the loop's), the segment fields "wave", "volume", "attack", "release", "dutyCycle",
// "noiseMix", "vibratoDepthHz", "vibratoRateHz", and "sweep" (end / start pitch of each note,
// 0.01..100, default 1), "noteSeconds" (> 0 cuts each note to it), "hz" (the pitch of "x", default
// 440). A loop's name is not a clip's.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/synth.h"

namespace meme {

class SoundLibrary {
 public:
  // The library, or nullopt with `error` set to one line such as
  //   clip "coin", segments[1].wave: unknown wave "sqare" (square, sine, triangle, saw, noise)
  [[nodiscard]] static std::optional<SoundLibrary> Parse(std::string_view jsonText, std::string& error);

  // The clip called `name`, or nullptr; the pointer lives as long as the library.
  const SoundSpec* Find(std::string_view name) const;
  // The music loop called `name`, or nullptr.
  const MusicSpec* FindMusic(std::string_view name) const;
  // Every clip name, sorted.
  std::vector<std::string> Names() const;

  static constexpr std::string_view kMusicSection = "music";

 private:
  std::map<std::string, SoundSpec, std::less<>> clips_;
  std::map<std::string, MusicSpec, std::less<>> music_;
};

}  // namespace meme
