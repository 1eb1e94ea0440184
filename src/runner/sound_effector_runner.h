// The runner's sound player: one play operation per clip, each a one-shot on `audioSource`.
// `PlayLoseSound` is called by no code; the scene may bind it.
#pragma once

#include "flow/sound_clips.h"

namespace meme {

class SoundEffectorRunner : public Component {
  MEME_COMPONENT(SoundEffectorRunner)
 public:
  static void Operations(OperationTable<SoundEffectorRunner>& ops);

  void Play(AudioClip SoundEffectorRunner::*clip) { audioSource->PlayOneShot(this->*clip); }
  template <size_t I>
  void PlayClip() {
    Play(kClips[I].clip);
  }

  MEME_REQUIRED(Ref<AudioSource>, audioSource);
  MEME_CONFIG(AudioClip, jumpSound);
  MEME_CONFIG(AudioClip, coinSound);
  MEME_CONFIG(AudioClip, crouchingSound);
  MEME_CONFIG(AudioClip, loseSound);
  MEME_CONFIG(AudioClip, loseSoundCool);
  MEME_CONFIG(AudioClip, loseSoundLoser);
  MEME_CONFIG(AudioClip, loseSoundLoserTwo);
  MEME_CONFIG(AudioClip, damagePlayerSound);

  static const SoundClip<SoundEffectorRunner> kClips[];
};

// The operations, in the order of the clip fields.
inline constexpr SoundClip<SoundEffectorRunner> SoundEffectorRunner::kClips[] = {
    {"PlayJumpSound", &SoundEffectorRunner::jumpSound},
    {"PlayCoinSound", &SoundEffectorRunner::coinSound},
    {"PlayCrouchingSound", &SoundEffectorRunner::crouchingSound},
    {"PlayLoseSound", &SoundEffectorRunner::loseSound},
    {"PlayLoseSoundCool", &SoundEffectorRunner::loseSoundCool},
    {"PlayloseSoundLoser", &SoundEffectorRunner::loseSoundLoser},
    {"PlayloseSoundLoserTwo", &SoundEffectorRunner::loseSoundLoserTwo},
    {"PlayDamagePlayerSound", &SoundEffectorRunner::damagePlayerSound},
};

}  // namespace meme
