/*
 * Turns the sounds JSON into validated clip and music specs for the synthesizer. Parse walks the
 * document: clips first, down through their segments, then the loops, their tracks and each
 * track's text of steps. The small readers share one convention: an absent optional field keeps
 * its default, and a bad one writes a message through Place and returns false, which the callers
 * pass straight up, so the first problem ends parsing and no partial library is returned. A Place
 * carries the path so far, letting a message name the exact element. Afterwards the library is
 * only looked up by name.
 */
#include "audio/sound_library.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

namespace meme {

namespace {

using nlohmann::json;

// Matching is exact, case included. ReadWave's error text repeats these names, so a new wave has
// to be added there too.
constexpr std::array<std::pair<std::string_view, Wave>, 5> kWaves{{
    {"square", Wave::Square},
    {"sine", Wave::Sine},
    {"triangle", Wave::Triangle},
    {"saw", Wave::Saw},
    {"noise", Wave::Noise},
}};

// Where a field lives, e.g. `clip "coin", segments[1].`; errors are this prefix + field + message.
struct Place {
  std::string prefix;
  std::string& error;

  // An empty field blames the place itself: `clip "coin", segments[1]: ...`.
  bool Fail(std::string_view field, std::string_view message) const {
    std::string path = prefix + std::string(field);
    // With no field name to follow, the trailing separators go: the prefix clip "coin",
    // segments[1]. loses its dot, and clip "coin", loses its comma and space.
    if (field.empty()) path.erase(path.find_last_not_of(", .") + 1);
    error = path + ": " + std::string(message);
    return false;
  }
};

// hi is always allowed; lo is too unless loExcluded, as for a duration, which must be above 0.
struct Range {
  float lo;
  float hi;
  bool loExcluded = false;
};

std::string Number(float v) {
  char text[32];
  // %g prints a bound as 10 or 0.01, where std::to_string would give 10.000000.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

template <size_t N>
bool OnlyKnownFields(const json& obj, const std::array<std::string_view, N>& known, const Place& at) {
  for (const auto& [key, value] : obj.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) return at.Fail(key, "unknown field");
  }
  return true;
}

// Leaves `out` as it is when the field is absent: the default stays.
bool ReadNumber(const json& obj, std::string_view key, Range range, const Place& at, float& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_number()) return at.Fail(key, "expected a number, got " + it->dump());
  // Checked as a double: 1e300 must be reported, not squeezed into a float.
  const double v = it->get<double>();
  // The float bounds widen to double here: 0.99f is about 0.99000001, and 0.01f a hair under 0.01,
  // so both limits as written in the file pass.
  const bool below = range.loExcluded ? v <= range.lo : v < range.lo;
  if (below || v > range.hi || !std::isfinite(v)) {
    const char* open = range.loExcluded ? "(" : "[";
    return at.Fail(
        key, it->dump() + " is out of range " + open + Number(range.lo) + ", " + Number(range.hi) + "]");
  }
  out = static_cast<float>(v);
  return true;
}

bool ReadWave(const json& obj, const Place& at, Wave& out) {
  const auto it = obj.find("wave");
  if (it == obj.end()) return true;
  if (!it->is_string()) return at.Fail("wave", "expected a wave name, got " + it->dump());
  const auto& name = it->get_ref<const std::string&>();
  for (const auto& [waveName, wave] : kWaves) {
    if (name == waveName) {
      out = wave;
      return true;
    }
  }
  return at.Fail("wave", "unknown wave \"" + name + "\" (square, sine, triangle, saw, noise)");
}

bool ParseSegment(const json& obj, const Place& at, SoundSegment& seg) {
  static constexpr std::array<std::string_view, 11> kFields{
      "wave",    "startHz",   "endHz",    "duration",       "volume",       "attack",
      "release", "dutyCycle", "noiseMix", "vibratoDepthHz", "vibratoRateHz"};
  if (!obj.is_object()) return at.Fail("", "expected an object, got " + obj.dump());
  // Unknown fields are looked for before missing ones, so a misspelt duration is reported as the
  // typo it is.
  if (!OnlyKnownFields(obj, kFields, at) || !ReadWave(obj, at, seg.wave)) return false;
  // ReadNumber accepts an absent field, so a required one needs its own check.
  if (!obj.contains("duration")) return at.Fail("duration", "missing (seconds, required)");

  const Range hz{kMinHz, kMaxHz};
  const Range seconds{0.f, kMaxSegmentSeconds};
  const bool ok = ReadNumber(obj, "startHz", hz, at, seg.startHz) &&
                  ReadNumber(obj, "duration", {0.f, kMaxSegmentSeconds, true}, at, seg.duration) &&
                  ReadNumber(obj, "volume", {0.f, 1.f}, at, seg.volume) &&
                  ReadNumber(obj, "attack", seconds, at, seg.attack) &&
                  ReadNumber(obj, "release", seconds, at, seg.release) &&
                  ReadNumber(obj, "dutyCycle", {0.01f, 0.99f}, at, seg.dutyCycle) &&
                  ReadNumber(obj, "noiseMix", {0.f, 1.f}, at, seg.noiseMix) &&
                  ReadNumber(obj, "vibratoDepthHz", {0.f, kMaxVibratoDepthHz}, at, seg.vibratoDepthHz) &&
                  ReadNumber(obj, "vibratoRateHz", {0.f, kMaxVibratoRateHz}, at, seg.vibratoRateHz);
  // A steady tone needs only startHz.
  seg.endHz = seg.startHz;
  // endHz comes last because its default is the startHz just read: 988 alone gives a steady 988.
  return ok && ReadNumber(obj, "endHz", hz, at, seg.endHz);
}

bool ParseClip(const std::string& name, const json& obj, std::string& error, SoundSpec& sound) {
  static constexpr std::array<std::string_view, 3> kFields{"segments", "gap", "gainDb"};
  const Place at{"clip \"" + name + "\", ", error};
  if (!obj.is_object()) return at.Fail("", "expected an object, got " + obj.dump());
  if (!OnlyKnownFields(obj, kFields, at) ||
      !ReadNumber(obj, "gap", {0.f, kMaxSegmentSeconds}, at, sound.gap) ||
      !ReadNumber(obj, "gainDb", {kMinGainDb, kMaxGainDb}, at, sound.gainDb)) {
    return false;
  }
  const auto it = obj.find("segments");
  if (it == obj.end()) return at.Fail("segments", "missing (a list of tones, required)");
  if (!it->is_array() || it->empty()) return at.Fail("segments", "expected a non-empty array");
  for (size_t i = 0; i < it->size(); ++i) {
    const Place segAt{at.prefix + "segments[" + std::to_string(i) + "].", error};
    SoundSegment seg;
    if (!ParseSegment((*it)[i], segAt, seg)) return false;
    sound.segments.push_back(seg);
  }
  return true;
}

// "C5 - E5 . | x": one step a word, "|" skipped; "x" is the track's own pitch.
bool ParseSteps(const json& obj, float ownHz, const Place& at, std::vector<float>& steps) {
  const auto it = obj.find("notes");
  if (it == obj.end()) return at.Fail("notes", "missing (the steps, required)");
  if (!it->is_string()) return at.Fail("notes", "expected a text of steps, got " + it->dump());
  const std::string& text = it->get_ref<const std::string&>();
  // Only spaces separate words; a tab or line break would become part of a word and be refused as
  // a note.
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = text.find_first_not_of(' ', pos);
    if (start == std::string::npos) break;
    const size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = std::string_view(text).substr(start, end - start);
    pos = end;
    if (word == "|") continue;
    // A hold lengthens the note before it, and the first step has none; notes are not carried over
    // the loop's seam.
    if (word == "-" && steps.empty()) return at.Fail("notes", "the first step cannot hold a note");
    if (word == "-" || word == ".") {
      // SynthesizeMusic reads these signs: above 0 starts a note, below 0 extends it and 0 is
      // silence. "C5 - E5 ." becomes 523.25, -1, 659.26, 0: a C5 of two steps, an E5 of one and a
      // rest.
      steps.push_back(word == "-" ? -1.f : 0.f);
    } else if (word == "x") {
      steps.push_back(ownHz);
    } else if (const auto hz = NoteHz(word)) {
      steps.push_back(*hz);
    } else {
      return at.Fail("notes", "step " + std::to_string(steps.size() + 1) + " \"" + std::string(word) +
                                  "\" is not a note (C4, F#5, Bb3), x, - or .");
    }
  }
  if (steps.empty()) return at.Fail("notes", "no steps");
  return true;
}

