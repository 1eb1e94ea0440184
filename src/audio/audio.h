// Sound: clips synthesised from the sound library, played on SDL_mixer channels (the mixer is opened
// with the sound device: core/sdl_companions.h). When no sound device opens (or in headless runs)
// the game carries on muted; every clip played is still recorded by name, for the automation driver.
#pragma once

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "core/reflection.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace meme {

class Log;
class SoundLibrary;
struct MixerFunctions;

// The player's volumes, 0..1, and the mute over both.
struct AudioMix {
  float sound = 1.f;
  float music = 1.f;
  bool mute = false;
  bool operator==(const AudioMix&) const = default;
};

class AudioSystem {
 public:
  // `openDevice` false: headless, never touches a sound device.
  AudioSystem(const SoundLibrary& library, bool openDevice, Log& log);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;

  bool muted() const { return !deviceOpen_; }
  bool Has(const AudioClip& clip) const;

  // A clip once, over whatever else plays; volume 0..1.
  void PlayOneShot(const AudioClip& clip, float volume);
  // A clip once that the global pause leaves alone: the answer to a tap (a pause screen's buttons,
  // its count back into the game), under the effects volume like any other.
  void PlayInterfaceSound(const AudioClip& clip, float volume);
  // Starts a clip on a channel of its own (looping when asked); returns the channel, or -1.
  int Play(const AudioClip& clip, float volume, bool loop);
  void Stop(int channel);
  bool IsPlaying(int channel) const;

  // The global pause of all sound, the music included.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // A music loop from the library's music, played round and round under the effects until another
  // one starts or it stops; the same loop asked for again plays on. Not recorded with the clips.
  void PlayMusic(const AudioClip& loop);
  void StopMusic();
  const std::string& music() const { return music_; }

  // Effects and music volumes; what plays follows at once.
  void SetMix(const AudioMix& mix);
  const AudioMix& mix() const { return mix_; }

  // Clip names played since the last call.
  std::vector<std::string> TakePlayed();

 private:
  Mix_Chunk* Chunk(const AudioClip& clip);
  int StartOnce(const AudioClip& clip, float volume);
  Mix_Music* Music(const std::string& name);
  void Record(const AudioClip& clip);
  void ApplyMix();

  const SoundLibrary& library_;
  Log& log_;
  const MixerFunctions* mixer_ = nullptr;  // set once the mixer is opened, with the device
  bool deviceOpen_ = false;
  bool paused_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, std::vector<uint8_t>> wavs_;  // the chunks and the music point into these
  std::map<std::string, Mix_Music*> musics_;
  std::string music_;
  AudioMix mix_;
  std::vector<std::string> played_;
  std::set<int> interfaceChannels_;  // channels playing what the pause leaves alone
  std::vector<bool> headlessPlaying_;  // channels "playing" when muted, so IsPlaying stays truthful
};

// The music of a scene: its loop starts with the scene and stops when the scene goes.
class MusicPlayer : public Component {
  MEME_COMPONENT(MusicPlayer)
 public:
  void Start() override;
  void OnDestroy() override;

  MEME_CONFIG(AudioClip, music);
};

// A sound source on an object: one clip to play and stop, and one-shots over it. When the object
// goes, a looping clip stops with it and a short one plays out.
class AudioSource : public Component {
  MEME_COMPONENT(AudioSource)
 public:
  void Start() override;
  void OnDestroy() override;

  void Play();
  void Stop();
  bool isPlaying() const;
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.f);

  MEME_CONFIG(AudioClip, clip);
  MEME_CONFIG(float, volume) = 1.f;
  MEME_CONFIG(bool, loop) = false;
  MEME_CONFIG(bool, playOnAwake) = false;

 private:
  int channel_ = -1;
};

}  // namespace meme
