// The runner's sound player: one play operation per clip, each a one-shot on `audioSource`.
// `PlayLoseSound` is called by no code; the scene may bind it.
#pragma once

#include "flow/sound_clips.h"

namespace meme {

class SoundEffectorRunner : public Component {
  MEME_COMPONENT(SoundEffectorRunner)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<SoundEffectorRunner>& ops);

  void Play(AudioClip SoundEffectorRunner::*clip) { PlayOneShot(audioSource, this->*clip); }
  template <size_t I>
  void PlayClip() {
    Play(kClips[I].clip);
  }

  Ref<AudioSource> audioSource;
  AudioClip jumpSound;
  AudioClip coinSound;
  AudioClip crouchingSound;
  AudioClip loseSound;
  AudioClip loseSoundCool;
  AudioClip loseSoundLoser;
  AudioClip loseSoundLoserTwo;
  AudioClip damagePlayerSound;

  static const SoundClip<SoundEffectorRunner> kClips[];
};

// Field order, then the operations in the same order.
inline constexpr SoundClip<SoundEffectorRunner> SoundEffectorRunner::kClips[] = {
    {"PlayJumpSound", "jumpSound", &SoundEffectorRunner::jumpSound},
    {"PlayCoinSound", "coinSound", &SoundEffectorRunner::coinSound},
    {"PlayCrouchingSound", "crouchingSound", &SoundEffectorRunner::crouchingSound},
    {"PlayLoseSound", "loseSound", &SoundEffectorRunner::loseSound},
    {"PlayLoseSoundCool", "loseSoundCool", &SoundEffectorRunner::loseSoundCool},
    {"PlayloseSoundLoser", "loseSoundLoser", &SoundEffectorRunner::loseSoundLoser},
    {"PlayloseSoundLoserTwo", "loseSoundLoserTwo", &SoundEffectorRunner::loseSoundLoserTwo},
    {"PlayDamagePlayerSound", "damagePlayerSound", &SoundEffectorRunner::damagePlayerSound},
};

}  // namespace meme