bool ParseTrack(const json& obj, int loopSteps, const Place& at, MusicTrack& track) {
  static constexpr std::array<std::string_view, 12> kFields{
      "wave",           "volume",        "attack", "release",     "dutyCycle", "noiseMix",
      "vibratoDepthHz", "vibratoRateHz", "sweep",  "noteSeconds", "hz",        "notes"};
  if (!obj.is_object()) return at.Fail("", "expected an object, got " + obj.dump());
  // The voice's pitches and duration are not fields of a track; SynthesizeMusic sets them for each
  // note.
  SoundSegment& v = track.voice;
  float ownHz = 440.f;
  const Range seconds{0.f, kMaxSegmentSeconds};
  // hz has to be read before ParseSteps, which copies its value into the steps written x.
  if (!OnlyKnownFields(obj, kFields, at) || !ReadWave(obj, at, v.wave) ||
      !ReadNumber(obj, "volume", {0.f, 1.f}, at, v.volume) ||
      !ReadNumber(obj, "attack", seconds, at, v.attack) ||
      !ReadNumber(obj, "release", seconds, at, v.release) ||
      !ReadNumber(obj, "dutyCycle", {0.01f, 0.99f}, at, v.dutyCycle) ||
      !ReadNumber(obj, "noiseMix", {0.f, 1.f}, at, v.noiseMix) ||
      !ReadNumber(obj, "vibratoDepthHz", {0.f, kMaxVibratoDepthHz}, at, v.vibratoDepthHz) ||
      !ReadNumber(obj, "vibratoRateHz", {0.f, kMaxVibratoRateHz}, at, v.vibratoRateHz) ||
      !ReadNumber(obj, "sweep", {0.01f, 100.f}, at, track.sweep) ||
      !ReadNumber(obj, "noteSeconds", seconds, at, track.noteSeconds) ||
      !ReadNumber(obj, "hz", {kMinHz, kMaxHz}, at, ownHz) || !ParseSteps(obj, ownHz, at, track.steps)) {
    return false;
  }
  // The synthesizer repeats a short pattern by taking the step modulo its length. In a loop of 64
  // steps, 16 fit four times, while 12 would break off midway and are refused. ParseSteps has
  // ensured at least one step, so the division is defined.
  if (loopSteps % static_cast<int>(track.steps.size()) != 0)
    return at.Fail("notes", std::to_string(track.steps.size()) + " steps do not divide the loop's " +
                                std::to_string(loopSteps));
  return true;
}

