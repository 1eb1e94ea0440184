// A tiny sfxr-style synthesiser: the game's sound effects are made from a handful of numbers at start-up
// instead of being shipped as recorded files.
//
// A clip is a list of tones played one after another. Each tone sweeps its pitch exponentially from
// `startHz` to `endHz` (equal musical steps per unit of time, so a sweep over an octave sounds even),
// is shaped by a linear attack/release envelope and can be blended with white noise.
//
// Synthesis never fails: every parameter is brought into a sane range first (see the limits below), so a
// typo in a sound file can make an odd noise but not a crash, a NaN or a gigabyte buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace meme {

// The rate the game synthesises its effects at; SDL_mixer converts to the device's rate on load.
inline constexpr int kSfxSampleRate = 22050;

// Limits every parameter is clamped to (values that are not finite fall back to the default).
inline constexpr float kMinHz = 1.f;
inline constexpr float kMaxHz = 20000.f;           // also never above half the sample rate
inline constexpr float kMaxSegmentSeconds = 10.f;  // longest tone, and longest gap
inline constexpr float kMaxClipSeconds = 30.f;     // a whole clip is cut here
inline constexpr float kMinRampSeconds = 0.001f;   // shortest attack/release: a hard edge clicks
inline constexpr float kMaxVibratoDepthHz = 2000.f;
inline constexpr float kMaxVibratoRateHz = 100.f;
inline constexpr float kMinGainDb = -60.f;
inline constexpr float kMaxGainDb = 12.f;
inline constexpr int kMinSampleRate = 8000;
inline constexpr int kMaxSampleRate = 192000;

enum class Wave { Square, Sine, Triangle, Saw, Noise };

// One tone. A tone with volume 0 is a rest (useful to pad loops to an even rhythm).
struct SoundSegment {
  Wave wave = Wave::Square;
  // Pitch at the start and at the end; exponential sweep in between. For Noise this is how often a
  // new random value is drawn (twice per cycle): low values rumble, high values hiss.
  float startHz = 440.f;
  float endHz = 440.f;
  float duration = 0.1f;  // seconds; <= 0 means the tone is left out (and takes no gap)
  float volume = 1.f;     // 0..1
  // Linear fade in/out in seconds, each at least kMinRampSeconds; shortened together if they don't
  // fit in the tone. The first and the last sample of every tone are exactly zero.
  float attack = 0.002f;
  float release = 0.02f;
  float dutyCycle = 0.5f;  // Square only: fraction of the cycle spent high, 0.01..0.99
  // 0..1: blend of white noise over the tone (0 = pure tone, 1 = pure noise). A blend rather than a
  // sum so that the peak stays at `volume`.
  float noiseMix = 0.f;
  float vibratoDepthHz = 0.f;  // pitch wobble around the swept pitch
  float vibratoRateHz = 0.f;
};

struct SoundSpec {
  std::vector<SoundSegment> segments;
  float gap = 0.f;      // seconds of silence between consecutive tones (not after the last one)
  float gainDb = -6.f;  // whole-clip gain; effects keep 6 dB of headroom for mixing
};

// A music loop: tracks (voices) that play at once, each a row of equal steps. A step holds a note
// ("C5", "F#4", "Bb3"), "x" (the track's own pitch: drums), "-" (the note before it goes on) or "."
// (a rest); "|" between steps only helps the eye. A track shorter than the loop repeats, so it must
// divide the loop's steps evenly. Every note ends within the loop, so the last sample meets the
// first: the loop plays round without a seam.
struct MusicTrack {
  SoundSegment voice;        // wave, volume, ramps, duty, noise and vibrato of every note
  float sweep = 1.f;         // end pitch / start pitch of every note (a kick drum falls)
  float noteSeconds = 0.f;   // > 0: notes are cut to this length (short plucks and hits)
  std::vector<float> steps;  // Hz per step; 0 a rest, -1 a held step
};

inline constexpr float kMaxMusicSeconds = 60.f;

struct MusicSpec {
  float bpm = 120.f;
  int beatsPerBar = 4;
  int stepsPerBeat = 2;
  int bars = 8;
  float gainDb = -12.f;  // music sits well under the effects
  std::vector<MusicTrack> tracks;

  int loopSteps() const { return beatsPerBar * stepsPerBeat * bars; }
  float loopSeconds() const;
};

// The pitch of a note name such as "A4" (440 Hz), "C#5" or "Eb3"; nullopt for anything else.
[[nodiscard]] std::optional<float> NoteHz(std::string_view note);

// Mono 16-bit PCM at `sampleRate` (clamped to kMinSampleRate..kMaxSampleRate; <= 0 gives nothing).
// The same sound, rate and seed always give the same samples. No tones give an empty buffer.
std::vector<int16_t> Synthesize(const SoundSpec& sound, int sampleRate, uint32_t seed = 1);

// A canonical RIFF/WAVE file (44-byte header, PCM, mono, 16-bit little-endian) in memory, ready for
// Mix_LoadWAV_RW(SDL_RWFromConstMem(...)). The rate is clamped like Synthesize's.
// The whole loop, exactly loopSeconds() long (cut at kMaxMusicSeconds), tracks mixed.
std::vector<int16_t> SynthesizeMusic(const MusicSpec& music, int sampleRate, uint32_t seed = 1);

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace meme
