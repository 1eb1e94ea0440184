// The runner's sound player: one play operation per clip, each a one-shot on `audioSource`.
#pragma once

#include "platform/audio.h"

namespace meme {

class SoundEffectorRunner : public Component {
  MEME_COMPONENT(SoundEffectorRunner)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<SoundEffectorRunner>& ops);

  void PlayJumpSound();
  void PlayCoinSound();
  void PlayCrouchingSound();
  void PlayDamagePlayerSound();
  void PlayLoseSound();
  void PlayLoseSoundCool();
  void PlayloseSoundLoser();
  void PlayloseSoundLoserTwo();

  Ref<AudioSource> audioSource;
  AudioClip jumpSound;
  AudioClip coinSound;
  AudioClip crouchingSound;
  AudioClip loseSound;
  AudioClip loseSoundCool;
  AudioClip loseSoundLoser;
  AudioClip loseSoundLoserTwo;
  AudioClip damagePlayerSound;

 private:
  void Play(const AudioClip& clip);
};

}  // namespace meme
