/*
 * Synthesises clips on first use and plays them on SDL_mixer channels, or keeps the bookkeeping
 * alone when no device is open. AudioSource passes its component's calls on to the engine's
 * AudioSystem and remembers the one channel that Play gave it. Both play paths record the clip's
 * name, get its cached chunk, start a channel, then set that channel's volume and pause state.
 * Without a device every chunk is null, so nothing reaches the mixer, and loops are tracked in a
 * table of pretend channels instead.
 */
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/sound_library.h"
#include "platform/synth.h"

namespace meme {

namespace {
constexpr int kSampleRate = 22050;
constexpr int kChannels = 32;  // SDL_mixer's default 8 is too few for overlapping one-shots

// Out-of-range volumes are clamped before rounding: 0.3 gives 38.4 and so 38 of 128, and 1.5 gives
// 128.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

AudioSystem::AudioSystem(const SoundLibrary& library, bool openDevice, Log& log)
    : library_(library), log_(log), headlessPlaying_(kChannels, false) {
  if (!openDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log_.Line(std::string("No sound device, the game plays muted: ") + SDL_GetError());
    return;
  }
  Mix_AllocateChannels(kChannels);
  deviceOpen_ = true;
}

AudioSystem::~AudioSystem() {
  if (!deviceOpen_) return;
  // Channels must fall silent before their chunks are freed, and the chunks must go before the
  // mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::Has(const AudioClip& clip) const { return library_.Find(clip.name) != nullptr; }

Mix_Chunk* AudioSystem::Chunk(const AudioClip& clip) {
  if (!deviceOpen_) return nullptr;
  if (auto it = chunks_.find(clip.name); it != chunks_.end()) return it->second;
  const SoundSpec* spec = library_.Find(clip.name);
  Mix_Chunk* chunk = nullptr;
  if (spec) {
    std::vector<uint8_t>& wav = wavs_[clip.name];
    wav = EncodeWav(Synthesize(*spec, kSampleRate), kSampleRate);
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) log_.Line("The sound \"" + clip.name + "\" could not be prepared: " + Mix_GetError());
  }
  // A null is cached too, so an unknown or failed clip is neither synthesised nor logged again on
  // each play.
  chunks_[clip.name] = chunk;
  return chunk;
}

void AudioSystem::Record(const AudioClip& clip) {
  // Names beyond 1024 are dropped until TakePlayed empties the list, which bounds it when nobody
  // collects them.
  if (played_.size() < 1024) played_.push_back(clip.name);
}

void AudioSystem::PlayOneShot(const AudioClip& clip, float volume) {
  if (clip.empty()) return;
  Record(clip);
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) return;
  // The mixer keeps a volume per channel, not per sound, so each play must set it or inherit the
  // previous sound's.
  Mix_Volume(channel, MixVolume(volume));
  // SetPaused reaches only channels already in use, so a sound started during a pause has to be
  // paused here.
  if (paused_) Mix_Pause(channel);
}

int AudioSystem::Play(const AudioClip& clip, float volume, bool loop) {
  if (clip.empty()) return -1;
  Record(clip);
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) {
    // Muted: keep a pretend channel so that the game's playing/stopped logic behaves the same.
    auto free = std::find(headlessPlaying_.begin(), headlessPlaying_.end(), false);
    // Only Stop frees a pretend channel, so a clip that does not loop gets none: it would count as
    // playing for ever.
    if (free == headlessPlaying_.end() || !loop) return -1;
    *free = true;
    return static_cast<int>(free - headlessPlaying_.begin());
  }
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return -1;
  Mix_Volume(channel, MixVolume(volume));
  if (paused_) Mix_Pause(channel);
  return channel;
}

void AudioSystem::Stop(int channel) {
  if (channel < 0 || channel >= kChannels) return;
  if (deviceOpen_) Mix_HaltChannel(channel);
  headlessPlaying_[static_cast<size_t>(channel)] = false;
}

bool AudioSystem::IsPlaying(int channel) const {
  if (channel < 0 || channel >= kChannels) return false;
  if (deviceOpen_) return Mix_Playing(channel) != 0;
  return headlessPlaying_[static_cast<size_t>(channel)];
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  if (!deviceOpen_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

std::vector<std::string> AudioSystem::TakePlayed() {
  std::vector<std::string> out;
  out.swap(played_);
  return out;
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

// A loop would play on for ever; a short clip (a shot, a death cry) plays out after its object.
void AudioSource::OnDestroy() {
  if (loop) Stop();
}

void AudioSource::Play() {
  // Ending the earlier sound first keeps a source to one channel; otherwise a running loop's
  // number would be overwritten and nothing could stop it.
  Stop();
  channel_ = scene().engine().audio().Play(clip, volume, loop);
}

void AudioSource::Stop() {
  if (channel_ >= 0) scene().engine().audio().Stop(channel_);
  channel_ = -1;
}

bool AudioSource::isPlaying() const { return scene().engine().audio().IsPlaying(channel_); }

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  scene().engine().audio().PlayOneShot(oneShot, volume * volumeScale);
}

}  // namespace meme
