// The flyer's sound player: one play operation per clip, each a one-shot at full volume on
// `audioSourceL2`, so that clips may overlap.
#pragma once

#include "platform/audio.h"

namespace meme {

class SoundEffectorL2 : public Component {
  MEME_COMPONENT(SoundEffectorL2)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<SoundEffectorL2>& ops);

  void PlayJumpSoundL2();
  void PlayCoinSoundL2();
  void PlayLoseSoundL2();
  void PlayLoseSoundLoserL2();
  void PlayLoseSoundCoolL2();

  Ref<AudioSource> audioSourceL2;
  AudioClip jumpSoundL2;
  AudioClip coinSoundL2;
  AudioClip loseSoundL2;
  AudioClip loseSoundCoolL2;
  AudioClip loseSoundLoserL2;

 private:
  void Play(const AudioClip& clip);
};

}  // namespace meme
