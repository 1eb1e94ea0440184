// The shooter's sound player: one play operation per clip, each a one-shot on `audioSourceL3`.
// `PlayLoseSoundL3` is called by no code; the scene may bind it.
#pragma once

#include "flow/sound_clips.h"

namespace meme {

class SoundEffectorL3 : public Component {
  MEME_COMPONENT(SoundEffectorL3)
 public:
  static void Operations(OperationTable<SoundEffectorL3>& ops);

  void Play(AudioClip SoundEffectorL3::*clip) { audioSourceL3->PlayOneShot(this->*clip); }
  template <size_t I>
  void PlayClip() {
    Play(kClips[I].clip);
  }

  MEME_REQUIRED(Ref<AudioSource>, audioSourceL3);
  MEME_CONFIG(AudioClip, coinSoundL3);
  MEME_CONFIG(AudioClip, loseSoundL3);
  MEME_CONFIG(AudioClip, loseSoundCoolL3);
  MEME_CONFIG(AudioClip, loseSoundLoserL3);
  MEME_CONFIG(AudioClip, damagePlayerSoundL3);

  static const SoundClip<SoundEffectorL3> kClips[];
};

// The operations, in the order of the clip fields.
inline constexpr SoundClip<SoundEffectorL3> SoundEffectorL3::kClips[] = {
    {"PlayCoinSoundL3", &SoundEffectorL3::coinSoundL3},
    {"PlayLoseSoundL3", &SoundEffectorL3::loseSoundL3},
    {"PlayLoseSoundCoolL3", &SoundEffectorL3::loseSoundCoolL3},
    {"PlayLoseSoundLoserL3", &SoundEffectorL3::loseSoundLoserL3},
    {"PlayDamagePlayerSoundL3", &SoundEffectorL3::damagePlayerSoundL3},
};

}  // namespace meme
