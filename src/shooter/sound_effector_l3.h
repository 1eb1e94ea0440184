// The shooter's sound player: one play operation per clip, each a one-shot on `audioSourceL3`.
// `PlayLoseSoundL3` is called by no code; the scene may bind it.
#pragma once

#include "flow/sound_clips.h"

namespace meme {

class SoundEffectorL3 : public Component {
  MEME_COMPONENT(SoundEffectorL3)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<SoundEffectorL3>& ops);

  void Play(AudioClip SoundEffectorL3::*clip) { PlayOneShot(audioSourceL3, this->*clip); }
  template <size_t I>
  void PlayClip() {
    Play(kClips[I].clip);
  }

  Ref<AudioSource> audioSourceL3;
  AudioClip coinSoundL3;
  AudioClip loseSoundL3;
  AudioClip loseSoundCoolL3;
  AudioClip loseSoundLoserL3;
  AudioClip damagePlayerSoundL3;

  static const SoundClip<SoundEffectorL3> kClips[];
};

// Field order, then the operations in the same order.
inline constexpr SoundClip<SoundEffectorL3> SoundEffectorL3::kClips[] = {
    {"PlayCoinSoundL3", "coinSoundL3", &SoundEffectorL3::coinSoundL3},
    {"PlayLoseSoundL3", "loseSoundL3", &SoundEffectorL3::loseSoundL3},
    {"PlayLoseSoundCoolL3", "loseSoundCoolL3", &SoundEffectorL3::loseSoundCoolL3},
    {"PlayLoseSoundLoserL3", "loseSoundLoserL3", &SoundEffectorL3::loseSoundLoserL3},
    {"PlayDamagePlayerSoundL3", "damagePlayerSoundL3", &SoundEffectorL3::damagePlayerSoundL3},
};

}  // namespace meme
