#include "audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace meme {

namespace {

// xorshift32: tiny, fast and the same on every platform, unlike std:: distributions.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

  // White noise in [-1, 1).
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.f;
  }

 private:
  uint32_t state_;
};

float Clamp(float v, float lo, float hi, float fallback) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

int ClampRate(int sampleRate) { return std::clamp(sampleRate, kMinSampleRate, kMaxSampleRate); }

size_t SecondsToSamples(float seconds, int rate) {
  return static_cast<size_t>(std::lround(static_cast<double>(seconds) * rate));
}

// The segment with every field inside its documented range.
SoundSegment Sanitized(const SoundSegment& in, int rate) {
  const SoundSegment def;
  const float topHz = std::min(kMaxHz, static_cast<float>(rate) * 0.5f);
  SoundSegment s = in;
  s.startHz = Clamp(in.startHz, kMinHz, topHz, def.startHz);
  s.endHz = Clamp(in.endHz, kMinHz, topHz, s.startHz);
  s.duration = Clamp(in.duration, 0.f, kMaxSegmentSeconds, 0.f);
  s.volume = Clamp(in.volume, 0.f, 1.f, def.volume);
  s.attack = Clamp(in.attack, kMinRampSeconds, kMaxSegmentSeconds, def.attack);
  s.release = Clamp(in.release, kMinRampSeconds, kMaxSegmentSeconds, def.release);
  s.dutyCycle = Clamp(in.dutyCycle, 0.01f, 0.99f, def.dutyCycle);
  s.noiseMix = Clamp(in.noiseMix, 0.f, 1.f, def.noiseMix);
  s.vibratoDepthHz = Clamp(in.vibratoDepthHz, 0.f, kMaxVibratoDepthHz, 0.f);
  s.vibratoRateHz = Clamp(in.vibratoRateHz, 0.f, kMaxVibratoRateHz, 0.f);
  return s;
}

// One cycle of the periodic waves, phase in [0, 1). Sine and triangle start at zero going up.
float Oscillator(Wave wave, double phase, float duty) {
  const auto p = static_cast<float>(phase);
  switch (wave) {
    case Wave::Square:
      return p < duty ? 1.f : -1.f;
    case Wave::Sine:
      return std::sin(2.f * std::numbers::pi_v<float> * p);
    case Wave::Triangle:
      return p < 0.25f ? 4.f * p : p < 0.75f ? 2.f - 4.f * p : 4.f * p - 4.f;
    case Wave::Saw:
      return 2.f * p - 1.f;
    case Wave::Noise:
      break;  // handled by the caller: it needs the random state
  }
  return 0.f;
}

// Envelope gain for sample i of n, ramps given in samples; 0 at the first and the last sample.
float Envelope(size_t i, size_t n, double attack, double release) {
  const double up = static_cast<double>(i) / attack;
  const double down = static_cast<double>(n - 1 - i) / release;
  return static_cast<float>(std::min({1.0, up, down}));
}

struct Ramps {
  double attack;  // in samples
  double release;
};

// Ramps of at least one sample; when they overlap in a short tone, both shrink in proportion.
Ramps FitRamps(const SoundSegment& s, size_t n, int rate) {
  Ramps r{std::max(1.0, static_cast<double>(s.attack) * rate),
          std::max(1.0, static_cast<double>(s.release) * rate)};
  if (r.attack + r.release > static_cast<double>(n)) {
    const double k = std::max(2.0, static_cast<double>(n)) / (r.attack + r.release);
    r = {std::max(1.0, r.attack * k), std::max(1.0, r.release * k)};
  }
  return r;
}

// Appends `n` samples (in -1..1, before the clip gain) of one sanitised tone.
void RenderSegment(const SoundSegment& s, size_t n, int rate, NoiseSource& noise, std::vector<float>& out) {
  const Ramps ramps = FitRamps(s, n, rate);
  const double topHz = std::min(kMaxHz, static_cast<float>(rate) * 0.5f);
  const double sweep = std::log(static_cast<double>(s.endHz) / s.startHz);
  double phase = 0.0;
  double vibratoPhase = 0.0;
  float held = noise.Next();
  for (size_t i = 0; i < n; ++i) {
    const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    double hz = s.startHz * std::exp(sweep * t);
    hz += s.vibratoDepthHz * std::sin(2.0 * std::numbers::pi * vibratoPhase);
    hz = std::clamp(hz, static_cast<double>(kMinHz), topHz);
    phase += hz / rate;
    vibratoPhase += static_cast<double>(s.vibratoRateHz) / rate;
    vibratoPhase -= std::floor(vibratoPhase);

    float tone;
    if (s.wave == Wave::Noise) {
      // Sample-and-hold: a new value every half cycle (hz never exceeds half the rate, so phase < 1).
      if (phase >= 0.5) {
        held = noise.Next();
        phase -= 0.5;
      }
      tone = held;
    } else {
      phase -= std::floor(phase);
      tone = Oscillator(s.wave, phase, s.dutyCycle);
    }

    const float mixed = s.noiseMix > 0.f ? tone + s.noiseMix * (noise.Next() - tone) : tone;
    out.push_back(mixed * s.volume * Envelope(i, n, ramps.attack, ramps.release));
  }
}

void AppendLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int b = 0; b < bytes; ++b) out.push_back(static_cast<uint8_t>(value >> (8 * b)));
}

