/*
 * Turns named clips and music loops into sound on SDL_mixer channels. A play request records the
 * clip's name, then looks for a prepared chunk; on first use the library's parameters are
 * synthesised, wrapped as WAV bytes in memory and handed to the mixer. Results are cached by name,
 * and the bytes stay owned here because the mixer's objects read from them. Without an open
 * device, playback makes no mixer calls, yet names, the pause flag and looping channels are still
 * tracked. The two components at the end reach all this through their scene.
 */
#include "audio/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "audio/sound_library.h"
#include "audio/synth.h"
#include "core/log.h"
#include "core/scene.h"
#include "core/sdl_companions.h"
#include "core/sdl_results.h"

namespace meme {

namespace {
// Synthesis and the WAV header both use this rate; if they differed, pitch and length would shift.
// The device itself is asked for 44100 and the mixer converts.
constexpr int kSampleRate = 22050;
constexpr int kChannels = 32;  // SDL_mixer's default 8 is too few for overlapping one-shots

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

AudioSystem::AudioSystem(const SoundLibrary& library, bool openDevice, Log& log)
    : library_(library), log_(log), headlessPlaying_(kChannels, false) {
  if (!openDevice) return;
  mixer_ = Mixer();
  if (!mixer_ || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      mixer_->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log_.Line(std::string("No sound device, the game plays muted: ") + SDL_GetError());
    return;
  }
  if (mixer_->AllocateChannels(kChannels) < kChannels)
    log_.Line("Fewer sound channels than " + std::to_string(kChannels) + ": " + SDL_GetError());
  deviceOpen_ = true;
  ApplyMix();
}

AudioSystem::~AudioSystem() {
  if (!deviceOpen_) return;
  // Playback is halted before the chunks and loops are freed, and those go before the mixer
  // closes; the WAV bytes they read from are members and outlive this body.
  SdlOk(mixer_->HaltChannel(-1), log_);
  SdlOk(mixer_->HaltMusic(), log_);
  for (auto& [name, chunk] : chunks_) mixer_->FreeChunk(chunk);
  for (auto& [name, loop] : musics_) mixer_->FreeMusic(loop);
  mixer_->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::Has(const AudioClip& clip) const {
  return library_.Find(clip.name) != nullptr || library_.FindMusic(clip.name) != nullptr;
}

Mix_Chunk* AudioSystem::Chunk(const AudioClip& clip) {
  if (!deviceOpen_) return nullptr;
  // A stored nullptr counts as a hit, so a clip that failed to load is neither synthesised nor
  // logged again.
  if (auto it = chunks_.find(clip.name); it != chunks_.end()) return it->second;
  const SoundSpec* spec = library_.Find(clip.name);
  Mix_Chunk* chunk = nullptr;
  if (spec) {
    // A std::map keeps its entries in place as others are added, so the address given to the mixer
    // stays good. Clips and loops share wavs_ without clashing because the parser refuses a loop
    // named like a clip.
    std::vector<uint8_t>& wav = wavs_[clip.name];
    wav = EncodeWav(Synthesize(*spec, kSampleRate), kSampleRate);
    chunk = mixer_->LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) log_.Line("The sound \"" + clip.name + "\" could not be prepared: " + SDL_GetError());
  }
  chunks_[clip.name] = chunk;
  return chunk;
}

Mix_Music* AudioSystem::Music(const std::string& name) {
  if (!deviceOpen_) return nullptr;
  if (auto it = musics_.find(name); it != musics_.end()) return it->second;
  const MusicSpec* spec = library_.FindMusic(name);
  Mix_Music* loop = nullptr;
  if (spec) {
    std::vector<uint8_t>& wav = wavs_[name];
    wav = EncodeWav(SynthesizeMusic(*spec, kSampleRate), kSampleRate);
    loop = mixer_->LoadMUS_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!loop) log_.Line("The music \"" + name + "\" could not be prepared: " + SDL_GetError());
  }
  musics_[name] = loop;
  return loop;
}

void AudioSystem::PlayMusic(const AudioClip& loop) {
  if (loop.empty() || loop.name == music_) return;
  StopMusic();
  if (!library_.FindMusic(loop.name)) {
    log_.Line("There is no music \"" + loop.name + "\"");
    return;
  }
  // Set before loading, so a muted run also reports the loop as current.
  music_ = loop.name;
  Mix_Music* m = Music(loop.name);
  if (!m || !SdlOk(mixer_->PlayMusic(m, -1), log_)) return;
  ApplyMix();
  if (paused_) mixer_->PauseMusic();
}

void AudioSystem::StopMusic() {
  if (deviceOpen_) SdlOk(mixer_->HaltMusic(), log_);
  music_.clear();
}

void AudioSystem::SetMix(const AudioMix& mix) {
  mix_ = {std::clamp(mix.sound, 0.f, 1.f), std::clamp(mix.music, 0.f, 1.f), mix.mute};
  ApplyMix();
}

// The effects' volumes are the master volume of the channels; the music has its own.
void AudioSystem::ApplyMix() {
  if (!deviceOpen_) return;
  // Muting zeroes only what the mixer gets; mix_ keeps both volumes for unmuting. The master
  // multiplies with each channel's own volume, so half and half, 64 and 64 of 128, sound at a
  // quarter.
  mixer_->MasterVolume(mix_.mute ? 0 : MixVolume(mix_.sound));
  mixer_->VolumeMusic(mix_.mute ? 0 : MixVolume(mix_.music));
}

void AudioSystem::Record(const AudioClip& clip) {
  // When nobody collects the names, the list stops at 1024 and later ones are dropped.
  if (played_.size() < 1024) played_.push_back(clip.name);
}

// A clip once on a free channel: the channel, or -1 when it did not start.
int AudioSystem::StartOnce(const AudioClip& clip, float volume) {
  if (clip.empty()) return -1;
  Record(clip);
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return -1;
  const int channel = mixer_->PlayChannel(-1, chunk, 0);
  if (!SdlOk(channel, log_)) return -1;
  // The channel may still be marked from an earlier interface sound; without this a pause would
  // pass over the new clip.
  interfaceChannels_.erase(channel);
  mixer_->Volume(channel, MixVolume(volume));
  return channel;
}

void AudioSystem::PlayOneShot(const AudioClip& clip, float volume) {
  const int channel = StartOnce(clip, volume);
  if (channel >= 0 && paused_) mixer_->Pause(channel);
}

void AudioSystem::PlayInterfaceSound(const AudioClip& clip, float volume) {
  const int channel = StartOnce(clip, volume);
  if (channel >= 0) interfaceChannels_.insert(channel);
}

int AudioSystem::Play(const AudioClip& clip, float volume, bool loop) {
  if (clip.empty()) return -1;
  Record(clip);
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) {
    // Muted: keep a pretend channel so that the game's playing/stopped logic behaves the same.
    auto free = std::find(headlessPlaying_.begin(), headlessPlaying_.end(), false);
    // Only loops get a pretend channel: nothing would mark a one-shot as finished, so it would
    // hold its slot until stopped.
    if (free == headlessPlaying_.end() || !loop) return -1;
    *free = true;
    return static_cast<int>(free - headlessPlaying_.begin());
  }
  const int channel = mixer_->PlayChannel(-1, chunk, loop ? -1 : 0);
  if (!SdlOk(channel, log_)) return -1;
  interfaceChannels_.erase(channel);
  mixer_->Volume(channel, MixVolume(volume));
  if (paused_) mixer_->Pause(channel);
  return channel;
}

