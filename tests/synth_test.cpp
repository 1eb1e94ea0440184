#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "audio/sound_library.h"
#include "audio/synth.h"

namespace meme {
namespace {

// Comparisons with NaN are false, so a range check written as a comparison can let it through;
// that is why it gets cases of its own beside the out-of-range numbers.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Sets only the wave, pitch and length; volume, ramps, duty cycle, noise and vibrato keep the
// SoundSegment defaults, so a change to those defaults reaches nearly every test here.
SoundSegment Tone(Wave wave, float startHz, float endHz, float duration) {
  SoundSegment s;
  s.wave = wave;
  s.startHz = startHz;
  s.endHz = endHz;
  s.duration = duration;
  return s;
}

// The default of -6 dB is a factor of about 0.5, which leaves room below the int16 limits unless a
// test asks for more.
SoundSpec Clip(std::vector<SoundSegment> segments, float gap = 0.f, float gainDb = -6.f) {
  return SoundSpec{std::move(segments), gap, gainDb};
}

// The result runs from 0, also for an empty clip, to 32768, because -32768 has no positive
// counterpart in int16. A peak of exactly 32767 therefore also says that no sample sits at -32768.
int Peak(const std::vector<int16_t>& pcm) {
  int peak = 0;
  for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Sign changes in [begin, end) seconds.
int ZeroCrossings(const std::vector<int16_t>& pcm, int rate, double begin, double end) {
  // The times must not be negative, since they are cast to an unsigned index. The end is cut to
  // the clip's length, and a window that begins past the end gives 0.
  const auto first = static_cast<size_t>(begin * rate);
  const auto last = std::min(pcm.size(), static_cast<size_t>(end * rate));
  int count = 0;
  // Zero counts as positive, so silence has no crossings and the samples 5, 0, -3 have one. A
  // steady tone crosses twice per cycle: 440 Hz over half a second gives about 440.
  for (size_t i = first + 1; i < last; ++i) count += (pcm[i - 1] >= 0) != (pcm[i] >= 0);
  return count;
}

// Gaps go only between tones that sound. A tone whose duration is zero, negative or NaN adds
// neither samples nor a gap.
TEST(Synth, LengthIsTheSumOfTonesAndGaps) {
  struct Case {
    const char* name;
    SoundSpec sound;
    double seconds;  // expected length
    int parts;       // each tone or gap may round by one sample
  };
  // The arpeggio has three tones and two gaps, so 0.19 s at 22050 Hz is 4189.5 samples, give or
  // take 5. In the last case two of five tones sound, with one gap between them: 0.11 s and three
  // parts.
  const Case cases[] = {
      {"empty", Clip({}), 0.0, 0},
      {"one tone", Clip({Tone(Wave::Sine, 440, 440, 0.1f)}), 0.1, 1},
      {"arpeggio with gaps",
       Clip({Tone(Wave::Sine, 440, 440, 0.05f), Tone(Wave::Square, 550, 550, 0.07f),
             Tone(Wave::Noise, 660, 660, 0.03f)},
            0.02f),
       0.05 + 0.02 + 0.07 + 0.02 + 0.03, 5},
      {"empty tones take no gap",
       Clip(
           {Tone(Wave::Saw, 440, 440, 0.f), Tone(Wave::Saw, 440, 440, 0.04f), Tone(Wave::Saw, 440, 440, -1.f),
            Tone(Wave::Saw, 440, 440, kNaN), Tone(Wave::Triangle, 440, 440, 0.06f)},
           0.01f),
       0.04 + 0.01 + 0.06, 3},
  };
  for (int rate : {kSfxSampleRate, 44100}) {
    for (const Case& c : cases) {
      const auto pcm = Synthesize(c.sound, rate);
      // The empty clip has a tolerance of 0, so it must give exactly no samples.
      EXPECT_NEAR(static_cast<double>(pcm.size()), c.seconds * rate, c.parts) << c.name << " @ " << rate;
    }
  }
}

// Noise is pseudo-random but repeatable: the seed alone decides it, so equal seeds must match
// sample for sample.
TEST(Synth, SameSeedSameSamples) {
  SoundSegment hiss = Tone(Wave::Noise, 5000, 1000, 0.1f);
  SoundSegment shimmer = Tone(Wave::Sine, 880, 880, 0.1f);
  // Mixing noise into a sine covers the second way noise enters a clip, beside the noise wave
  // itself.
  shimmer.noiseMix = 0.3f;
  const SoundSpec sound = Clip({hiss, shimmer}, 0.01f);
  const auto a = Synthesize(sound, kSfxSampleRate, 7);
  EXPECT_EQ(a, Synthesize(sound, kSfxSampleRate, 7));
  EXPECT_NE(a, Synthesize(sound, kSfxSampleRate, 8));
  // A zero seed must not stall the noise generator into a constant.
  EXPECT_GT(ZeroCrossings(Synthesize(Clip({hiss}), kSfxSampleRate, 0), kSfxSampleRate, 0, 0.1), 50);
}

// The pitch follows startHz * (endHz / startHz)^t, so the middle of a 200 -> 3200 Hz sweep sits at
// 800 Hz (a linear sweep would be at 1700 Hz there).
TEST(Synth, SweepRisesExponentially) {
  struct Case {
    Wave wave;
    double crossingsPerCycle;
    double tolerance;  // relative
  };
  // At the middle of the sweep the pitch is 800 Hz, so the 0.1 s window holds 80 cycles: 160
  // crossings within 8 for the pitched waves, and 80 within 20 for noise, whose count is itself
  // random.
  const Case cases[] = {
      {Wave::Sine, 2, 0.05},
      {Wave::Square, 2, 0.05},
      {Wave::Triangle, 2, 0.05},
      // Noise draws a fresh random sign twice per cycle, so it changes sign half the time.
      {Wave::Saw, 2, 0.05},
      {Wave::Noise, 1, 0.25},
  };
  constexpr int kRate = 44100;
  // The pitch rises inside the window too, but over 0.1 s its mean is only about 0.3% above the
  // pitch at the centre, well within the tolerances.
  constexpr double kWindow = 0.1;
  for (const Case& c : cases) {
    // The tone lasts exactly 1 s, so a time in seconds is also the fraction t of the sweep.
    const auto pcm = Synthesize(Clip({Tone(c.wave, 200, 3200, 1.f)}, 0.f, 0.f), kRate);
    int previous = 0;
    for (double centre : {0.1, 0.5, 0.9}) {
      const double hz = 200.0 * std::pow(16.0, centre);
      const double expected = hz * kWindow * c.crossingsPerCycle;
      const int got = ZeroCrossings(pcm, kRate, centre - kWindow / 2, centre + kWindow / 2);
      EXPECT_NEAR(got, expected, expected * c.tolerance) << static_cast<int>(c.wave) << " at " << centre;
      // Each window must hold strictly more crossings than the one before; starting from 0 means
      // the first must hold at least one.
      EXPECT_GT(got, previous);
      previous = got;
    }
  }
}

// Out-of-range values behave exactly like the nearest value in range.
TEST(Synth, AbsurdParametersActLikeTheNearestSaneOnes) {
  // Applies one change to a fresh copy of the same tone, so the two sides of a case differ only in
  // the fields that the case names.
  const auto with = [](auto change) {
    SoundSegment s = Tone(Wave::Square, 440, 880, 0.05f);
    change(s);
    return s;
  };
  struct Case {
    const char* name;
    SoundSegment bad;
    SoundSegment sane;
  };
  // The nearest value is not always the obvious one. NaN has no neighbour, so it falls back to the
  // field's default; a duty cycle stops at 0.99, short of 1; a negative release becomes the
  // shortest ramp, not 0.
  const Case cases[] = {
      {"negative Hz", with([](SoundSegment& s) { s.startHz = -300; }),
       with([](SoundSegment& s) { s.startHz = kMinHz; })},
      {"Hz above Nyquist", with([](SoundSegment& s) { s.endHz = 1e9f; }),
       with([](SoundSegment& s) { s.endHz = kSfxSampleRate / 2.f; })},
      {"NaN Hz", with([](SoundSegment& s) { s.startHz = kNaN; }),
       with([](SoundSegment& s) { s.startHz = SoundSegment{}.startHz; })},
      {"volume above 1", with([](SoundSegment& s) { s.volume = 50; }),
       with([](SoundSegment& s) { s.volume = 1; })},
      {"duty beyond 1", with([](SoundSegment& s) { s.dutyCycle = 5; }),
       with([](SoundSegment& s) { s.dutyCycle = 0.99f; })},
      {"negative noise", with([](SoundSegment& s) { s.noiseMix = -1; }),
       with([](SoundSegment& s) { s.noiseMix = 0; })},
      {"huge attack", with([](SoundSegment& s) { s.attack = 1e30f; }),
       with([](SoundSegment& s) { s.attack = kMaxSegmentSeconds; })},
      {"negative release", with([](SoundSegment& s) { s.release = -1; }),
       with([](SoundSegment& s) { s.release = kMinRampSeconds; })},
      {"wild vibrato", with([](SoundSegment& s) { s.vibratoDepthHz = 1e9f, s.vibratoRateHz = -5; }),
       with([](SoundSegment& s) { s.vibratoDepthHz = kMaxVibratoDepthHz, s.vibratoRateHz = 0; })},
      {"endless tone", with([](SoundSegment& s) { s.duration = 1e6f; }),
       with([](SoundSegment& s) { s.duration = kMaxSegmentSeconds; })},
  };
  for (const Case& c : cases) {
    const auto bad = Synthesize(Clip({c.bad}), kSfxSampleRate);
    // Without this, two empty clips would compare equal and the case would pass without testing
    // anything.
    ASSERT_FALSE(bad.empty()) << c.name;
    EXPECT_EQ(bad, Synthesize(Clip({c.sane}), kSfxSampleRate)) << c.name;
  }
  // A negative volume acts as 0, which means silence and not a tone with its sign turned over.
  EXPECT_EQ(Peak(Synthesize(Clip({with([](SoundSegment& s) { s.volume = -2; })}), kSfxSampleRate)), 0);
}

// Both limits protect against descriptions that would ask for huge buffers: the clip length is
// capped, and a positive sample rate is pulled into its allowed range.
TEST(Synth, LengthAndRateAreBounded) {
  // Uncapped, 10000 tones of 10 s with 10 s gaps would last about 200,000 s. The cap cuts at an
  // exact sample count, so the check needs no rounding tolerance.
  const SoundSpec endless = Clip(std::vector<SoundSegment>(10000, Tone(Wave::Sine, 440, 440, 10.f)), 10.f);
  EXPECT_EQ(Synthesize(endless, kSfxSampleRate).size(), kMaxClipSeconds * kSfxSampleRate);
  const SoundSpec blip = Clip({Tone(Wave::Sine, 440, 440, 0.01f)});
  EXPECT_EQ(Synthesize(blip, 1'000'000'000), Synthesize(blip, kMaxSampleRate));
  EXPECT_EQ(Synthesize(blip, 1), Synthesize(blip, kMinSampleRate));
  // A rate of 1 is raised to the minimum, but zero and negative rates are refused and give an
  // empty result.
  EXPECT_TRUE(Synthesize(blip, 0).empty());
  EXPECT_TRUE(Synthesize(blip, -44100).empty());
}

// Gain beyond full scale clips at the int16 limits instead of wrapping around.
TEST(Synth, LoudClipsSaturate) {
  SoundSegment tone = Tone(Wave::Sine, 440, 440, 0.1f);
  const auto quiet = Synthesize(Clip({tone}, 0.f, -20.f), kSfxSampleRate);
  // 1000 dB is a factor of 10^50, more than a float can hold; an infinite factor times a zero
  // sample would be NaN, so this also probes the gain's own range.
  const auto loud = Synthesize(Clip({tone}, 0.f, 1000.f), kSfxSampleRate);
  ASSERT_EQ(quiet.size(), loud.size());
  EXPECT_EQ(Peak(loud), 32767);
  // A sample that wrapped around would turn its sign or shrink, which the peak alone would not
  // reveal. The quiet copy serves as the reference for both.
  for (size_t i = 0; i < loud.size(); ++i) {
    ASSERT_EQ(loud[i] > 0, quiet[i] > 0) << i;
    ASSERT_GE(std::abs(loud[i]), std::abs(quiet[i])) << i;
  }
}

// Builds the number from its highest byte down: the bytes 22 56 (hex) give 0x56, then 0x5622,
// which is 22050. The size may be at most 4, and the caller must make sure that the bytes exist,
// as the index is not checked.
uint32_t ReadLE(const std::vector<uint8_t>& bytes, size_t at, int size) {
  uint32_t v = 0;
  for (int b = size - 1; b >= 0; --b) v = (v << 8) | bytes[at + static_cast<size_t>(b)];
  return v;
}

// The four bytes from `at` must lie inside the buffer.
std::string ChunkId(const std::vector<uint8_t>& bytes, size_t at) {
  return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
}

TEST(Wav, HeaderDescribesMono16BitPcm) {
  // The samples take in both int16 limits and -1, so an error in sign or byte order shows up.
  const std::vector<int16_t> samples{0, 1, -1, 32767, -32768};
  const auto wav = EncodeWav(samples, kSfxSampleRate);
  // Stops the test on a wrong size, because the reads below index the buffer unchecked. Five
  // samples make 44 + 10 = 54 bytes.
  ASSERT_EQ(wav.size(), 44u + 2 * samples.size());
  EXPECT_EQ(ChunkId(wav, 0), "RIFF");
  // The RIFF size leaves out its own field and the id before it, 8 bytes together: 46 for this
  // file.
  EXPECT_EQ(ReadLE(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(ChunkId(wav, 8), "WAVE");
  EXPECT_EQ(ChunkId(wav, 12), "fmt ");
  EXPECT_EQ(ReadLE(wav, 16, 4), 16u);     // fmt chunk size
  EXPECT_EQ(ReadLE(wav, 20, 2), 1u);      // PCM
  EXPECT_EQ(ReadLE(wav, 22, 2), 1u);      // mono
  EXPECT_EQ(ReadLE(wav, 24, 4), 22050u);  // sample rate
  EXPECT_EQ(ReadLE(wav, 28, 4), 44100u);  // bytes per second
  EXPECT_EQ(ReadLE(wav, 32, 2), 2u);      // block align
  EXPECT_EQ(ReadLE(wav, 34, 2), 16u);     // bits per sample
  EXPECT_EQ(ChunkId(wav, 36), "data");
  EXPECT_EQ(ReadLE(wav, 40, 4), 2 * samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // ReadLE returns an unsigned value, so -1 comes back as 65535; the cast to int16_t restores
    // the sign.
    EXPECT_EQ(static_cast<int16_t>(ReadLE(wav, 44 + 2 * i, 2)), samples[i]) << i;
  }
  // With no samples the header is still complete: 44 bytes, a RIFF size of 44 - 8 = 36 and a data
  // size of 0.
  const auto empty = EncodeWav({}, 44100);
  EXPECT_EQ(empty.size(), 44u);
  EXPECT_EQ(ReadLE(empty, 4, 4), 36u);
  EXPECT_EQ(ReadLE(empty, 40, 4), 0u);
}

TEST(SoundLibrary, ReadsClipsAndFillsDefaults) {
  // Starts with text in it to show that a successful parse clears the error.
  std::string error = "stale";
  const auto library = SoundLibrary::Parse(R"({
    "zap": {"gap": 0.01, "gainDb": -9, "segments": [
      {"wave": "saw", "startHz": 300, "endHz": 100, "duration": 0.2, "volume": 0.5, "attack": 0.01,
       "release": 0.05, "dutyCycle": 0.3, "noiseMix": 0.2, "vibratoDepthHz": 5, "vibratoRateHz": 6},
      {"duration": 0.03, "startHz": 900}]},
    "blip": {"segments": [{"wave": "noise", "duration": 1}]}
  })",
                                           error);
  ASSERT_TRUE(library) << error;
  EXPECT_EQ(error, "");
  // Names come back sorted, not in document order: "zap" is written first in the JSON.
  EXPECT_EQ(library->Names(), (std::vector<std::string>{"blip", "zap"}));
  EXPECT_EQ(library->Find("nope"), nullptr);

  const SoundSpec* zap = library->Find("zap");
  ASSERT_NE(zap, nullptr);
  EXPECT_FLOAT_EQ(zap->gap, 0.01f);
  EXPECT_FLOAT_EQ(zap->gainDb, -9.f);
  ASSERT_EQ(zap->segments.size(), 2u);
  const SoundSegment& full = zap->segments[0];
  EXPECT_EQ(full.wave, Wave::Saw);
  // Both arrays list the fields in the same order, and the index printed on failure tells which
  // one differs.
  const float got[] = {full.startHz, full.endHz,     full.duration, full.volume,         full.attack,
                       full.release, full.dutyCycle, full.noiseMix, full.vibratoDepthHz, full.vibratoRateHz};
  const float want[] = {300, 100, 0.2f, 0.5f, 0.01f, 0.05f, 0.3f, 0.2f, 5, 6};
  for (size_t i = 0; i < std::size(got); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << i;

  const SoundSegment defaults;
  // The second segment gives only a duration and startHz, so the other fields must match a
  // default-built segment, except endHz, which follows startHz.
  const SoundSegment& sparse = zap->segments[1];
  EXPECT_EQ(sparse.wave, defaults.wave);
  EXPECT_FLOAT_EQ(sparse.endHz, 900.f);  // a steady tone unless endHz says otherwise
  EXPECT_FLOAT_EQ(sparse.volume, defaults.volume);
  EXPECT_FLOAT_EQ(sparse.attack, defaults.attack);
  EXPECT_FLOAT_EQ(sparse.release, defaults.release);
  EXPECT_FLOAT_EQ(sparse.dutyCycle, defaults.dutyCycle);

  const SoundSpec* blip = library->Find("blip");
  ASSERT_NE(blip, nullptr);
  EXPECT_FLOAT_EQ(blip->gainDb, SoundSpec{}.gainDb);
  EXPECT_FLOAT_EQ(blip->segments[0].startHz, defaults.startHz);
}

// One bad clip fails the whole document, even beside a good one. Misspelled fields are errors too,
// since ignoring "gian" would silently leave the gain at its default.
TEST(SoundLibrary, ErrorsNameTheClipAndTheField) {
  struct Case {
    const char* doc;
    std::vector<std::string> mentions;
  };
  // The mentions are fragments, not whole messages, so the wording can change as long as the clip,
  // the field and the kind of fault stay in the text.
  const Case cases[] = {
      {R"({"coin": {"segments": [{"wave": "sqare", "duration": 0.1}]}})", {"\"coin\"", "wave", "sqare"}},
      {R"({"coin": {"segments": [{"wave": 3, "duration": 0.1}]}})", {"\"coin\"", "wave"}},
      {R"({"coin": {"segments": [{"freq": 440, "duration": 0.1}]}})", {"\"coin\"", "freq", "unknown field"}},
      {R"({"coin": {"gian": -6, "segments": [{"duration": 0.1}]}})", {"\"coin\"", "gian", "unknown field"}},
      {R"({"coin": {"segments": [{"duration": "0.1"}]}})", {"\"coin\"", "duration", "number"}},
      {R"({"coin": {"segments": [{"duration": 0.1, "startHz": true}]}})", {"\"coin\"", "startHz", "number"}},
      {R"({"coin": {"segments": [{"duration": 0.1}, {"wave": "sine"}]}})",
       {"\"coin\"", "segments[1].duration", "missing"}},
      {R"({"coin": {"segments": [{"duration": 0}]}})", {"\"coin\"", "duration", "range"}},
      {R"({"coin": {"segments": [{"duration": 0.1, "volume": 2}]}})", {"\"coin\"", "volume", "range"}},
      {R"({"coin": {"segments": [{"duration": 0.1, "endHz": -5}]}})", {"\"coin\"", "endHz", "range"}},
      {R"({"coin": {"segments": [{"duration": 0.1, "attack": 1e300}]}})", {"\"coin\"", "attack", "range"}},
      {R"({"coin": {"gap": -1, "segments": [{"duration": 0.1}]}})", {"\"coin\"", "gap", "range"}},
      {R"({"coin": {"gainDb": "loud", "segments": [{"duration": 0.1}]}})", {"\"coin\"", "gainDb"}},
      {R"({"coin": {"segments": []}})", {"\"coin\"", "segments"}},
      {R"({"coin": {"segments": {"duration": 0.1}}})", {"\"coin\"", "segments"}},
      {R"({"coin": {}})", {"\"coin\"", "segments", "missing"}},
      {R"({"coin": {"segments": [5]}})", {"\"coin\"", "segments[0]", "object"}},
      {R"({"ok": {"segments": [{"duration": 0.1}]}, "coin": 7})", {"\"coin\"", "object"}},
      {R"(["coin"])", {"object"}},
      {R"({"coin": )", {"JSON"}},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SoundLibrary::Parse(c.doc, error)) << c.doc;
    for (const std::string& word : c.mentions) {
      EXPECT_NE(error.find(word), std::string::npos) << c.doc << "\n  " << error << "\n  lacks " << word;
    }
  }
}

// If the file cannot be opened the text is empty, which is not valid JSON, so the callers'
// assertion on the parsed library stops the test there.
std::string ReadSoundsFile() {
  std::ifstream in(std::string(MEME_SOURCE_ASSETS) + "/sounds.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped clips: all present, audible, short, click-free at both ends (run_loop loops) and none
// louder than the box opening, which is the moment the game builds up to.
TEST(SoundAssets, EveryClipPlaysAndBoxOpenIsTheLoudest) {
  std::string error;
  const auto library = SoundLibrary::Parse(ReadSoundsFile(), error);
  ASSERT_TRUE(library) << error;
  const char* required[] = {"button", "coin",       "box_open",    "crystal",  "jump",     "crouch",
                            "hit",    "shot",       "enemy_death", "lose_low", "lose_mid", "lose_high",
                            "buy",    "zero_money", "empty_box",   "btn_old",  "run_loop"};
  // EXPECT lets one run list all the missing names; box_open is then asserted separately because
  // the next step dereferences it.
  for (const char* name : required) EXPECT_NE(library->Find(name), nullptr) << name;
  ASSERT_NE(library->Find("box_open"), nullptr);
  const int loudest = Peak(Synthesize(*library->Find("box_open"), kSfxSampleRate));

  // Goes through the library's own names rather than the required list, so a clip added to the
  // file later is held to the same rules.
  for (const std::string& name : library->Names()) {
    const auto pcm = Synthesize(*library->Find(name), kSfxSampleRate);
    ASSERT_FALSE(pcm.empty()) << name;
    // 32767 / 30 is 1092, about 3% of full scale.
    EXPECT_GT(Peak(pcm), 32767 / 30) << name << " is nearly silent";
    EXPECT_LE(Peak(pcm), loudest) << name << " is louder than box_open";
    EXPECT_LE(pcm.size(), static_cast<size_t>(kSfxSampleRate)) << name << " is longer than a second";
    EXPECT_EQ(pcm.front(), 0) << name;
    EXPECT_EQ(pcm.back(), 0) << name;
  }
  const auto loop = Synthesize(*library->Find("run_loop"), kSfxSampleRate);
  EXPECT_NEAR(static_cast<double>(loop.size()) / kSfxSampleRate, 0.4, 0.05);
}

TEST(Music, NoteNamesGiveEqualTemperedPitches) {
  // Each semitone multiplies the pitch by 2^(1/12), counted from A4 = 440 Hz. C#5 lies four
  // semitones above: 440 * 2^(4/12) = 554.365.
  const std::pair<const char*, float> cases[] = {{"A4", 440.f},     {"A5", 880.f},     {"C4", 261.626f},
                                                 {"C#5", 554.365f}, {"Bb3", 233.082f}, {"E2", 82.407f}};
  for (const auto& [name, hz] : cases) {
    // NoteHz may return nothing, so the result is asserted before it is dereferenced.
    ASSERT_TRUE(NoteHz(name)) << name;
    EXPECT_NEAR(*NoteHz(name), hz, 0.01f) << name;
  }
  // Rejected in turn: an empty name, a letter outside A to G, a missing octave (twice), lower
  // case, an octave out of range, a second digit, and two accidentals.
  for (const char* bad : {"", "H4", "A", "A#", "a4", "A9", "A44", "Ab#4"}) EXPECT_FALSE(NoteHz(bad)) << bad;
}

// One bar of 4 beats at 120 bpm, 2 steps a beat: 2 s, 8 steps of 0.25 s.
MusicSpec OneBar(std::vector<float> steps) {
  // In the steps a positive number starts a note at that many Hz, -1 holds the note before it, and
  // 0 is a rest.
  MusicSpec m;
  m.bpm = 120.f;
  m.bars = 1;
  MusicTrack t;
  t.voice.wave = Wave::Square;
  t.steps = std::move(steps);
  m.tracks.push_back(t);
  return m;
}

TEST(Music, TheLoopLastsItsBarsAndEachNoteItsSteps) {
  const float a = 440.f;
  const auto pcm = SynthesizeMusic(OneBar({a, -1.f, 0.f, 0.f, a, 0.f, 0.f, 0.f}), kSfxSampleRate);
  // Two seconds are exactly 44100 samples; a loop even slightly off would drift against its beat
  // as it repeats.
  ASSERT_EQ(pcm.size(), static_cast<size_t>(2 * kSfxSampleRate));
  EXPECT_EQ(pcm.front(), 0);
  EXPECT_EQ(pcm.back(), 0);
  // A held note sounds through its two steps, a rest is silent, a short note one step.
  EXPECT_NEAR(ZeroCrossings(pcm, kSfxSampleRate, 0.0, 0.5), 440, 6);
  // The rest lasts from 0.5 to 1.0 s; the window stays 0.05 s inside it to keep clear of the edges
  // of the notes.
  EXPECT_EQ(ZeroCrossings(pcm, kSfxSampleRate, 0.55, 0.95), 0);
  EXPECT_NEAR(ZeroCrossings(pcm, kSfxSampleRate, 1.0, 1.25), 220, 6);
  // A shorter track repeats: the same note on every other step of the bar.
  const auto repeated = SynthesizeMusic(OneBar({a, 0.f}), kSfxSampleRate);
  // The two steps repeat four times in the bar, giving four notes of 0.25 s with about 220
  // crossings each. The tolerance of 20 leaves room for the extra sign changes at the note edges.
  EXPECT_NEAR(ZeroCrossings(repeated, kSfxSampleRate, 0.0, 2.0), 4 * 220, 20);
}

// In the notes text "-" holds, "." rests, "x" strikes the track's current pitch again and "|" is
// only a visual divider that takes no step.
TEST(Music, LibraryReadsLoopsBesideTheClips) {
  std::string error;
  const auto library = SoundLibrary::Parse(R"({"coin": {"segments": [{"duration": 0.1}]},
    "music": {"tune": {"bpm": 100, "bars": 2, "tracks": [
      {"wave": "triangle", "notes": "A4 - . x | C5 . . ."},
      {"wave": "noise", "hz": 8000, "noteSeconds": 0.03, "notes": "x ."}]}}})",
                                           error);
  ASSERT_TRUE(library) << error;
  // The "music" key is reserved for loops and must not turn up as a clip.
  EXPECT_EQ(library->Names(), std::vector<std::string>{"coin"});
  const MusicSpec* tune = library->FindMusic("tune");
  ASSERT_NE(tune, nullptr);
  // Two bars of 4 beats with 2 steps each make 16 steps. At 100 bpm a beat lasts 0.6 s, so the 8
  // beats take 4.8 s. The first track's 8 steps play twice.
  EXPECT_EQ(tune->loopSteps(), 16);
  EXPECT_FLOAT_EQ(tune->loopSeconds(), 4.8f);
  ASSERT_EQ(tune->tracks.size(), 2u);
  EXPECT_EQ(tune->tracks[0].steps.size(), 8u);
  EXPECT_FLOAT_EQ(tune->tracks[0].steps[1], -1.f);
  EXPECT_FLOAT_EQ(tune->tracks[0].steps[3], 440.f);
  EXPECT_FLOAT_EQ(tune->tracks[1].steps[0], 8000.f);
  EXPECT_EQ(library->Find("tune"), nullptr);
}

TEST(Music, ErrorsNameTheLoopTheTrackAndTheStep) {
  // Messages count steps from 1 but tracks from 0, so the bad note in "A4 H4" is step 2 of
  // tracks[0]. A track must fit into the loop a whole number of times: 3 steps do not divide 64. A
  // hold needs a note before it, and a loop may not take the name of a clip.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {R"({"music": {"t": {"tracks": [{"notes": "A4 H4"}]}}})", {"\"t\"", "tracks[0].notes", "step 2", "H4"}},
      {R"({"music": {"t": {"tracks": [{"notes": "A4 . ."}]}}})", {"\"t\"", "3 steps", "64"}},
      {R"({"music": {"t": {"tracks": [{"notes": "- A4"}]}}})", {"\"t\"", "first step"}},
      {R"({"music": {"t": {"tracks": [{"notes": ""}]}}})", {"\"t\"", "no steps"}},
      {R"({"music": {"t": {"tracks": [{"tone": 3, "notes": "A4"}]}}})", {"\"t\"", "tone", "unknown"}},
      {R"({"music": {"t": {"tracks": [{}]}}})", {"tracks[0].notes", "missing"}},
      {R"({"music": {"t": {"tracks": []}}})", {"\"t\"", "tracks"}},
      {R"({"music": {"t": {"bars": 2.5, "tracks": [{"notes": "A4"}]}}})", {"\"t\"", "bars", "whole"}},
      {R"({"music": {"t": {"bpm": 30, "bars": 64, "tracks": [{"notes": "A4"}]}}})", {"\"t\"", "longer"}},
      {R"({"music": [1]})", {"music", "object"}},
      {R"({"t": {"segments": [{"duration": 0.1}]}, "music": {"t": {"tracks": [{"notes": "A4"}]}}})",
       {"\"t\"", "sound's"}},
  };
  for (const auto& [doc, mentions] : cases) {
    std::string error;
    EXPECT_FALSE(SoundLibrary::Parse(doc, error)) << doc;
    for (const std::string& word : mentions)
      EXPECT_NE(error.find(word), std::string::npos) << doc << "\n  " << error << "\n  lacks " << word;
  }
}

// The shipped loops: one for the menu and each game, 8 to 16 bars, round without a seam, and well
// under the effects so that a coin or a jump is always heard over them.
TEST(SoundAssets, EveryMusicLoopIsSeamlessAndQuieterThanTheEffects) {
  std::string error;
  const auto library = SoundLibrary::Parse(ReadSoundsFile(), error);
  ASSERT_TRUE(library) << error;
  // The coin's peak is the yardstick for all the loops, so making that clip quieter also lowers
  // the limit for the music.
  const int effect = Peak(Synthesize(*library->Find("coin"), kSfxSampleRate));
  for (const char* name : {"music_menu", "music_runner", "music_flyer", "music_shooter"}) {
    const MusicSpec* music = library->FindMusic(name);
    ASSERT_NE(music, nullptr) << name;
    EXPECT_GE(music->bars, 8) << name;
    EXPECT_LE(music->bars, 16) << name;
    const auto pcm = SynthesizeMusic(*music, kSfxSampleRate);
    // A thousandth of a second is about 22 samples at this rate, enough for rounding but not for a
    // missing step.
    EXPECT_NEAR(static_cast<double>(pcm.size()) / kSfxSampleRate, music->loopSeconds(), 1e-3) << name;
    // The loop runs from its last sample straight into its first, so both must be 0 to avoid a
    // click at the join.
    EXPECT_EQ(pcm.front(), 0) << name;
    EXPECT_EQ(pcm.back(), 0) << name;
    EXPECT_GT(Peak(pcm), 32767 / 30) << name << " is nearly silent";
    // Multiplying before dividing keeps the integer result exact to one unit: a coin peak of 16000
    // allows music below 12000.
    EXPECT_LT(Peak(pcm), effect * 3 / 4) << name << " is as loud as the effects";
  }
}

}  // namespace
}  // namespace meme