// The clip gain, then 16 bits; loud sums are clipped, never wrapped.
std::vector<int16_t> ToPcm(const std::vector<float>& mix, float gainDb) {
  const float gain = std::pow(10.f, Clamp(gainDb, kMinGainDb, kMaxGainDb, -6.f) / 20.f);
  std::vector<int16_t> pcm;
  pcm.reserve(mix.size());
  for (float v : mix) {
    const float scaled = std::clamp(v * gain, -1.f, 1.f);
    pcm.push_back(static_cast<int16_t>(std::lround(scaled * 32767.f)));
  }
  return pcm;
}

}  // namespace

std::vector<int16_t> Synthesize(const SoundSpec& sound, int sampleRate, uint32_t seed) {
  if (sampleRate <= 0) return {};
  const int rate = ClampRate(sampleRate);
  const size_t limit = SecondsToSamples(kMaxClipSeconds, rate);
  const size_t gap = SecondsToSamples(Clamp(sound.gap, 0.f, kMaxSegmentSeconds, 0.f), rate);
  NoiseSource noise(seed);

  std::vector<float> mix;
  bool first = true;
  for (const SoundSegment& raw : sound.segments) {
    const SoundSegment s = Sanitized(raw, rate);
    const size_t wanted = SecondsToSamples(s.duration, rate);
    if (wanted == 0) continue;
    if (!first) mix.resize(std::min(limit, mix.size() + gap), 0.f);
    first = false;
    // Cut at the clip limit, but through the envelope so that even a cut tone fades out.
    const size_t n = std::min(wanted, limit - mix.size());
    if (n == 0) break;
    RenderSegment(s, n, rate, noise, mix);
  }

  return ToPcm(mix, sound.gainDb);
}

float MusicSpec::loopSeconds() const {
  return 60.f / Clamp(bpm, 30.f, 300.f, 120.f) * static_cast<float>(std::clamp(beatsPerBar, 1, 16)) *
         static_cast<float>(std::clamp(bars, 1, 64));
}

std::optional<float> NoteHz(std::string_view note) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note.size() > 3 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
  int semitone = kSemitone[note[0] - 'A'];
  size_t at = 1;
  if (note[at] == '#' || note[at] == 'b') semitone += note[at++] == '#' ? 1 : -1;
  if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') return std::nullopt;
  const int midi = 12 * (note[at] - '0' + 1) + semitone;
  return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

std::vector<int16_t> SynthesizeMusic(const MusicSpec& music, int sampleRate, uint32_t seed) {
  if (sampleRate <= 0) return {};
  const int rate = ClampRate(sampleRate);
  const int steps = std::clamp(music.beatsPerBar, 1, 16) * std::clamp(music.stepsPerBeat, 1, 8) *
                    std::clamp(music.bars, 1, 64);
  // Step edges from the whole loop's length, so that rounding never drifts over the bars.
  const double loopSamples = static_cast<double>(music.loopSeconds()) * rate;
  const size_t total =
      std::min(SecondsToSamples(kMaxMusicSeconds, rate), static_cast<size_t>(std::lround(loopSamples)));
  const auto edge = [&](int step) {
    return std::min(total, static_cast<size_t>(std::lround(loopSamples * step / steps)));
  };
  std::vector<float> mix(total, 0.f);
  std::vector<float> note;
  for (size_t t = 0; t < music.tracks.size(); ++t) {
    const MusicTrack& track = music.tracks[t];
    if (track.steps.empty()) continue;
    NoiseSource noise(seed + static_cast<uint32_t>(t) * 7919u);
    const auto at = [&](int step) { return track.steps[static_cast<size_t>(step) % track.steps.size()]; };
    for (int i = 0; i < steps; ++i) {
      if (at(i) <= 0.f) continue;
      int end = i + 1;
      while (end < steps && at(end) < 0.f) ++end;
      size_t n = edge(end) - edge(i);
      if (track.noteSeconds > 0.f) n = std::min(n, SecondsToSamples(track.noteSeconds, rate));
      if (n < 2) continue;
      SoundSegment voice = track.voice;
      voice.startHz = at(i);
      voice.endHz = at(i) * Clamp(track.sweep, 0.01f, 100.f, 1.f);
      voice.duration = static_cast<float>(n) / static_cast<float>(rate);
      note.clear();
      RenderSegment(Sanitized(voice, rate), n, rate, noise, note);
      for (size_t k = 0; k < note.size(); ++k) mix[edge(i) + k] += note[k];
    }
  }
  return ToPcm(mix, music.gainDb);
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate) {
  const auto rate = static_cast<uint32_t>(ClampRate(sampleRate));
  const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  std::vector<uint8_t> wav;
  wav.reserve(44 + dataBytes);
  // Byte by byte: g++ 12 at -O3 misreads a range insert here as an overflow.
  const auto tag = [&wav](const char* fourCc) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(fourCc[i]));
  };
  tag("RIFF");
  AppendLE(wav, 36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  AppendLE(wav, 16, 4);  // fmt chunk size
  AppendLE(wav, 1, 2);   // PCM
  AppendLE(wav, 1, 2);   // mono
  AppendLE(wav, rate, 4);
  AppendLE(wav, rate * 2, 4);  // byte rate
  AppendLE(wav, 2, 2);         // block align
  AppendLE(wav, 16, 2);        // bits per sample
  tag("data");
  AppendLE(wav, dataBytes, 4);
  for (int16_t s : samples) AppendLE(wav, static_cast<uint16_t>(s), 2);
  return wav;
}

}  // namespace meme
