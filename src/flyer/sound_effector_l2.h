// The flyer's sound player: one play operation per clip, each a one-shot at full volume on
// `audioSourceL2`, so that clips may overlap.
#pragma once

#include "flow/sound_clips.h"

namespace meme {

class SoundEffectorL2 : public Component {
  MEME_COMPONENT(SoundEffectorL2)
 public:
  static void Operations(OperationTable<SoundEffectorL2>& ops);

  void Play(AudioClip SoundEffectorL2::*clip) { audioSourceL2->PlayOneShot(this->*clip); }
  template <size_t I>
  void PlayClip() {
    Play(kClips[I].clip);
  }

  MEME_REQUIRED(Ref<AudioSource>, audioSourceL2);
  MEME_CONFIG(AudioClip, jumpSoundL2);
  MEME_CONFIG(AudioClip, coinSoundL2);
  MEME_CONFIG(AudioClip, loseSoundL2);
  MEME_CONFIG(AudioClip, loseSoundCoolL2);
  MEME_CONFIG(AudioClip, loseSoundLoserL2);

  static const SoundClip<SoundEffectorL2> kClips[];
};

// The operations, in the game's order of its play operations.
inline constexpr SoundClip<SoundEffectorL2> SoundEffectorL2::kClips[] = {
    {"PlayJumpSoundL2", &SoundEffectorL2::jumpSoundL2},
    {"PlayCoinSoundL2", &SoundEffectorL2::coinSoundL2},
    {"PlayLoseSoundL2", &SoundEffectorL2::loseSoundL2},
    {"PlayLoseSoundCoolL2", &SoundEffectorL2::loseSoundCoolL2},
    {"PlayLoseSoundLoserL2", &SoundEffectorL2::loseSoundLoserL2},
};

}  // namespace meme
