// The menu's sound player: one play operation per clip, each a one-shot over whatever plays.
#pragma once

#include "platform/audio.h"

namespace meme {

class SoundEffector : public Component {
  MEME_COMPONENT(SoundEffector)
 public:
  void VisitFields(FieldVisitor& v) override;
  static void Operations(OperationTable<SoundEffector>& ops);

  void PlayOpenBoxSound();
  void PlayEmptyBoxSound();
  void PlaySound1();
  void PlayBtnSoundOld();
  void PlayZeroMoneySound();

  Ref<AudioSource> audioSource;
  AudioClip openBoxSound;
  AudioClip emptyBoxSound;
  AudioClip sound1;
  AudioClip btnSoundOld;
  AudioClip zeroMoney;

 private:
  void Play(const AudioClip& clip, float volumeScale);
};

}  // namespace meme