void AudioSystem::Stop(int channel) {
  // Turning away -1 matters: to the mixer, HaltChannel(-1) means all channels.
  if (channel < 0 || channel >= kChannels) return;
  if (deviceOpen_) SdlOk(mixer_->HaltChannel(channel), log_);
  headlessPlaying_[static_cast<size_t>(channel)] = false;
}

bool AudioSystem::IsPlaying(int channel) const {
  if (channel < 0 || channel >= kChannels) return false;
  // Playing also counts a paused channel, so a paused loop still reads as playing.
  if (deviceOpen_) return mixer_->Playing(channel) != 0;
  return headlessPlaying_[static_cast<size_t>(channel)];
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  if (!deviceOpen_) return;
  if (paused) {
    // What answers a tap plays on (the pause button's own click); a channel that has since played
    // something else is the game's again.
    for (int channel = 0; channel < kChannels; ++channel)
      if (!interfaceChannels_.contains(channel) || mixer_->Playing(channel) == 0) mixer_->Pause(channel);
    mixer_->PauseMusic();
  } else {
    mixer_->Resume(-1);
    mixer_->ResumeMusic();
  }
}

std::vector<std::string> AudioSystem::TakePlayed() {
  std::vector<std::string> out;
  out.swap(played_);
  return out;
}

void MusicPlayer::Start() { scene().audio().PlayMusic(music); }

// Only its own loop: a later scene's player may have started another one already.
void MusicPlayer::OnDestroy() {
  AudioSystem& audio = scene().audio();
  if (audio.music() == music.name) audio.StopMusic();
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

// A loop would play on for ever; a short clip (a shot, a death cry) plays out after its object.
void AudioSource::OnDestroy() {
  if (loop) Stop();
}

void AudioSource::Play() {
  Stop();
  channel_ = scene().audio().Play(clip, volume, loop);
}

void AudioSource::Stop() {
  if (channel_ >= 0) scene().audio().Stop(channel_);
  // Forgetting the number keeps a second Stop from halting a sound that has since taken the
  // channel.
  channel_ = -1;
}

bool AudioSource::isPlaying() const { return scene().audio().IsPlaying(channel_); }

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  // The product is clamped later: 0.8 times 1.5 is 1.2 and plays at full volume. channel_ is
  // untouched, so Stop does not cut these.
  scene().audio().PlayOneShot(oneShot, volume * volumeScale);
}

}  // namespace meme