bool ReadWhole(const json& obj, std::string_view key, int lo, int hi, const Place& at, int& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return true;
  // A float such as 4.0 is refused too. Comparing at 64 bits before narrowing keeps 4294967300
  // from wrapping round to 4.
  if (!it->is_number_integer() || it->get<int64_t>() < lo || it->get<int64_t>() > hi)
    return at.Fail(key, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                            ", got " + it->dump());
  out = it->get<int>();
  return true;
}

bool ParseMusic(const std::string& name, const json& obj, std::string& error, MusicSpec& music) {
  static constexpr std::array<std::string_view, 6> kFields{"bpm",  "beatsPerBar", "stepsPerBeat",
                                                           "bars", "gainDb",      "tracks"};
  const Place at{"music \"" + name + "\", ", error};
  if (!obj.is_object()) return at.Fail("", "expected an object, got " + obj.dump());
  // Timing is read ahead of the tracks, since the loop's length and step count below depend on it.
  if (!OnlyKnownFields(obj, kFields, at) || !ReadNumber(obj, "bpm", {30.f, 300.f}, at, music.bpm) ||
      !ReadWhole(obj, "beatsPerBar", 1, 16, at, music.beatsPerBar) ||
      !ReadWhole(obj, "stepsPerBeat", 1, 8, at, music.stepsPerBeat) ||
      !ReadWhole(obj, "bars", 1, 64, at, music.bars) ||
      !ReadNumber(obj, "gainDb", {kMinGainDb, kMaxGainDb}, at, music.gainDb)) {
    return false;
  }
  // The fields multiply: 8 bars of 4 beats at 120 bpm last 16 s, but 64 bars of 16 beats at 30 bpm
  // last 2048 s. The message names bars whichever field is to blame.
  if (music.loopSeconds() > kMaxMusicSeconds)
    return at.Fail("bars", "the loop is longer than " + Number(kMaxMusicSeconds) + " s");
  const auto it = obj.find("tracks");
  if (it == obj.end()) return at.Fail("tracks", "missing (a list of voices, required)");
  if (!it->is_array() || it->empty()) return at.Fail("tracks", "expected a non-empty array");
  for (size_t i = 0; i < it->size(); ++i) {
    MusicTrack track;
    if (!ParseTrack((*it)[i], music.loopSteps(), {at.prefix + "tracks[" + std::to_string(i) + "].", error},
                    track))
      return false;
    music.tracks.push_back(std::move(track));
  }
  return true;
}

}  // namespace

std::optional<SoundLibrary> SoundLibrary::Parse(std::string_view jsonText, std::string& error) {
  json doc;
  try {
    doc = json::parse(jsonText);
  } catch (const json::parse_error& e) {
    error = std::string("sounds: not valid JSON: ") + e.what();
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "sounds: expected an object of clips, got " + std::string(doc.type_name());
    return std::nullopt;
  }
  SoundLibrary library;
  for (const auto& [name, clip] : doc.items()) {
    // The section's own name is taken, so no clip can be called music.
    if (name == kMusicSection) continue;
    SoundSpec sound;
    if (!ParseClip(name, clip, error, sound)) return std::nullopt;
    library.clips_.emplace(name, std::move(sound));
  }
  // Loops wait until all clips are in, so the name check below works whatever the file's order.
  if (const auto music = doc.find(kMusicSection); music != doc.end()) {
    if (!music->is_object()) {
      error = "sounds: \"music\" expected an object of loops, got " + music->dump();
      return std::nullopt;
    }
    for (const auto& [name, loop] : music->items()) {
      MusicSpec spec;
      // AudioSystem keeps the encoded bytes of clips and loops in one map by name, so a shared
      // name would let one overwrite the other's.
      if (library.clips_.count(name)) {
        error = "music \"" + name + "\": the name is a sound's already";
        return std::nullopt;
      }
      if (!ParseMusic(name, loop, error, spec)) return std::nullopt;
      library.music_.emplace(name, std::move(spec));
    }
  }
  // A message left by an earlier call must not look like a failure of this one.
  error.clear();
  return library;
}

const SoundSpec* SoundLibrary::Find(std::string_view name) const {
  const auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

const MusicSpec* SoundLibrary::FindMusic(std::string_view name) const {
  const auto it = music_.find(name);
  return it == music_.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(clips_.size());
  // The map iterates in key order, which gives the sorted list; loops are left out.
  for (const auto& [name, sound] : clips_) names.push_back(name);
  return names;
}

}  // namespace meme
